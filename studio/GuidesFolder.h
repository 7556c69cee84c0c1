#pragma once

#include <QtCore/QString>

namespace studio {

/// The folder of the guides the Help menu opens: the installed guides, found
/// from the folder of an installed studio's executable, else the source
/// tree's, for a studio run from its build tree.
QString GuidesFolder(const QString& executableFolder);

} // namespace studio
