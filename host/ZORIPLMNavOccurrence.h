/// @file
/// The navigation occurrence interface and its handle.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"

/// The interface identifier of ZORIPLMNavOccurrence.
extern "C" ZOR_HOST_API const IID IID_ZORIPLMNavOccurrence;

/// An occurrence of a PLM object in a navigation tree.
class ZOR_HOST_API ZORIPLMNavOccurrence : public ZORBaseUnknown {
public:
    /// Fills *related with the object the occurrence stands for, with one
    /// reference for the caller, or leaves it null.
    virtual HRESULT GetRelatedObject(ZORBaseUnknown** related) = 0;

    ZORMetaClass* GetMetaObject() const override;
    /// The interface's meta-class.
    static ZORMetaClass* MetaObject();
    /// IID_ZORIPLMNavOccurrence, for the typed handle.
    static const IID& InterfaceId() { return IID_ZORIPLMNavOccurrence; }
};

/// A handle to an occurrence, holding a reference of its own.
typedef ZORInterface_var<ZORIPLMNavOccurrence> ZORIPLMNavOccurrence_var;
