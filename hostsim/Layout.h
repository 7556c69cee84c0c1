// The window layout: its windows, most recently activated first.
#pragma once

#include "ZORFrmLayout.h"
#include "ZORHostExport.h"
#include "ZORRawCollPV.h"

namespace hostsim {

class Window;

class ZOR_HOST_API Layout : public ZORFrmLayout {
public:
    Layout() = default;
    ~Layout() override = default;

    /// Adds a window behind the others.
    void AddWindow(Window* window);
    /// Takes `window` out of the list, wherever it is.
    void RemoveWindow(Window* window);
    /// Makes `window` the active one, moving it to the front of the list.
    void Activate(ZORFrmWindow* window);
    ZORFrmWindow* ActiveWindow() const;
    /// The list GetWindowList answers with; tests may change it directly.
    ZORListPtrZORFrmWindow& Windows();

    ZORListPtrZORFrmWindow& GetWindowList(int first, int second) override;
    void SetCurrentWindow(ZORFrmWindow* window) override;

private:
    ZORListPtrZORFrmWindow _windows;
};

} // namespace hostsim
