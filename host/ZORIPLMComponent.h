// The PLM component interface.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

extern "C" ZOR_HOST_API const IID IID_ZORIPLMComponent;

/// A PLM component: what the drag clipboard holds and the approval pastes.
class ZOR_HOST_API ZORIPLMComponent : public ZORBaseUnknown {
public:
    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();
    static const IID& InterfaceId() { return IID_ZORIPLMComponent; }
};
