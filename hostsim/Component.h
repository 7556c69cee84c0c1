// A PLM component of the product structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
    /// How many nodes a node showing this component has, itself included.
    std::size_t Nodes() const;
    /// Whether Nodes() is exact: false for good once the nodes under it,
    /// through shared components, were more than a count holds.
    bool NodesExact() const;
    /// How many levels there are below a node showing this component.
    std::size_t Height() const;
    /// The components that hold an instance of this one, each once.
    std::vector<const Component*> Holders() const;
    /// The component holding the one instance of this one, or null when
    /// there are none or several.
    const Component* SoleHolder() const;

    /// The model the component belongs to, or null.
    ProductModel* Model() const;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    friend class ProductModel;
    struct Index;
    /// A component holding instances of this one, and how many.
    struct Holder {
        Component* component = nullptr;
        std::uint32_t count = 0;
    };

    void Append(Instance instance);
    /// Puts `instances` at the positions `at` (ascending) of the instances
    /// they join, keeping the others' order.
    void Insert(const std::vector<Instance>& instances, const std::vector<std::size_t>& at);
    /// Removes the instances at these positions (ascending, each once),
    /// keeping the others' order.
    void Remove(const std::vector<std::size_t>& at);
    /// Lets every instance go, without telling the holders: the model
    /// empties all of its components together.
    void Empty();
    /// Counts one more (or one fewer) instance of this component in `holder`.
    void Hold(Component* holder, bool more);
    /// Adds `nodes` to the nodes of this component and of every one above
    /// it; inexact ones make those inexact too.
    void Spread(std::ptrdiff_t nodes, bool exact);
    /// Raises the height of this component and those above it to `height`.
    void Heighten(std::size_t height);
    /// Takes the height again from the instances, and the same above it
    /// while it changes.
    void Reheight();
    /// Calls `visit` with each holder.
    template <class Visit>
    void EachHolder(Visit visit) const;

    std::string _name;
    std::vector<Instance> _instances;
    /// Positions by name and by identifier, made once the instances are too
    /// many to search one by one.
    std::unique_ptr<Index> _index;
    ProductModel* _model;
    // Kept through every change, so that nobody walks the product to count.
    std::size_t _nodes;
    Holder _holder; ///< the first holder: nearly always the only one
    std::unique_ptr<std::vector<Holder>> _otherHolders;
    std::uint32_t _height;
    // Side by side in one word: a component is made per part of a product.
    std::uint32_t _uses;
    bool _readOnly;
    bool _nodesExact;
};

} // namespace hostsim
