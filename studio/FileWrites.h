// The studio's files written so that a write that fails is never taken for
// one that succeeded: Qt counts a write the system stopped part way as a
// short one, and tells the system's reason only at the next write.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QFileDevice;

namespace studio {

/// Writes all of `bytes` to `file`, which was opened unbuffered, writing on
/// after each short write until the system says why it stopped; false, with
/// the reason in the file's errorString(), when it could not.
bool WriteAll(QFileDevice& file, const QByteArray& bytes);

/// Writes `bytes` to the file at `path` whole or not at all: into a new file
/// beside it, flushed and closed, then renamed over it, so that a failure
/// leaves the file before it as it was. A device or a pipe, which a rename
/// would replace rather than write, is written straight. The reason it
/// failed, or empty.
QString WriteWhole(const QString& path, const QByteArray& bytes);

} // namespace studio
