// The system's input queue, as a user at the desk fills it: the pointer, the
// left button and keys. Callable from any thread; the input goes to the
// desktop of the process's Wine prefix.
#pragma once

#include <windows.h>

namespace input {

/// Puts the pointer at `screen` and queues a mouse move there.
void MovePointer(POINT screen);
void PressButton();
void ReleaseButton();
void PressKey(BYTE key);
void ReleaseKey(BYTE key);
/// Ends a drag whatever state it is in: Escape, then the button and Control
/// let go.
void LetGoOfEverything();

} // namespace input
