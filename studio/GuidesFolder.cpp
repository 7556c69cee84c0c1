/*
 * Takes the folder beside the executable only if studio.md is in it, else the compiled-in
 * ZOR_DOCS_DIR as it stands.
 */
#include "GuidesFolder.h"

#include <QtCore/QDir>

namespace studio {

QString GuidesFolder(const QString& executableFolder)
{
    const QDir installed(executableFolder + QStringLiteral("/" ZOR_INSTALLED_DOCS_DIR));
    if (installed.exists(QStringLiteral("studio.md")))
        return installed.absolutePath();
    return QStringLiteral(ZOR_DOCS_DIR);
}

} // namespace studio
