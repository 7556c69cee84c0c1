// A plain named component that answers no host interface: an element of a
// selection that is not a path element, or a related object that is no
// PLM component.
#pragma once

#include <string>

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

namespace hostsim {

class ZOR_HOST_API Object : public ZORBaseUnknown {
public:
    explicit Object(std::string name);
    const std::string& Name() const;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    std::string _name;
};

} // namespace hostsim
