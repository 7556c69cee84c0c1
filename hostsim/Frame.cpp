// The application frame: the drag-source and drop-target bases, the current
// editor and the current layout.
#include "ZORFrmDropSource.h"
#include "ZORFrmDropTarget.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "control/Panel.h"
#include "internal/LibraryHooks.h"
#include "internal/MetaObject.h"
#include "internal/Windows.h"

using hostsim::control::CallMark;
using hostsim::control::Labelled;
using hostsim::control::Op;
using hostsim::control::RecordCall;
using hostsim::control::ShouldFail;
using hostsim::internal::Windows;

ZORFrmEditor* ZORFrmEditor::GetCurrentEditor()
{
    // Journaled before the fault check, so a lookup made to fail leaves its entry too. Null means
    // either an injected fault or no current editor.
    RecordCall("ZORFrmEditor::GetCurrentEditor");
    return ShouldFail(Op::CurrentEditor) ? nullptr : Windows::Instance().currentEditor;
}

ZORFrmLayout* ZORFrmLayout::GetCurrentLayout()
{
    RecordCall("ZORFrmLayout::GetCurrentLayout");
    // As with the editor, the caller cannot tell an injected fault from there being no current
    // layout.
    return ShouldFail(Op::LayoutLookup) ? nullptr : Windows::Instance().currentLayout;
}

// ---- drag source base

HOSTSIM_META_FUNCTION(hostsim::internal::DropSourceMeta, "ZORFrmDropSource", Implementation,
                      ZORBaseUnknown::MetaObject())

ZORFrmDropSource::ZORFrmDropSource(ZORFrmEditor* editor) : _editor(editor) {}
// Memberwise, so the copy refers to the same editor as the original.
ZORFrmDropSource::ZORFrmDropSource(const ZORFrmDropSource& other) = default;
ZORFrmDropSource& ZORFrmDropSource::operator=(const ZORFrmDropSource& other) = default;
ZORFrmDropSource::~ZORFrmDropSource() = default;

// The base's part of starting, ending and cancelling a drag is the journal entry alone; no state
// changes.
void ZORFrmDropSource::StartDrag()
{
    RecordCall("ZORFrmDropSource::StartDrag");
}
void ZORFrmDropSource::EndDrop(unsigned long effects)
{
    RecordCall("ZORFrmDropSource::EndDrop", Labelled("effects", effects));
}
void ZORFrmDropSource::CancelDrag()
{
    RecordCall("ZORFrmDropSource::CancelDrag");
}
// A fixed answer that leaves no journal entry, unlike the callbacks above.
int ZORFrmDropSource::IsDragged()
{
    return 0;
}

HOSTSIM_JOURNALED_META_OBJECT(ZORFrmDropSource, hostsim::internal::DropSourceMeta)

// ---- drop target base

HOSTSIM_META_FUNCTION(hostsim::internal::DropTargetMeta, "ZORFrmDropTarget", Implementation,
                      ZORBaseUnknown::MetaObject())

ZORFrmDropTarget::ZORFrmDropTarget(ZORFrmEditor* editor)
    : _currentPathElement(nullptr),
      _editor(editor)
{
}
ZORFrmDropTarget::~ZORFrmDropTarget() = default;

// Leaves no journal entry, so asking for the editor does not disturb a recorded sequence of
// callbacks.
ZORFrmEditor* ZORFrmDropTarget::GetEditor() const
{
    return _editor;
}

// What the frame's own part of a callback does to the effect and the current
// path element is set from the control panel.
static void ApplyBaseActions(unsigned long& effect, ZORPathElement*& currentPathElement)
{
    const Windows& windows = Windows::Instance();
    // An unset action leaves the caller's value alone, while a set one applies even when it is 0:
    // an incoming effect of 3 stays 3 without an action and becomes 0 with an action of 0.
    if (windows.baseEffect)
        effect = *windows.baseEffect;
    // The outer optional says whether to act, the pointer inside what to store, so the current
    // path element can also be set to null on purpose.
    if (windows.basePath)
        currentPathElement = *windows.basePath;
}

// The base's callbacks at a point and over a node's path, their arguments
// labelled as the journal gives them.
static CallMark RecordAtPoint(const char* name, ZORDialog* dialog, unsigned long keys, POINTL point,
                              unsigned long allowed, unsigned long effect)
{
    // `effect` is taken by value, so the entry shows it as it came in. The returned mark lets the
    // caller add the value it leaves behind.
    return RecordCall(name, Labelled("dialog", static_cast<void*>(dialog)), Labelled("keys", keys),
                      Labelled("x", point.x), Labelled("y", point.y), Labelled("allowed", allowed),
                      Labelled("effect", effect));
}
static CallMark RecordOverPath(const char* name, ZORDialog* dialog, unsigned long keys,
                               ZORPathElement* path, unsigned long allowed, unsigned long effect)
{
    // The path is journaled by address and not looked into, so a null one can be recorded as well.
    return RecordCall(name, Labelled("dialog", static_cast<void*>(dialog)), Labelled("keys", keys),
                      Labelled("path", static_cast<void*>(path)), Labelled("allowed", allowed),
                      Labelled("effect", effect));
}

void ZORFrmDropTarget::DragEnter(ZORDialog* dialog, unsigned long keys, POINTL point,
                                 unsigned long allowed, unsigned long& effect)
{
    // The order matters: the entry is made before the base acts and the result is added after.
    // Entering with effect 1 and a panel effect of 2 records 1, then 2; without a panel effect it
    // records 1 both times.
    const CallMark call =
        RecordAtPoint("ZORFrmDropTarget::DragEnter", dialog, keys, point, allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

void ZORFrmDropTarget::DragOver(ZORDialog* dialog, unsigned long keys, POINTL point,
                                unsigned long allowed, unsigned long& effect)
{
    const CallMark call =
        RecordAtPoint("ZORFrmDropTarget::DragOver", dialog, keys, point, allowed, effect);
    // Applied again at every move, so a set base path overwrites whatever a derived class put into
    // the current path element since the last callback.
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

void ZORFrmDropTarget::Drop(ZORDialog* dialog, unsigned long keys, POINTL point,
                            unsigned long allowed, unsigned long& effect)
{
    const CallMark call =
        RecordAtPoint("ZORFrmDropTarget::Drop", dialog, keys, point, allowed, effect);
    // The panel's effect is written as it is, without being limited to `allowed`. The base drops
    // nothing itself.
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

// The current path element is not reset here and keeps the value the last callback left.
void ZORFrmDropTarget::DragLeave(ZORDialog* dialog)
{
    RecordCall("ZORFrmDropTarget::DragLeave", Labelled("dialog", static_cast<void*>(dialog)));
}

// `path` goes to the journal only. The current path element changes here just when the panel has
// set a base path, so a derived class that wants it to follow the node has to store it itself.
void ZORFrmDropTarget::DragOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                                   unsigned long allowed, unsigned long& effect)
{
    const CallMark call =
        RecordOverPath("ZORFrmDropTarget::DragOverRep", dialog, keys, path, allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

// Runs the same steps as DragOverRep, so hovering over a node and dropping on it differ in the
// journal by name alone.
void ZORFrmDropTarget::DropOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                                   unsigned long allowed, unsigned long& effect)
{
    const CallMark call =
        RecordOverPath("ZORFrmDropTarget::DropOverRep", dialog, keys, path, allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

void ZORFrmDropTarget::Initialize(ZORDialog* dialog, unsigned long keys, unsigned long allowed,
                                  unsigned long& effect)
{
    // The panel's actions are not applied here: `effect` is journaled as it came in and stays
    // unchanged, so no written value follows.
    RecordCall("ZORFrmDropTarget::Initialize", Labelled("dialog", static_cast<void*>(dialog)),
               Labelled("keys", keys), Labelled("allowed", allowed), Labelled("effect", effect));
}

// A fixed answer that leaves no journal entry.
int ZORFrmDropTarget::FatalErrorIssued()
{
    return 0;
}

HOSTSIM_JOURNALED_META_OBJECT(ZORFrmDropTarget, hostsim::internal::DropTargetMeta)

namespace hostsim::internal {

// The registries of editors and layouts are left as they are: they name the objects that
// registered themselves, and the drag services still need them to recognize those.
void Windows::Reset()
{
    currentEditor = nullptr;
    currentLayout = nullptr;
    control::ClearBaseActions();
}

// Together with the setter below this allows saving and restoring: an empty optional goes back in
// as "no action", which control::SetBasePath cannot express because it takes a plain pointer.
std::optional<ZORPathElement*> BasePath()
{
    return Windows::Instance().basePath;
}
void SetBasePath(std::optional<ZORPathElement*> path)
{
    Windows::Instance().basePath = path;
}

} // namespace hostsim::internal

namespace hostsim::control {

void SetCurrentEditor(ZORFrmEditor* editor)
{
    Windows::Instance().currentEditor = editor;
}
// A layout of any class will do, as the drag services check the registry before treating it as a
// hostsim::Layout. With null, window queries and activation answer E_FAIL.
void SetCurrentLayout(ZORFrmLayout* layout)
{
    Windows::Instance().currentLayout = layout;
}

// 0 is an effect like any other and does not switch the action off; ClearBaseActions does.
void SetBaseEffect(unsigned long effect)
{
    Windows::Instance().baseEffect = effect;
}
// Null is an action too: the callbacks then set the current path element to null.
void SetBasePath(ZORPathElement* path)
{
    Windows::Instance().basePath = path;
}
// Afterwards the base callbacks leave both the effect and the current path element alone.
// Windows::Reset ends with this call.
void ClearBaseActions()
{
    Windows::Instance().baseEffect.reset();
    Windows::Instance().basePath.reset();
}

} // namespace hostsim::control
