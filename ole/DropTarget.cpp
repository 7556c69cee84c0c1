/*
 * Turns OLE's callbacks into steps of the frame driver, and a step's effect into the answer for
 * ole32. DragEnter decides whether the drag is the frame's own, and the later callbacks rely on
 * that flag until DragLeave or Drop clears it. Pass is the common road of the callbacks that carry
 * a point: describe, run the step, write the effect, report.
 */
#include "DropTarget.h"

#include "DragData.h"
#include "EditorWindow.h"
#include "OleFrame.h"
#include "PathElement.h"

namespace oleframe {

DropTarget::DropTarget(EditorWindow& window, OleFrame& frame) : _window(window), _frame(frame) {}

hostsim::Pointer DropTarget::At(POINTL point) const
{
    const hostsim::NavigationEditor::Row* row = _window.RowAt(point);
    return hostsim::Pointer{point, row ? row->element : nullptr};
}

std::string DropTarget::Describe(const char* callback, IDataObject* data, DWORD keys, DWORD allowed,
                                 const hostsim::Pointer& at) const
{
    std::string drag;
    if (data)
        drag = DragData::IsOwnDrag(data) ? ", \"" + DragData::NameIn(data) + "\""
                                         : ", a drag not the frame's";
    return std::string("IDropTarget::") + callback + "(" + _window.Name() + drag + ", keys " +
           std::to_string(keys) + ", allowed " + std::to_string(allowed) + ", over " +
           _window.Describe(at.path) + ")";
}

// `*effect` comes in as the allowed effects and goes out as the answer, so it is described before
// it is overwritten: 3 allowed and a refused step read "allowed 3" and "-> 0".
HRESULT DropTarget::Pass(const char* callback, IDataObject* data, DWORD keys, POINTL point,
                         DWORD* effect, const Step& step)
{
    if (!effect)
        return E_INVALIDARG;
    hostsim::Pointer at = At(point);
    // Described before the module runs: a drop changes the rows.
    std::string call = Describe(callback, data, keys, *effect, at);
    std::optional<unsigned long> answer;
    if (_ownDrag)
        answer = step(at);
    // A step the driver refuses (a drag it does not know) drops nothing.
    *effect = answer.value_or(0);
    _frame.Report(call + " -> " + std::to_string(*effect));
    return S_OK;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    _ownDrag = DragData::IsOwnDrag(data);
    return Pass("DragEnter", data, keys, point, effect, [&](const hostsim::Pointer& at) {
        return _frame.Driver().Enter(_window.SessionEditor().Target(), keys, at);
    });
}

HRESULT DropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    // OLE passes no data object here, so the logged line names no drag.
    return Pass("DragOver", nullptr, keys, point, effect,
                [&](const hostsim::Pointer& at) { return _frame.Driver().Over(keys, at); });
}

HRESULT DropTarget::DragLeave()
{
    // A foreign drag was never entered in the driver, so there is nothing to leave.
    if (_ownDrag)
        _frame.Driver().Leave();
    _ownDrag = false;
    _frame.Report("IDropTarget::DragLeave(" + _window.Name() + ")");
    return S_OK;
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    HRESULT result = Pass("Drop", data, keys, point, effect, [&](const hostsim::Pointer& at) {
        return _frame.Driver().Drop(keys, at);
    });
    // Cleared only after Pass, which reads the flag to decide whether the step runs.
    _ownDrag = false;
    return result;
}

} // namespace oleframe
