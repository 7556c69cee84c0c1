// The frame on OLE drag and drop, over a session beside the simulator and the studio.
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

namespace navsim {
class Session;
class SessionEditor;
} // namespace navsim

namespace oleframe {

/// What DoDragDrop returned for the last drag, and the effect it gave.
struct DragResult {
    HRESULT result = S_OK;
    DWORD effect = 0;
};

/// Opens a real window per editor of a session and runs each drag through
/// ole32: the drag gesture in a window starts the drag through the session
/// (Session::StartDrag); once the source is dragged, DoDragDrop runs with a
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
    /// Drives the drags through the session's driver; the session is borrowed
    /// and outlives the frame.
    explicit OleFrame(navsim::Session& session);
    ~OleFrame();
    OleFrame(const OleFrame&) = delete;
    OleFrame& operator=(const OleFrame&) = delete;

    /// Opens a window for the session's `editor` over `area` (screen coordinates).
    EditorWindow& Open(navsim::SessionEditor& editor, RECT area);
    /// Finishes the drag in progress, then closes every window.
    void CloseAll();

    /// Dispatches the thread's window messages until `event` is signalled.
    void RunUntil(HANDLE event);

    hostsim::FrameDriver& Driver();
    const CallbackLog& Log() const;
    std::optional<DragResult> LastDrag() const;

    /// Called by the windows: the drag gesture in `window`.
    void Drag(EditorWindow& window);
    /// Called by the windows: a press in `window` makes it the active one, as
    /// a click does in the host.
    void Activate(EditorWindow& window);
    /// Logs `line`, followed by the module calls the driver made since the
    /// last line.
    void Report(const std::string& line);

private:
    /// The name the drag's data carries: the source editor and the selection.
    static std::string DragName(const EditorWindow& window);

    navsim::Session& _session;
    hostsim::FrameDriver& _driver;
    CallbackLog _log;
    std::vector<std::unique_ptr<EditorWindow>> _windows;
    std::optional<DragResult> _lastDrag;
    std::size_t _reportedSteps = 0;
};

} // namespace oleframe
