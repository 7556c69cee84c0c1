// The drag services: the drag clipboard keeps references of its own to what it
// holds; windows are active when they lead the current layout's list.
#include <functional>

#include "Editor.h"
#include "Layout.h"
#include "PLMCCPDragServices.h"
#include "Window.h"
#include "ZORIPLMComponent.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "control/Panel.h"
#include "internal/Clipboards.h"
#include "internal/LibraryHooks.h"
#include "internal/LiveRegistry.h"
#include "internal/Windows.h"

using hostsim::control::CallMark;
using hostsim::control::Labelled;
using hostsim::control::Op;
using hostsim::control::RecordAnswer;
using hostsim::control::RecordCall;
using hostsim::control::ShouldFail;
using hostsim::control::SuccessCode;
using hostsim::internal::Clipboards;
using hostsim::internal::Windows;

// The one clipboard type served here: filling and reading answer E_FAIL for another type, and
// clearing ignores it.
static const int DragClipboard = 1;

HRESULT PLMCCPDragServices::SetPLMClipboardObjects(ZORListPtrZORIPLMComponent& components,
                                                   ZORListValZORBaseUnknown_var& paths,
                                                   PLMClipboardType type)
{
    const CallMark call = RecordCall("PLMCCPDragServices::SetPLMClipboardObjects",
                                     Labelled("components", components.Size()),
                                     Labelled("paths", paths.Size()), Labelled("type", type));
    // The type is tested first, so a call with a wrong type is not counted by the fault rules.
    // Either refusal returns before the clear below and leaves the former contents in place.
    if (type != DragClipboard || ShouldFail(Op::ClipboardFill))
        return RecordAnswer(call, E_FAIL);
    Clipboards& clipboards = Clipboards::Instance();
    clipboards.components.clear();
    clipboards.paths.clear();
    // The host's lists count from 1. Null entries are skipped, so three components with a null
    // among them leave two on the clipboard. Paths are filtered on their own, so a component and a
    // path at the same position need not belong together.
    for (int i = 1; i <= components.Size(); ++i)
        if (components[i])
            clipboards.components.emplace_back(components[i]);
    for (int i = 1; i <= paths.Size(); ++i)
        if (!!paths[i])
            clipboards.paths.push_back(paths[i]);
    return RecordAnswer(call, SuccessCode(Op::ClipboardFill));
}

HRESULT PLMCCPDragServices::GetPLMClipboardObjects(ZORListPtrZORIPLMComponent& components,
                                                   PLMClipboardType type)
{
    const CallMark call =
        RecordCall("PLMCCPDragServices::GetPLMClipboardObjects", Labelled("type", type));
    if (type != DragClipboard || ShouldFail(Op::ClipboardRead))
        return RecordAnswer(call, E_FAIL, "components",
                            static_cast<unsigned long>(components.Size()));
    // The components are appended and the caller's list is not emptied first: with two entries in
    // it and three on the clipboard it ends at five, and five is what the journal gets.
    for (const ZORBaseUnknown_var& held : Clipboards::Instance().components) {
        ZORBaseUnknown* component = held;
        // The list holds plain pointers, so each entry carries a reference added for the caller,
        // who has to release it. The clipboard keeps its own, and clearing it later does not take
        // the caller's away.
        component->AddRef();
        hostsim::internal::NoteHandedOut(component, "PLMCCPDragServices::GetPLMClipboardObjects");
        components.Append(static_cast<ZORIPLMComponent*>(component));
    }
    return RecordAnswer(call, SuccessCode(Op::ClipboardRead), "components",
                        static_cast<unsigned long>(components.Size()));
}

void PLMCCPDragServices::ClearClipboard(PLMClipboardType type)
{
    RecordCall("PLMCCPDragServices::ClearClipboard", Labelled("type", type));
    if (type != DragClipboard)
        return;
    // Lets go of the clipboard's references only. The last drag's effects and the hook stay until
    // Clipboards::Reset.
    Clipboards::Instance().components.clear();
    Clipboards::Instance().paths.clear();
}

HRESULT PLMCCPDragServices::StartUIDrag(unsigned long effects)
{
    const CallMark call =
        RecordCall("PLMCCPDragServices::StartUIDrag", Labelled("effects", effects));
    if (ShouldFail(Op::StartUIDrag))
        return RecordAnswer(call, E_FAIL);
    // Stored before the hook runs, so the hook can already read the effects of this drag. An
    // injected failure returns above, storing nothing and calling no hook.
    Clipboards::Instance().lastUIDragEffects = effects;
    // A copy: the hook may replace itself.
    if (std::function<void()> hook = Clipboards::Instance().startUIDragHook)
        hook();
    // The success code is looked up after the hook, so a code the hook sets with SucceedWith
    // applies to this very call.
    return RecordAnswer(call, SuccessCode(Op::StartUIDrag));
}

// The stand-in's own classes are known by the objects they registered: an
// editor or a layout of another module's class is only what its host
// interface says.
static hostsim::Editor* OwnEditor(ZORFrmEditor* editor)
{
    // The lookup has to come before the cast: static_cast checks nothing, and an editor of another
    // class must not be used as a hostsim::Editor.
    return Windows::Instance().editors.count(editor) ? static_cast<hostsim::Editor*>(editor)
                                                     : nullptr;
}
static hostsim::Layout* OwnLayout(ZORFrmLayout* layout)
{
    // The same guard as in OwnEditor, for layouts.
    return Windows::Instance().layouts.count(layout) ? static_cast<hostsim::Layout*>(layout)
                                                     : nullptr;
}

// The window an editor is shown in, as far as the stand-in knows it: none for
// an editor of another class.
static ZORFrmWindow* WindowOf(ZORFrmEditor* editor)
{
    hostsim::Editor* own = OwnEditor(editor);
    return own ? own->GetWindow() : nullptr;
}

// The current layout's active window. A layout of another class answers
// through its own window list, active window first.
static ZORFrmWindow* ActiveWindow(ZORFrmLayout* layout)
{
    if (hostsim::Layout* own = OwnLayout(layout))
        return own->ActiveWindow();
    const ZORListPtrZORFrmWindow& windows = layout->GetWindowList(1, 2);
    // Entry 1 is the first of the list; a layout without windows gives null.
    return windows.Size() > 0 ? windows[1] : nullptr;
}

static void Activate(ZORFrmLayout* layout, ZORFrmWindow* window)
{
    // Takes the same two ways as ActiveWindow, so that a window activated here is looked for in
    // the same place afterwards.
    if (hostsim::Layout* own = OwnLayout(layout))
        own->Activate(window);
    else
        layout->SetCurrentWindow(window);
}

HRESULT PLMCCPDragServices::IsEditorWindowActive(ZORFrmEditor* editor)
{
    const CallMark call = RecordCall("PLMCCPDragServices::IsEditorWindowActive",
                                     Labelled("editor", static_cast<void*>(editor)));
    if (ShouldFail(Op::WindowQuery))
        return RecordAnswer(call, E_FAIL);
    ZORFrmWindow* window = WindowOf(editor);
    ZORFrmLayout* layout = Windows::Instance().currentLayout;
    // The test for a null window matters: a layout with no windows has a null active window, and
    // an editor without a window would otherwise compare equal to it and pass as active.
    return RecordAnswer(call, window && layout && ActiveWindow(layout) == window
                                  ? SuccessCode(Op::WindowQuery)
                                  : E_FAIL);
}

HRESULT PLMCCPDragServices::FindAndActivateDNDWindow(ZORFrmEditor* editor)
{
    const CallMark call = RecordCall("PLMCCPDragServices::FindAndActivateDNDWindow",
                                     Labelled("editor", static_cast<void*>(editor)));
    // This call asks neither the fault rules nor the success codes: it fails only when the editor
    // has no known window or there is no current layout.
    ZORFrmWindow* window = WindowOf(editor);
    ZORFrmLayout* layout = Windows::Instance().currentLayout;
    if (!window || !layout)
        return RecordAnswer(call, E_FAIL);
    Activate(layout, window);
    return RecordAnswer(call, S_OK);
}

namespace hostsim::internal {

// Back to the state before any drag: contents, recorded effects and hook all go, where
// ClearClipboard drops the contents alone.
void Clipboards::Reset()
{
    components.clear();
    paths.clear();
    lastUIDragEffects.reset();
    startUIDragHook = nullptr;
}

// Empty until a StartUIDrag gets past its fault check, which tells "no drag started" from a drag
// started with effects 0.
std::optional<unsigned long> LastUIDragEffects()
{
    return Clipboards::Instance().lastUIDragEffects;
}
void ForgetUIDragEffects()
{
    Clipboards::Instance().lastUIDragEffects.reset();
}

} // namespace hostsim::internal

namespace hostsim::control {

// The pointers are borrowed: no reference is added, unlike in GetPLMClipboardObjects, so they must
// not be released and last only as long as something else holds the objects.
static std::vector<ZORBaseUnknown*> Pointers(const std::vector<ZORBaseUnknown_var>& handles)
{
    std::vector<ZORBaseUnknown*> pointers;
    pointers.reserve(handles.size());
    for (const ZORBaseUnknown_var& handle : handles)
        pointers.push_back(handle);
    return pointers;
}

std::vector<ZORBaseUnknown*> ClipboardComponents()
{
    return Pointers(Clipboards::Instance().components);
}
std::vector<ZORBaseUnknown*> ClipboardPaths()
{
    return Pointers(Clipboards::Instance().paths);
}
std::optional<unsigned long> LastUIDragEffects()
{
    return Clipboards::Instance().lastUIDragEffects;
}
// An empty function removes the hook, since StartUIDrag calls only one that is set.
void SetStartUIDragHook(std::function<void()> hook)
{
    Clipboards::Instance().startUIDragHook = std::move(hook);
}

} // namespace hostsim::control
