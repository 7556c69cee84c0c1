/// @file
/// The window layout of the application frame.
#pragma once

#include "ZORHostExport.h"
#include "ZORRawCollPV.h"

class ZORFrmWindow;

/// The frame's windows and which of them is current. The frame owns the
/// layout and its windows; pointers to them are borrowed.
class ZOR_HOST_API ZORFrmLayout {
public:
    /// The current layout, or null.
    static ZORFrmLayout* GetCurrentLayout();
    /// The layout's windows; with 1 and 2, the active window first and the
    /// window active before it second.
    virtual ZORListPtrZORFrmWindow& GetWindowList(int first, int second) = 0;
    /// Makes `window` the current one.
    virtual void SetCurrentWindow(ZORFrmWindow* window) = 0;

protected:
    ZORFrmLayout() = default;
    virtual ~ZORFrmLayout() = default;
};
