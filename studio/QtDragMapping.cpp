/*
 * Turns OLE drop-effect bits into Qt drop actions.
 */
#include "QtDragMapping.h"

namespace studio {

Qt::DropActions ActionsOfEffects(unsigned long effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    return actions;
}

Qt::DropAction ActionOfEffect(unsigned long effect)
{
    // MOVE is tested first, so COPY and MOVE together (1 | 2 = 3) give MoveAction.
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

} // namespace studio
