#include "Input.h"

namespace input {

static void SendMouse(DWORD flags)
{
    INPUT event{};
    event.type = INPUT_MOUSE;
    event.mi.dwFlags = flags;
    SendInput(1, &event, sizeof event);
}

void MovePointer(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    // A relative move of nothing: the position is SetCursorPos's, the
    // message is the input queue's.
    SendMouse(MOUSEEVENTF_MOVE);
}

void PressButton()
{
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}

void ReleaseButton()
{
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void PressKey(BYTE key)
{
    keybd_event(key, 0, 0, 0);
}

void ReleaseKey(BYTE key)
{
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}

void LetGoOfEverything()
{
    PressKey(VK_ESCAPE);
    ReleaseKey(VK_ESCAPE);
    ReleaseButton();
    ReleaseKey(VK_CONTROL);
}

} // namespace input
