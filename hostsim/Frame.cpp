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
    RecordCall("ZORFrmDropSource::EndDrop", effects);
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

void ZORFrmDropTarget::DragEnter(ZORDialog* dialog, unsigned long keys, POINTL point,
                                 unsigned long allowed, unsigned long& effect)
{
    RecordCall("ZORFrmDropTarget::DragEnter", static_cast<void*>(dialog), keys, point.x, point.y,
               allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten("effect", effect);
}

void ZORFrmDropTarget::DragOver(ZORDialog* dialog, unsigned long keys, POINTL point,
                                unsigned long allowed, unsigned long& effect)
{
    RecordCall("ZORFrmDropTarget::DragOver", static_cast<void*>(dialog), keys, point.x, point.y,
               allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten("effect", effect);
}

void ZORFrmDropTarget::Drop(ZORDialog* dialog, unsigned long keys, POINTL point,
                            unsigned long allowed, unsigned long& effect)
{
    RecordCall("ZORFrmDropTarget::Drop", static_cast<void*>(dialog), keys, point.x, point.y,
               allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten("effect", effect);
}

void ZORFrmDropTarget::DragLeave(ZORDialog* dialog)
{
    RecordCall("ZORFrmDropTarget::DragLeave", static_cast<void*>(dialog));
}

void ZORFrmDropTarget::DragOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                                   unsigned long allowed, unsigned long& effect)
{
    RecordCall("ZORFrmDropTarget::DragOverRep", static_cast<void*>(dialog), keys,
               static_cast<void*>(path), allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten("effect", effect);
}

void ZORFrmDropTarget::DropOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                                   unsigned long allowed, unsigned long& effect)
{
    RecordCall("ZORFrmDropTarget::DropOverRep", static_cast<void*>(dialog), keys,
               static_cast<void*>(path), allowed, effect);
    ApplyBaseActions(effect, _currentPathElement);
    hostsim::control::RecordWritten("effect", effect);
}

void ZORFrmDropTarget::Initialize(ZORDialog* dialog, unsigned long keys, unsigned long allowed,
                                  unsigned long& effect)
{
    RecordCall("ZORFrmDropTarget::Initialize", static_cast<void*>(dialog), keys, allowed, effect);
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
