/*
 * Writes bytes to a path and gives an empty string on success, else the error in words; an
 * ordinary file is replaced only once every byte is written.
 */
#include "FileWrites.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace studio {

bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        // Zero fails too: without progress the loop would never end.
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

QString WriteWhole(const QString& path, const QByteArray& bytes)
{
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered;
    const QFileInfo target(path);
    // A device or pipe is written in place, since QSaveFile works by renaming a new file over the
    // path; a directory goes on to QSaveFile, whose open reports the error.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        if (file.open(mode) && WriteAll(file, bytes)) {
            // close() returns nothing, so a failure in it shows only in error() afterwards.
            file.close();
            if (file.error() == QFileDevice::NoError)
                return {};
        }
        return file.errorString();
    }
    QSaveFile file(path);
    // If a step before commit() fails, the temporary file is dropped and the old content stays.
    if (file.open(mode) && WriteAll(file, bytes) && file.commit())
        return {};
    return file.errorString();
}

} // namespace studio
