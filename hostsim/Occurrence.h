// A navigation occurrence: the node of a navigation tree that stands for a
// related object, usually a PLM component.
#pragma once

#include <string>

#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"
#include "ZORIPLMNavOccurrence.h"

namespace hostsim {

class ZOR_HOST_API Occurrence : public ZORIPLMNavOccurrence {
public:
    /// Holds a reference to `related`, which may be null.
    Occurrence(std::string name, ZORBaseUnknown* related);
    const std::string& Name() const;
    ZORBaseUnknown* Related() const;

    HRESULT GetRelatedObject(ZORBaseUnknown** related) override;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    std::string _name;
    ZORBaseUnknown_var _related;
};

} // namespace hostsim
