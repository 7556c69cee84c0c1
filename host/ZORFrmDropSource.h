/// @file
/// The frame's drag-source base.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

class ZORFrmEditor;

/// The frame drives a drag through the four virtual operations: StartDrag
/// when the user starts dragging in the source's editor, then EndDrop with the
/// drop's effect or CancelDrag. The base's operations do nothing of their own
/// (IsDragged answers 0).
class ZOR_HOST_API ZORFrmDropSource : public ZORBaseUnknown {
public:
    /// A source for `editor`, which may be null; borrowed.
    ZORFrmDropSource(ZORFrmEditor* editor);
    /// A new component for the same editor.
    ZORFrmDropSource(const ZORFrmDropSource& other);
    /// Takes the other's editor.
    ZORFrmDropSource& operator=(const ZORFrmDropSource& other);
    ~ZORFrmDropSource() override;

    /// The user starts dragging in the source's editor.
    virtual void StartDrag();
    /// The drag ended in a drop with `finalEffects` (0: nothing was dropped).
    virtual void EndDrop(unsigned long finalEffects);
    /// The drag ended without a drop.
    virtual void CancelDrag();
    /// Non-zero while a drag started by this source is in progress.
    virtual int IsDragged();

    ZORMetaClass* GetMetaObject() const override;
    /// The meta-class of the drag-source base, parent of the sources' classes.
    static ZORMetaClass* MetaObject();

protected:
    /// The editor given at construction; may be null. Borrowed.
    ZORFrmEditor* _editor;
};
