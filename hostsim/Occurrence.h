// A navigation occurrence: the node of a navigation tree that stands for a
// related object, usually a PLM component.
#pragma once

#include <cstdint>
#include <string>

#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"
#include "ZORIPLMNavOccurrence.h"

namespace hostsim {

class Component;

class ZOR_HOST_API Occurrence : public ZORIPLMNavOccurrence {
public:
    /// Holds a reference to `related`, which may be null.
    Occurrence(std::string name, ZORBaseUnknown* related);
    /// A node of a product tree: the component shown, and the parent component
    /// and instance it is shown through (null and 0 for a root). Holds a
    /// reference to both components, so that the occurrence still names its
    /// instance after the editor that made it has let it go. The name is the
    /// instance's ("rim"), or for the root of an editor the path it shows
    /// ("bicycle"); the path element of the node joins them into its path.
    Occurrence(std::string name, Component* component, Component* parent, std::uint64_t instance);
    ~Occurrence() override;
    Occurrence(const Occurrence&) = delete;
    Occurrence& operator=(const Occurrence&) = delete;
    const std::string& Name() const;
    ZORBaseUnknown* Related() const;
    /// The related object when it is a Component, else null.
    Component* RelatedComponent() const;
    Component* Parent() const;
    std::uint64_t InstanceId() const;

    HRESULT GetRelatedObject(ZORBaseUnknown** related) override;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    std::string _name;
    ZORBaseUnknown_var _related;
    Component* _parent; ///< one reference; a raw pointer keeps the class's size its own
    std::uint64_t _instance;
};

} // namespace hostsim
