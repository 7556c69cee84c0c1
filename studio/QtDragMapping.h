// What a Windows frame passes to the drag-and-drop callbacks, read from Qt's
// events, and the drop effects the module reports, given back to Qt as
// actions. The OLE frame reads these from OLE itself; this is Qt's mapping.
#pragma once

#include <QtCore/qnamespace.h>

#include "FrameDriver.h"

namespace studio {

/// The right button's bit in the key state of a Windows frame (MK_RBUTTON).
constexpr unsigned long RightButtonKey = 2;

/// The key state held during `event`, in the bits of a Windows frame: Control
/// (MK_CONTROL, 8), the left button (MK_LBUTTON, 1) and the right button
/// (MK_RBUTTON, 2). Serves every Qt event that answers modifiers() and
/// buttons() (mouse and drag events alike).
template <class Event>
unsigned long KeyStateOf(const Event& event)
{
    unsigned long keys = 0;
    if (event.modifiers() & Qt::ControlModifier)
        keys |= hostsim::FrameDriver::Control;
    if (event.buttons() & Qt::LeftButton)
        keys |= hostsim::FrameDriver::LeftButton;
    if (event.buttons() & Qt::RightButton)
        keys |= RightButtonKey;
    return keys;
}

/// The drop actions Qt offers for the drop effects COPY and MOVE.
Qt::DropActions ActionsOfEffects(unsigned long effects);

/// The action to propose for the effect the module reported: move when the
/// effect includes MOVE, else copy when it includes COPY, else none (0 refuses
/// the drop).
Qt::DropAction ActionOfEffect(unsigned long effect);

} // namespace studio
