// The application frame's windows: the stand-in's own editors and layouts,
// told apart from those of other modules' classes, which only their host
// interface may be asked of; the current editor and layout; and what the
// frame's base drop-target callbacks do.
#pragma once

#include <optional>
#include <unordered_set>

class ZORFrmEditor;
class ZORFrmLayout;
class ZORPathElement;

namespace hostsim::internal {

struct Windows {
    std::unordered_set<const ZORFrmEditor*> editors;
    std::unordered_set<const ZORFrmLayout*> layouts;
    ZORFrmEditor* currentEditor = nullptr;
    ZORFrmLayout* currentLayout = nullptr;
    std::optional<unsigned long> baseEffect;
    /// Set: every base callback but DragLeave sets the current path element to it.
    std::optional<ZORPathElement*> basePath;

    /// No current editor or layout, no base actions; the editors and layouts
    /// made stay known.
    void Reset();

    /// The one frame, never destroyed.
    static Windows& Instance()
    {
        static Windows* const windows = new Windows;
        return *windows;
    }
};

} // namespace hostsim::internal
