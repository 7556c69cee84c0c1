// The IDropTarget an editor window registers with RegisterDragDrop.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <functional>
#include <optional>
#include <string>

#include "ComObject.h"
#include "FrameDriver.h"

namespace oleframe {

class EditorWindow;
class OleFrame;

/// Maps OLE's drop-target callbacks onto the frame driver's steps for the
/// window's module drop target: DragEnter, DragOver (with the node the
/// window's hit test finds under the point), DragLeave and Drop. The key
/// state goes on as OLE gives it; the allowed effects OLE gives are those the
/// frame passed to DoDragDrop, which the driver took from the drag's start;
/// the module's effect is written back to *effect. A drag that is not the frame's own (its data
/// lacks the private format) gets effect 0 and never reaches the module.
class DropTarget : public ComObject<IDropTarget> {
public:
    DropTarget(EditorWindow& window, OleFrame& frame);

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override;

private:
    using Step = std::function<std::optional<unsigned long>(const hostsim::Pointer&)>;

    /// The point and the node the window shows there.
    hostsim::Pointer At(POINTL point) const;
    /// The callback with what OLE gave: the name the drag's data carries
    /// (DragEnter and Drop), the keys, the allowed effects, the node.
    std::string Describe(const char* callback, IDataObject* data, DWORD keys, DWORD allowed,
                         const hostsim::Pointer& at) const;
    /// Runs the driver's `step` for the node under `point` when the drag is
    /// the frame's own, writes its effect back (0 otherwise) and logs the call.
    HRESULT Pass(const char* callback, IDataObject* data, DWORD keys, POINTL point, DWORD* effect,
                 const Step& step);

    EditorWindow& _window;
    OleFrame& _frame;
    bool _ownDrag = false;
};

} // namespace oleframe
