// Plain late-typed objects.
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

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ZORMetaClass* GetMetaObject() const override;

    const char* GetLateType() const;

    static ZORMetaClass* MetaObject();

private:
    ZORObject(const ZORObject&) = delete;
    ZORObject& operator=(const ZORObject&) = delete;

    const char* _lateType;
};
