/*
 * Carries a drag gesture from a window through ole32's modal DoDragDrop loop to the session's
 * driver, and logs it. Drag starts the drag in the session, runs the loop, settles the driver by
 * the result and repaints the open windows. Report writes each log line together with the driver's
 * new steps, with _reportedSteps marking how many were already written.
 */
#include "OleFrame.h"

#include <ole2.h>

#include "DragData.h"
#include "DropSource.h"
#include "Layout.h"
#include "OleNames.h"
#include "Session.h"

namespace oleframe {

OleFrame::OleFrame(navsim::Session& session) : _session(session), _driver(session.Driver()) {}

OleFrame::~OleFrame()
{
    CloseAll();
}

EditorWindow& OleFrame::Open(navsim::SessionEditor& editor, RECT area)
{
    _windows.push_back(std::make_unique<EditorWindow>(*this, editor, area));
    return *_windows.back();
}

void OleFrame::CloseAll()
{
    // A drag between its drop and the end of its loop ends before any window goes.
    _session.FinishDrag();
    _windows.clear();
}

void OleFrame::RunUntil(HANDLE event)
{
    while (MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        // The wait wakes for newly arrived input, so the queue is emptied before waiting again; a
        // message left behind might not wake it.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

hostsim::FrameDriver& OleFrame::Driver()
{
    return _driver;
}
const CallbackLog& OleFrame::Log() const
{
    return _log;
}
std::optional<DragResult> OleFrame::LastDrag() const
{
    return _lastDrag;
}

void OleFrame::Activate(EditorWindow& window)
{
    _session.WindowLayout().Activate(&window.Editor().OwnWindow());
}

void OleFrame::Report(const std::string& line)
{
    const std::vector<hostsim::DragStep>& steps = _driver.Steps();
    std::string calls;
    // With 3 steps and 1 already reported, this adds the second and third and leaves the counter
    // at 3.
    for (; _reportedSteps < steps.size(); ++_reportedSteps)
        calls += (calls.empty() ? "; module: " : ", ") + steps[_reportedSteps].callback + " " +
                 std::to_string(steps[_reportedSteps].effect);
    _log.Add(line + calls);
}

std::string OleFrame::DragName(const EditorWindow& window)
{
    std::string name = window.Name() + ":";
    for (const std::string& path : window.Editor().SelectedPaths())
        name += " " + path;
    return name;
}

void OleFrame::Drag(EditorWindow& window)
{
    // The driver starts its steps anew with each drag.
    _reportedSteps = 0;
    bool started = _session.StartDrag(window.SessionEditor());
    Report("gesture(" + window.Name() + ")");
    // _lastDrag keeps the previous drag's result when the session does not start this one.
    if (!started)
        return;
    auto* data = new DragData(DragName(window));
    auto* source = new DropSource(_log);
    DWORD effect = 0;
    HRESULT result = DoDragDrop(data, source, _driver.Allowed(), &effect);
    data->Release();
    source->Release();
    _lastDrag = DragResult{result, effect};
    if (result == DRAGDROP_S_DROP)
        _driver.End(effect);
    else
        _driver.Cancel();
    Report("DoDragDrop -> " + ResultName(result) + ", effect " + std::to_string(effect));
    // A drop can change rows in other editors too, so each window repaints, with its background
    // erased to remove old text.
    for (const std::unique_ptr<EditorWindow>& open : _windows)
        InvalidateRect(open->Handle(), nullptr, TRUE);
}

} // namespace oleframe
