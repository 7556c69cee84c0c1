// The window layout: its windows, most recently activated first.
#pragma once

#include "ZORFrmLayout.h"
#include "ZORHostExport.h"
#include "ZORRawCollPV.h"

namespace hostsim {

class ZOR_HOST_API Layout : public ZORFrmLayout {
public:
    Layout();
    ~Layout() override;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    /// Adds a window, of any class, behind the others.
    void AddWindow(ZORFrmWindow* window);
    /// Takes `window` out of the list, wherever it is.
    void RemoveWindow(ZORFrmWindow* window);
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
