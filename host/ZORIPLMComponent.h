/// @file
/// The PLM component interface.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

/// The interface identifier of ZORIPLMComponent.
extern "C" ZOR_HOST_API const IID IID_ZORIPLMComponent;

/// A PLM component: what the drag clipboard holds and the approval pastes.
class ZOR_HOST_API ZORIPLMComponent : public ZORBaseUnknown {
public:
    ZORMetaClass* GetMetaObject() const override;
    /// The interface's meta-class.
    static ZORMetaClass* MetaObject();
    /// IID_ZORIPLMComponent, for typed handles.
    static const IID& InterfaceId() { return IID_ZORIPLMComponent; }
};
