// The picture that follows the pointer during a drag.
#pragma once

#include <QtGui/QPixmap>

class QFont;

namespace studio {

/// A small, half-transparent label: the first dragged node's name, with
/// "+N" for the N other nodes dragged with it ("lamp +1").
QPixmap DragImage(const QString& first, int others, const QFont& font);

} // namespace studio
