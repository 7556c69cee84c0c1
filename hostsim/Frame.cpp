// The application frame: the drag-source and drop-target bases, the current
// editor and the current layout.
#include "ZORFrmDropSource.h"
#include "ZORFrmDropTarget.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "internal/State.h"

using hostsim::control::CallMark;
using hostsim::control::Labelled;
using hostsim::control::Op;
using hostsim::control::RecordCall;
using hostsim::control::ShouldFail;
using hostsim::internal::S;

ZORFrmEditor* ZORFrmEditor::GetCurrentEditor()
{
    RecordCall("ZORFrmEditor::GetCurrentEditor");
    return ShouldFail(Op::CurrentEditor) ? nullptr : S().currentEditor;
}

ZORFrmLayout* ZORFrmLayout::GetCurrentLayout()
{
    RecordCall("ZORFrmLayout::GetCurrentLayout");
    return ShouldFail(Op::LayoutLookup) ? nullptr : S().currentLayout;
}

// ---- drag source base

ZORMetaClass* hostsim::internal::DropSourceMeta()
{
    static ZORMetaClass* const meta =
        HostMeta("ZORFrmDropSource", Implementation, ZORBaseUnknown::MetaObject());
    return meta;
}

ZORFrmDropSource::ZORFrmDropSource(ZORFrmEditor* editor) : _editor(editor) {}
ZORFrmDropSource::ZORFrmDropSource(const ZORFrmDropSource& other) = default;
ZORFrmDropSource& ZORFrmDropSource::operator=(const ZORFrmDropSource& other) = default;
ZORFrmDropSource::~ZORFrmDropSource() = default;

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
int ZORFrmDropSource::IsDragged()
{
    return 0;
}

ZORMetaClass* ZORFrmDropSource::MetaObject()
{
    RecordCall("ZORFrmDropSource::MetaObject");
    return hostsim::internal::DropSourceMeta();
}
ZORMetaClass* ZORFrmDropSource::GetMetaObject() const
{
    return hostsim::internal::DropSourceMeta();
}

// ---- drop target base

ZORMetaClass* hostsim::internal::DropTargetMeta()
{
    static ZORMetaClass* const meta =
        HostMeta("ZORFrmDropTarget", Implementation, ZORBaseUnknown::MetaObject());
    return meta;
}

ZORFrmDropTarget::ZORFrmDropTarget(ZORFrmEditor* editor)
    : _currentPathElement(nullptr),
      _editor(editor)
{
}
ZORFrmDropTarget::~ZORFrmDropTarget() = default;

ZORFrmEditor* ZORFrmDropTarget::GetEditor() const
{
    return _editor;
}

// What the frame's own part of a callback does to the effect and the current
// path element is set from the control panel.
static void ApplyBaseActions(unsigned long& effect, ZORPathElement*& currentPathElement)
{
    if (S().baseEffect)
        effect = *S().baseEffect;
    if (S().basePathSet)
        currentPathElement = S().basePath;
}

// The base's callbacks at a point and over a node's path, their arguments
// labelled as the journal gives them.
static CallMark RecordAtPoint(const char* name, ZORDialog* dialog, unsigned long keys, POINTL point,
                              unsigned long allowed, unsigned long effect)
{
    return RecordCall(name, Labelled("dialog", static_cast<void*>(dialog)), Labelled("keys", keys),
                      Labelled("x", point.x), Labelled("y", point.y), Labelled("allowed", allowed),
                      Labelled("effect", effect));
}
static CallMark RecordOverPath(const char* name, ZORDialog* dialog, unsigned long keys,
                               ZORPathElement* path, unsigned long allowed, unsigned long effect)
{
    return RecordCall(name, Labelled("dialog", static_cast<void*>(dialog)), Labelled("keys", keys),
                      Labelled("path", static_cast<void*>(path)), Labelled("allowed", allowed),
                      Labelled("effect", effect));
}

void ZORFrmDropTarget::DragEnter(ZORDialog* dialog, unsigned long keys, POINTL point,
                                 unsigned long allowed, unsigned long& effect)
{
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
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

void ZORFrmDropTarget::Drop(ZORDialog* dialog, unsigned long keys, POINTL point,
                            unsigned long allowed, unsigned long& effect)
{
    const CallMark call =
        RecordAtPoint("ZORFrmDropTarget::Drop", dialog, keys, point, allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

void ZORFrmDropTarget::DragLeave(ZORDialog* dialog)
{
    RecordCall("ZORFrmDropTarget::DragLeave", Labelled("dialog", static_cast<void*>(dialog)));
}

void ZORFrmDropTarget::DragOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                                   unsigned long allowed, unsigned long& effect)
{
    const CallMark call =
        RecordOverPath("ZORFrmDropTarget::DragOverRep", dialog, keys, path, allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten(call, "effect", effect);
}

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
    RecordCall("ZORFrmDropTarget::Initialize", Labelled("dialog", static_cast<void*>(dialog)),
               Labelled("keys", keys), Labelled("allowed", allowed), Labelled("effect", effect));
}

int ZORFrmDropTarget::FatalErrorIssued()
{
    return 0;
}

ZORMetaClass* ZORFrmDropTarget::MetaObject()
{
    RecordCall("ZORFrmDropTarget::MetaObject");
    return hostsim::internal::DropTargetMeta();
}
ZORMetaClass* ZORFrmDropTarget::GetMetaObject() const
{
    return hostsim::internal::DropTargetMeta();
}
