#include "TestProbe.h"

#include <QtCore/QPoint>

#include <utility>

#include "FileWrites.h"

TestProbe::TestProbe(const QString& fileName, QStringList nodes)
    : _file(fileName),
      _nodes(std::move(nodes))
{
    if (!fileName.isEmpty() &&
        !_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        _error = _file.errorString();
}

bool TestProbe::IsOn() const
{
    return _file.isOpen();
}

const QStringList& TestProbe::AskedNodes() const
{
    return _nodes;
}

void TestProbe::Node(const QString& editor, const QString& path, const QPoint& screen)
{
    Event(QStringLiteral("node %1 %2 %3 %4").arg(editor, path).arg(screen.x()).arg(screen.y()));
}

void TestProbe::Event(const QString& line)
{
    if (!IsOn() || !_error.isEmpty())
        return;
    if (!WriteAll(_file, line.toUtf8() + '\n'))
        _error = _file.errorString();
}
