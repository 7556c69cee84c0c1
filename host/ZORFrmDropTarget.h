/// @file
/// The frame's drop-target base.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORDialog;
class ZORFrmEditor;
class ZORPathElement;

/// The frame calls these callbacks while a drag passes over its editor. The
/// base callbacks may change the effect and the current path element.
///
/// In every callback `keyState` holds the key bits (MK_CONTROL: the Control
/// key), `allowedEffects` the effects the drag allows, and `effect` the
/// effect to report back to the frame (0: no drop), in and out. The dialog
/// and the path element are borrowed.
class ZOR_HOST_API ZORFrmDropTarget : public ZORBaseUnknown {
public:
    /// A target for `editor`, which may be null; borrowed.
    ZORFrmDropTarget(ZORFrmEditor* editor);
    ~ZORFrmDropTarget() override;

    /// The drag enters the editor at `point`.
    virtual void DragEnter(ZORDialog* dialog, unsigned long keyState, POINTL point,
                           unsigned long allowedEffects, unsigned long& effect);
    /// The pointer moves over the editor, at `point`.
    virtual void DragOver(ZORDialog* dialog, unsigned long keyState, POINTL point,
                          unsigned long allowedEffects, unsigned long& effect);
    /// The user releases over the editor, at `point`.
    virtual void Drop(ZORDialog* dialog, unsigned long keyState, POINTL point,
                      unsigned long allowedEffects, unsigned long& effect);
    /// The drag leaves the editor.
    virtual void DragLeave(ZORDialog* dialog);
    /// The pointer moves over the node at the end of `path`, which may be null.
    virtual void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                             unsigned long allowedEffects, unsigned long& effect);
    /// The user releases over the node at the end of `path`, which may be null.
    virtual void DropOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                             unsigned long allowedEffects, unsigned long& effect);
    /// Prepares the target for a drag; the module neither calls nor overrides it.
    virtual void Initialize(ZORDialog* dialog, unsigned long keyState, unsigned long allowedEffects,
                            unsigned long& effect);
    /// Non-zero after an error that ends the drag; the module neither calls
    /// nor overrides it.
    virtual int FatalErrorIssued();

    ZORMetaClass* GetMetaObject() const override;
    /// The meta-class of the drop-target base, parent of the targets' classes.
    static ZORMetaClass* MetaObject();

protected:
    /// The editor given at construction; may be null. Borrowed.
    ZORFrmEditor* GetEditor() const;

    /// The path element under the pointer, kept by the frame; may be null. Borrowed.
    ZORPathElement* _currentPathElement;

private:
    ZORFrmDropTarget(const ZORFrmDropTarget&) = delete;
    ZORFrmDropTarget& operator=(const ZORFrmDropTarget&) = delete;

    ZORFrmEditor* _editor;
};
