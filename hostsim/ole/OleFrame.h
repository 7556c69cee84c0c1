// The stand-in host's frame on OLE drag and drop.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CallbackLog.h"
#include "EditorWindow.h"
#include "FrameDriver.h"

namespace hostsim {
class Layout;
}

namespace hostsim::ole {

/// What DoDragDrop returned for the last drag, and the effect it gave.
struct DragResult {
    HRESULT result = S_OK;
    DWORD effect = 0;
};

/// Opens a real window per navigation editor and runs each drag through
/// ole32: the drag gesture in a window calls the frame driver's Start on the
/// window's drag source; once the source is dragged, DoDragDrop runs with a
/// data object of the frame's own and a DropSource, with the allowed effects
/// StartUIDrag received. ole32's callbacks on the windows' drop targets go to
/// the driver's steps (DropTarget); when DoDragDrop returns DRAGDROP_S_DROP
/// the driver ends the drag with ole32's final effect (a release without a
/// drop when it is 0), and on DRAGDROP_S_CANCEL, or a failure, cancels it. The frame maps OLE onto
/// the driver's steps and nothing more: the driver owns the road.
///
/// Lives on one thread, which has called OleInitialize and runs the
/// windows' messages (RunUntil); the log may be read from any thread.
class OleFrame {
public:
    /// Drives the drags through `driver` (borrowed; usually a session's).
    /// `layout` (may be null) is the layout whose window a press activates.
    OleFrame(FrameDriver& driver, Layout* layout);
    ~OleFrame();
    OleFrame(const OleFrame&) = delete;
    OleFrame& operator=(const OleFrame&) = delete;

    /// Opens a window for `editor` over `area` (screen coordinates), with
    /// the editor's drag source and drop target; all three are borrowed.
    EditorWindow& Open(NavigationEditor& editor, ZORFrmDropSource& source, ZORFrmDropTarget& target,
                       RECT area);
    /// Finishes the drag in progress, then closes every window.
    void CloseAll();

    /// Dispatches the thread's window messages until `event` is signalled.
    void RunUntil(HANDLE event);

    FrameDriver& Driver();
    const CallbackLog& Log() const;
    std::optional<DragResult> LastDrag() const;

    /// Called by the windows: the drag gesture in `window`.
    void Drag(EditorWindow& window);
    /// Called by the windows: a press in `editor`'s window makes the editor
    /// current and its window the active one, as a click does in the host.
    void Activate(NavigationEditor& editor);
    /// Logs `line`, followed by the module calls the driver made since the
    /// last line.
    void Report(const std::string& line);

private:
    /// The name the drag's data carries: the source editor and the selection.
    static std::string DragName(const EditorWindow& window);

    FrameDriver& _driver;
    Layout* _layout;
    CallbackLog _log;
    std::vector<std::unique_ptr<EditorWindow>> _windows;
    std::optional<DragResult> _lastDrag;
    std::size_t _reportedSteps = 0;
};

} // namespace hostsim::ole
