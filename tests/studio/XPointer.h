// The real X pointer and keyboard, moved and pressed with xdotool.
#pragma once

#include <string>

#include "Scenario.h"

/// Each call runs one xdotool command and returns when it has been sent to
/// the X server; it throws when xdotool fails.
class XPointer {
public:
    static void MoveTo(ScreenPoint point);
    static void Press();
    static void Release();
    static void PressRight();
    static void ReleaseRight();
    /// `key` is an X key name: "ctrl", "Escape".
    static void KeyDown(const std::string& key);
    static void KeyUp(const std::string& key);
    static void Tap(const std::string& key);
};
