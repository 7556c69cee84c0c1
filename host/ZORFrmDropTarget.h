// The frame's drop-target base.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORDialog;
class ZORFrmEditor;
class ZORPathElement;

/// The frame calls these callbacks while a drag passes over its editor. The
/// base callbacks may change the effect and the current path element.
class ZOR_HOST_API ZORFrmDropTarget : public ZORBaseUnknown {
public:
    ZORFrmDropTarget(ZORFrmEditor* editor);
    ~ZORFrmDropTarget() override;

    virtual void DragEnter(ZORDialog* dialog, unsigned long keyState, POINTL point,
                           unsigned long allowedEffects, unsigned long& effect);
    virtual void DragOver(ZORDialog* dialog, unsigned long keyState, POINTL point,
                          unsigned long allowedEffects, unsigned long& effect);
    virtual void Drop(ZORDialog* dialog, unsigned long keyState, POINTL point,
                      unsigned long allowedEffects, unsigned long& effect);
    virtual void DragLeave(ZORDialog* dialog);
    virtual void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                             unsigned long allowedEffects, unsigned long& effect);
    virtual void DropOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                             unsigned long allowedEffects, unsigned long& effect);
    virtual void Initialize(ZORDialog* dialog, unsigned long keyState, unsigned long allowedEffects,
                            unsigned long& effect);
    virtual int FatalErrorIssued();

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

protected:
    ZORFrmEditor* GetEditor() const;

    /// The path element under the pointer, kept by the frame; may be null. Borrowed.
    ZORPathElement* _currentPathElement;

private:
    ZORFrmDropTarget(const ZORFrmDropTarget&) = delete;
    ZORFrmDropTarget& operator=(const ZORFrmDropTarget&) = delete;

    ZORFrmEditor* _editor;
};
