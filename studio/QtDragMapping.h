// What a Windows frame passes to the drag-and-drop callbacks, read from Qt's
// events, and the drop effects the module reports, given back to Qt as
// actions. The OLE frame reads these from OLE itself; this is Qt's mapping.
#pragma once

#include <QtCore/qnamespace.h>

#include "ZORCom.h"

/// The key state held during `event`: MK_CONTROL for the Control key and
/// MK_LBUTTON for the left button. Serves every Qt event that answers
/// modifiers() and buttons() (mouse and drag events alike).
template <class Event>
unsigned long KeyStateOf(const Event& event)
{
    unsigned long keys = 0;
    if (event.modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    if (event.buttons() & Qt::LeftButton)
        keys |= MK_LBUTTON;
    return keys;
}

/// The drop actions Qt offers for the drop effects COPY and MOVE.
Qt::DropActions ActionsOfEffects(unsigned long effects);

/// The action to propose for the effect the module reported: move when the
/// effect includes MOVE, else copy when it includes COPY, else none (0 refuses
/// the drop).
Qt::DropAction ActionOfEffect(unsigned long effect);
