// A PLM component of the product structure.
#pragma once

#include <string>

#include "ZORHostExport.h"
#include "ZORIPLMComponent.h"

namespace hostsim {

class ZOR_HOST_API Component : public ZORIPLMComponent {
public:
    explicit Component(std::string name);
    const std::string& Name() const;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    std::string _name;
};

} // namespace hostsim
