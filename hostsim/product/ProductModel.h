// The product model: the components of a product structure, the product rules
// of copy, cut and paste, and the editors that show it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Component.h"
#include "ZORCom.h"
#include "ZORProductExport.h"

namespace hostsim {

class NavigationEditor;

/// Owns one reference to each of its components and gives them back when
/// destroyed. A node is addressed by a path of names from its root: the root
/// component's name, then an instance name per level ("bicycle/front-wheel/rim").
/// Components are shared: every instance of the wheel shows the wheel's
/// instances, and a paste into one wheel shows in both.
///
/// Paste and cut are fallible host operations (control::Op::Paste and
/// control::Op::Cut) and all-or-nothing: one that fails changes nothing. Each
/// change that succeeded is told, as the instances it added or removed, to
/// every editor attached to the model and to every observer, so that they
/// follow what changed instead of looking at the whole structure again. Used
/// on the host's user-interface thread only.
///
/// \headerfile ProductModel.h <ZORHostSim/ProductModel.h>
class ZOR_PRODUCT_API ProductModel {
public:
    /// Failure codes of the product rules (an enumeration, so that they need
    /// no storage in the host library).
    enum Rule : HRESULT {
        ReadOnly = static_cast<HRESULT>(0x80070005L), ///< E_ACCESSDENIED
        ContainsItself = static_cast<HRESULT>(0x80040201L),
        NotInProduct = static_cast<HRESULT>(0x80040202L),
        NoSuchInstance = static_cast<HRESULT>(0x80040203L),
        NothingGranted = static_cast<HRESULT>(0x80040204L)
    };
    /// A short text for a result of the rules ("granted", "read-only",
    /// "would contain itself", ...), for people reading an outcome.
    static const char* Explain(HRESULT result);

    /// A node resolved from a path: the component shown, and the parent and
    /// instance it is shown through (null and 0 for a root).
    struct Node {
        Component* component = nullptr; ///< the component shown, or null
        Component* parent = nullptr;    ///< the component that holds the instance
        std::uint64_t instance = 0;     ///< the instance's identifier in `parent`
        /// Whether the path resolved.
        explicit operator bool() const { return component != nullptr; }
    };

    /// One instance to cut: the parent that holds it and its identifier.
    struct InstanceRef {
        Component* parent = nullptr; ///< the component that holds it
        std::uint64_t instance = 0;  ///< its identifier in `parent`
    };

    /// What one change did to one component: the instances it added or
    /// removed, and where they stand among the parent's instances. An
    /// instance names its component, so a node shown through `parent` at
    /// path P gained or lost P/name. A paste adds at the end; a change put
    /// back (Replay) adds where the instances stood before.
    struct Change {
        Component* parent = nullptr;              ///< the component changed
        std::vector<Component::Instance> added;   ///< its new instances
        std::vector<Component::Instance> removed; ///< the instances it lost
        /// The positions of the added instances after the change, ascending.
        std::vector<std::size_t> addedAt;
        /// The positions of the removed instances before the change, ascending.
        std::vector<std::size_t> removedAt;
        /// Whether the added instances are the parent's last ones now.
        bool AddsAtTheEnd() const;
    };

    /// Told every change, after the editors; registered with Observe.
    class Observer {
    public:
        virtual ~Observer() = default;
        /// What one paste, cut or addition did, per component changed.
        virtual void Changed(const std::vector<Change>& changes) = 0;
    };

    ProductModel();
    ~ProductModel();
    ProductModel(const ProductModel&) = delete;
    ProductModel& operator=(const ProductModel&) = delete;

    // ---- building

    /// A new component of that name; null when the name is taken or the
    /// allocator gives nothing.
    Component* AddComponent(const std::string& name);
    /// The component of that name, or null.
    Component* Find(const std::string& name) const;
    /// Every component by name; the model owns them.
    const std::map<std::string, Component*>& Components() const;
    /// Adds an instance of `child` named `name` under `parent`. Refuses an
    /// empty name, one with a '/' or one already used under `parent` (E_FAIL),
    /// a component of another model or of none (NotInProduct) and an instance
    /// that would make a component contain itself (ContainsItself). Building
    /// is not fallible and ignores read-only flags.
    HRESULT AddInstance(Component* parent, const std::string& name, Component* child);
    /// Adds `count` instances of `child` under `parent`, named prefix-1 to
    /// prefix-count, or none when one of these names is taken.
    HRESULT AddInstances(Component* parent, const std::string& prefix, Component* child, int count);
    /// Adds an instance of `child` under `parent` for each name, in order, as
    /// AddInstance does, up to the first refused; the editors are told once.
    HRESULT AddInstances(Component* parent, const std::vector<std::string>& names,
                         Component* child);
    /// Builds a product of `parts` nodes below a new root `rootName`: every
    /// node its own component (named rootName-a\<n\> for assemblies, rootName-p\<n\>
    /// for leaf parts), `fanOut` children per assembly, breadth first. Null when
    /// the name is taken or an allocation fails (then nothing is added).
    Component* Generate(const std::string& rootName, int parts, int fanOut = 10);

    // ---- nodes

    /// The node at `path`, or an empty node when a name does not resolve.
    Node Resolve(const std::string& path) const;

    // ---- the product rules

    /// Whether instances of `components` may be pasted under `target`: S_OK,
    /// or ReadOnly (the target takes no children), ContainsItself (a component
    /// is the target or contains it), NotInProduct (a component, or the target,
    /// of another model or of none, or an empty list).
    HRESULT CheckPaste(const Component* target, const std::vector<Component*>& components) const;
    /// Adds one instance of each component under `target`. The i-th is named
    /// `names[i]` when that is given and free under `target`, else after the
    /// component, with -2, -3, ... when that is taken. Fallible
    /// (control::Op::Paste); all-or-nothing. `change`, when given, receives
    /// what the paste added.
    HRESULT Paste(Component* target, const std::vector<Component*>& components,
                  const std::vector<std::string>& names = {}, Change* change = nullptr);
    /// Whether the instance can be cut: S_OK, or NoSuchInstance (no parent, as
    /// for a root, or the instance is gone), ReadOnly (a read-only parent), or
    /// NotInProduct.
    HRESULT CheckCut(const InstanceRef& instance) const;
    /// Removes exactly these instances from their parents (one named twice is
    /// removed once). The instance goes from its parent component, so every
    /// node shown through that component loses it (both wheels lose the
    /// spoke). Fallible (control::Op::Cut); all-or-nothing. `changes`, when
    /// given, receives what the cut removed, one change per parent.
    HRESULT Cut(const std::vector<InstanceRef>& instances, std::vector<Change>* changes = nullptr);
    /// The instances all components of the model hold together.
    std::size_t InstanceCount() const;

    // ---- taking changes back

    /// Makes the changes again, one after the other, exactly: each one's
    /// removed instances go from its parent and its added ones take their
    /// positions, with their names and identifiers. It costs what the
    /// changes hold and their parents' instances, not the whole model. Not
    /// fallible and without the product rules, as building is: the changes
    /// must be the model's own, made in this order from the state it is in
    /// (a drag's changes after it, or their Reversed after Replay of them).
    /// Each change is told to the editors and the observers.
    void Replay(const std::vector<Change>& changes);
    /// The changes that take `changes` back, the last one first.
    static std::vector<Change> Reversed(const std::vector<Change>& changes);

    // ---- editors

    /// Editors attach and detach themselves; an editor still attached when the
    /// model is destroyed is told to let its nodes go.
    void Attach(NavigationEditor* editor);
    /// Takes `editor` off the editors told of changes.
    void Detach(NavigationEditor* editor);
    /// Refreshes every attached editor.
    void Changed();
    /// Observers are borrowed; one must stop observing before it goes.
    void Observe(Observer* observer);
    /// Stops telling `observer`.
    void StopObserving(Observer* observer);

private:
    /// AddInstance without telling anyone.
    HRESULT Insert(Component* parent, const std::string& name, Component* child);
    /// The positions of the change's removed instances among its parent's,
    /// ascending.
    static std::vector<std::size_t> PlacesOf(const Change& change);
    /// Tells the editors and the observers.
    void Tell(const std::vector<Change>& changes);
    /// Tells the one change, without copying it.
    void TellOne(Change& change);
    std::uint64_t NextInstanceId();
    /// Whether a component of the model has the name of one of `parts`, whose
    /// names all start with `prefix`.
    bool AnyTaken(const std::string& prefix, const std::vector<Component*>& parts) const;

    std::map<std::string, Component*> _components;
    std::vector<NavigationEditor*> _editors;
    std::vector<Observer*> _observers;
    std::uint64_t _lastInstanceId;
    std::size_t _instanceCount;
};

} // namespace hostsim
