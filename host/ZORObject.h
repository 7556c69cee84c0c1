/// @file
/// Plain late-typed objects.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

/// A component of a late type. Queries it cannot answer itself go to the
/// extensions registered for its late type in the interface dictionary.
class ZOR_HOST_API ZORObject : public ZORBaseUnknown {
public:
    /// `lateType` is copied; `reserved` must be null.
    ZORObject(const char* lateType, const char* reserved);
    ~ZORObject() override;

    /// Answers from its own class first, then from the newest extension
    /// registered for its late type and `iid`: success gives the interface
    /// with one reference for the caller, and the extension object holds one
    /// to this object.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ZORMetaClass* GetMetaObject() const override;

    /// The late type given at construction.
    const char* GetLateType() const;

    /// The meta-class of ZORObject.
    static ZORMetaClass* MetaObject();

private:
    ZORObject(const ZORObject&) = delete;
    ZORObject& operator=(const ZORObject&) = delete;

    const char* _lateType;
};
