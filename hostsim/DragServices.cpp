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
#include "internal/State.h"

using hostsim::control::CallMark;
using hostsim::control::Labelled;
using hostsim::control::Op;
using hostsim::control::RecordAnswer;
using hostsim::control::RecordCall;
using hostsim::control::ShouldFail;
using hostsim::control::SuccessCode;
using hostsim::internal::S;

static const int DragClipboard = 1;

HRESULT PLMCCPDragServices::SetPLMClipboardObjects(ZORListPtrZORIPLMComponent& components,
                                                   ZORListValZORBaseUnknown_var& paths,
                                                   PLMClipboardType type)
{
    const CallMark call = RecordCall("PLMCCPDragServices::SetPLMClipboardObjects",
                                     Labelled("components", components.Size()),
                                     Labelled("paths", paths.Size()), Labelled("type", type));
    if (type != DragClipboard || ShouldFail(Op::ClipboardFill))
        return RecordAnswer(call, E_FAIL);
    hostsim::internal::State& s = S();
    s.clipboardComponents.clear();
    s.clipboardPaths.clear();
    for (int i = 1; i <= components.Size(); ++i)
        if (components[i])
            s.clipboardComponents.emplace_back(components[i]);
    for (int i = 1; i <= paths.Size(); ++i)
        if (!!paths[i])
            s.clipboardPaths.push_back(paths[i]);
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
    for (const ZORBaseUnknown_var& held : S().clipboardComponents) {
        ZORBaseUnknown* component = held;
        component->AddRef();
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
    S().clipboardComponents.clear();
    S().clipboardPaths.clear();
}

HRESULT PLMCCPDragServices::StartUIDrag(unsigned long effects)
{
    const CallMark call =
        RecordCall("PLMCCPDragServices::StartUIDrag", Labelled("effects", effects));
    if (ShouldFail(Op::StartUIDrag))
        return RecordAnswer(call, E_FAIL);
    S().lastUIDragEffects = effects;
    // A copy: the hook may replace itself.
    if (std::function<void()> hook = S().startUIDragHook)
        hook();
    return RecordAnswer(call, SuccessCode(Op::StartUIDrag));
}

// The stand-in's own classes are known by the objects they registered: an
// editor or a layout of another module's class is only what its host
// interface says.
static hostsim::Editor* OwnEditor(ZORFrmEditor* editor)
{
    return S().editors.count(editor) ? static_cast<hostsim::Editor*>(editor) : nullptr;
}
static hostsim::Layout* OwnLayout(ZORFrmLayout* layout)
{
    return S().layouts.count(layout) ? static_cast<hostsim::Layout*>(layout) : nullptr;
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
    return windows.Size() > 0 ? windows[1] : nullptr;
}

static void Activate(ZORFrmLayout* layout, ZORFrmWindow* window)
{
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
    ZORFrmLayout* layout = S().currentLayout;
    return RecordAnswer(call, window && layout && ActiveWindow(layout) == window
                                  ? SuccessCode(Op::WindowQuery)
                                  : E_FAIL);
}

HRESULT PLMCCPDragServices::FindAndActivateDNDWindow(ZORFrmEditor* editor)
{
    const CallMark call = RecordCall("PLMCCPDragServices::FindAndActivateDNDWindow",
                                     Labelled("editor", static_cast<void*>(editor)));
    ZORFrmWindow* window = WindowOf(editor);
    ZORFrmLayout* layout = S().currentLayout;
    if (!window || !layout)
        return RecordAnswer(call, E_FAIL);
    Activate(layout, window);
    return RecordAnswer(call, S_OK);
}
