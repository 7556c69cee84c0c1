/*
 * Writes a test's event lines to a file, each through Event, which stops for good at the first
 * error. Buttons and Choices return at once and write later, from a timer, when their window is
 * exposed.
 */
#include "TestProbe.h"

#include <QtCore/QPoint>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <utility>

#include "FileWrites.h"

namespace studio {

TestProbe::TestProbe(const QString& fileName, QStringList nodes)
    : _file(fileName),
      _nodes(std::move(nodes))
{
    // An empty name leaves the file closed, which IsOn reads as off. Unbuffered, so that a line
    // reaches the file without waiting for a flush.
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

namespace {

/// Calls `report` once `widget` is on the screen, looking again every 10 ms
/// while it stays up.
template <class Report>
void WhenShown(QWidget& widget, Report report)
{
    // The window handle is null until the native window is made, which counts as not yet shown.
    if (widget.windowHandle() && widget.windowHandle()->isExposed()) {
        report();
        return;
    }
    // With the widget as context, Qt drops the pending call if the widget is destroyed first, so
    // the captured reference is not used after that.
    QTimer::singleShot(10, &widget, [&widget, report] { WhenShown(widget, report); });
}

} // namespace

void TestProbe::Buttons(QMessageBox& box)
{
    if (!IsOn())
        return;
    WhenShown(box, [this, &box] {
        for (const QAbstractButton* button : box.buttons()) {
            const QPoint centre = button->mapToGlobal(button->rect().center());
            Event(QStringLiteral("button %1 %2 %3")
                      .arg(button->text().remove(QLatin1Char('&')))
                      .arg(centre.x())
                      .arg(centre.y()));
        }
        // Written last, so a reader that sees this line already has the position of each button.
        Event(QStringLiteral("asking ") + box.windowTitle());
    });
}

void TestProbe::Choices(QMenu& menu)
{
    if (!IsOn())
        return;
    WhenShown(menu, [this, &menu] {
        for (QAction* action : menu.actions()) {
            // Separators and disabled entries cannot be chosen, so they get no line.
            if (action->isSeparator() || !action->isEnabled())
                continue;
            const QPoint centre = menu.mapToGlobal(menu.actionGeometry(action).center());
            // The text comes last because it may hold spaces; the mnemonic mark is removed, so
            // "&Copy" reads "Copy".
            Event(QStringLiteral("choice %1 %2 %3")
                      .arg(centre.x())
                      .arg(centre.y())
                      .arg(action->text().remove(QLatin1Char('&'))));
        }
        Event(QStringLiteral("menu ") + menu.title());
    });
}

} // namespace studio
