// A PLM component of the product structure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"
#include "ZORIPLMComponent.h"

namespace hostsim {

class ProductModel;

/// A component holds named instances of other components, in the order they
/// were added; each instance holds a reference to its component. A component
/// made by a ProductModel belongs to it (Model() answers it) until the model
/// is destroyed; one made on its own belongs to none, and the document-level
/// approval answers for it from its script.
class ZOR_HOST_API Component : public ZORIPLMComponent {
public:
    /// One use of a component inside another. The identifier is unique in the
    /// model and never reused, so an occurrence still names its instance after
    /// the structure around it changed.
    struct Instance {
        std::string name;
        ZORBaseUnknown_var component; ///< a Component
        std::uint64_t id = 0;
        Component* Child() const
        {
            return static_cast<Component*>(static_cast<ZORBaseUnknown*>(component));
        }
    };

    explicit Component(std::string name);
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    const std::string& Name() const;

    const std::vector<Instance>& Instances() const;
    /// The instance of that name, or null.
    const Instance* FindInstance(const std::string& name) const;
    /// The instance with that identifier, or null.
    const Instance* FindInstance(std::uint64_t id) const;

    /// A read-only component takes no new instances and gives none up.
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool AcceptsChildren() const;
    /// True when `other` is an instance of this component, directly or further down.
    bool Contains(const Component* other) const;
    /// How many instances of this component its model's components hold.
    std::size_t Uses() const;

    /// The model the component belongs to, or null.
    ProductModel* Model() const;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    friend class ProductModel;
    struct Index;

    void Append(Instance instance);
    /// Puts `instances` at the positions `at` (ascending) of the instances
    /// they join, keeping the others' order.
    void Insert(const std::vector<Instance>& instances, const std::vector<std::size_t>& at);
    /// Removes the instances with these identifiers, keeping the others' order.
    void Remove(const std::unordered_set<std::uint64_t>& ids);
    /// Lets every instance go.
    void Empty();

    std::string _name;
    std::vector<Instance> _instances;
    /// Positions by name and by identifier, made once the instances are too
    /// many to search one by one.
    std::unique_ptr<Index> _index;
    ProductModel* _model;
    // Side by side in one word: a component is made per part of a product.
    std::uint32_t _uses;
    bool _readOnly;
};

} // namespace hostsim
