// The frame's drag-source base.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

class ZORFrmEditor;

/// The frame drives a drag through the four virtual operations.
class ZOR_HOST_API ZORFrmDropSource : public ZORBaseUnknown {
public:
    ZORFrmDropSource(ZORFrmEditor* editor);
    ZORFrmDropSource(const ZORFrmDropSource& other);
    ZORFrmDropSource& operator=(const ZORFrmDropSource& other);
    ~ZORFrmDropSource() override;

    virtual void StartDrag();
    virtual void EndDrop(unsigned long finalEffects);
    virtual void CancelDrag();
    virtual int IsDragged();

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

protected:
    /// The editor given at construction; may be null. Borrowed.
    ZORFrmEditor* _editor;
};
