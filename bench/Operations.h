// The measured operations, each beside its baseline: the host calls the
// operation must make and nothing else. The benchmarks time them and the
// instruction counter counts them, so both measure the same code.
#pragma once

#include "PLMIEditorCCPDragInteraction.h"
#include "Scene.h"
#include "ZORFrmDropTarget.h"
#include "ZORPLMNavDropTarget.h"

class ZORMetaClass;
class GatheringSource;

class Operations {
public:
    /// A drag source on the scene's source editor, a drop target and a plain
    /// frame drop target on its target editor. The base callbacks leave the
    /// target path under the pointer.
    explicit Operations(Scene& scene);
    ~Operations();
    Operations(const Operations&) = delete;
    Operations& operator=(const Operations&) = delete;

    /// The module's drop target and the frame's own, as the frame sees them.
    ZORFrmDropTarget& Target() const { return *target_; }
    ZORFrmDropTarget& FrameTarget() const { return *frameTarget_; }

    /// One pointer move over `target`, effect 0 on entry; the resulting effect.
    unsigned long DragOver(ZORFrmDropTarget& target);
    /// One move over the target path: the module's feedback, and the bare
    /// host calls (base callback, clipboard read, the path's kind, occurrence
    /// search, the document approval, releases).
    unsigned long DragOverRep();
    unsigned long BareDragOverRep();
    /// Gathers the selection and gives back what was gathered and kept, as
    /// the next drag would; the number of components. The module's gathering,
    /// and the bare host calls per element.
    int GetSelectedObjects();
    int BareGetSelectedObjects();
    /// StartDrag to EndDrop over the target path; the drop's effect.
    unsigned long WholeDrag();

private:
    Scene& scene_;
    GatheringSource* source_;
    ZORPLMNavDropTarget* target_;
    ZORFrmDropTarget* frameTarget_;
    PLMIEditorCCPDragInteraction_var documentApproval_;
};

/// The identity queries after the first, and what they are measured against:
/// a plain read of a static pointer.
const char* ClassNameQuery();
int IsAKindOfQuery(const ZORBaseUnknown& object);
ZORMetaClass* MetaObjectQuery(const ZORBaseUnknown& object);
ZORMetaClass* StaticRead();
