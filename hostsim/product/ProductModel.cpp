/*
 * Keeps the components of one product and changes which instances they hold, telling the attached
 * editors and observers of each change. A paste or cut first checks its rules, then asks whether
 * it should fail, and touches the instance lists only after that, so a refusal leaves everything
 * as it was. What was done is recorded as a Change with instances and positions; Reversed turns
 * such records round and Replay applies them again. Paths are resolved by walking names down from
 * a root component. The running instance count and the identifier counter are shared by all the
 * operations that add instances, so a new one must keep both.
 */
#include "ProductModel.h"

#include <algorithm>
#include <unordered_map>

#include "Component.h"
#include "NavigationEditor.h"
#include "control/Faults.h"

namespace hostsim {

// Any other success code also reads as granted; any other failure, such as the E_FAIL of a taken
// instance name, reads as "failed".
const char* ProductModel::Explain(HRESULT result)
{
    switch (result) {
    case S_OK: return "granted";
    case ReadOnly: return "read-only";
    case ContainsItself: return "would contain itself";
    case NotInProduct: return "not in this product";
    case NoSuchInstance: return "no such instance";
    case NothingGranted: return "nothing granted";
    default: return SUCCEEDED(result) ? "granted" : "failed";
    }
}

ProductModel::ProductModel() : _lastInstanceId(0), _instanceCount(0) {}

ProductModel::~ProductModel()
{
    // Walks a copy, because an editor that detaches takes itself off _editors, which would
    // invalidate a loop over the list itself.
    for (NavigationEditor* editor : std::vector<NavigationEditor*>(_editors))
        editor->Detach();
    // A component may outlive the model (the clipboard or a drag source may
    // hold it): it then belongs to none. Its instances are let go first, so
    // that the components release one another whatever the order.
    for (const auto& entry : _components)
        entry.second->_model = nullptr;
    for (const auto& entry : _components)
        entry.second->Empty();
    // The model's own references go last: until here they kept each component alive while the
    // others let go of it.
    for (const auto& entry : _components)
        entry.second->Release();
}

// The reference that comes with the new component stays with the model until its destructor; the
// caller gets a borrowed pointer.
Component* ProductModel::AddComponent(const std::string& name)
{
    if (_components.count(name))
        return nullptr;
    Component* component = new Component(name);
    if (!component)
        return nullptr;
    component->_model = this;
    _components[name] = component;
    return component;
}

Component* ProductModel::Find(const std::string& name) const
{
    auto found = _components.find(name);
    return found == _components.end() ? nullptr : found->second;
}

const std::map<std::string, Component*>& ProductModel::Components() const
{
    return _components;
}

HRESULT ProductModel::AddInstance(Component* parent, const std::string& name, Component* child)
{
    return AddInstances(parent, {name}, child);
}

// Prefix "spoke" with count 3 gives spoke-1 to spoke-3. All names are looked up before the first
// is added, so a taken one refuses the whole call. A null parent passes this check and is refused
// by Insert; a count below 1 adds nothing and returns S_OK.
HRESULT ProductModel::AddInstances(Component* parent, const std::string& prefix, Component* child,
                                   int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + "-" + std::to_string(i));
    for (const std::string& name : names)
        if (parent && parent->FindInstance(name))
            return E_FAIL;
    return AddInstances(parent, names, child);
}

// Stops at the first refusal but keeps what was added before it. With the names "a", "b/c", "d",
// the first is added, the second gives E_FAIL and the third is not tried; the editors are still
// told of "a".
HRESULT ProductModel::AddInstances(Component* parent, const std::vector<std::string>& names,
                                   Component* child)
{
    HRESULT rc = S_OK;
    std::size_t before = parent ? parent->_instances.size() : 0;
    for (std::size_t i = 0; i < names.size() && SUCCEEDED(rc); ++i)
        rc = Insert(parent, names[i], child);
    // Insert appends, so everything from the old size onward is new, and the positions follow
    // directly from it.
    if (parent && parent->_instances.size() > before) {
        Change change;
        change.parent = parent;
        change.added.assign(parent->_instances.begin() + static_cast<std::ptrdiff_t>(before),
                            parent->_instances.end());
        for (std::size_t at = before; at < parent->_instances.size(); ++at)
            change.addedAt.push_back(at);
        TellOne(change);
    }
    return rc;
}

// Ownership by this model is checked first, then the name, then the cycle. A '/' is refused
// because Resolve splits paths on it; a cycle would leave the structure without an end for
// anything that walks down it.
HRESULT ProductModel::Insert(Component* parent, const std::string& name, Component* child)
{
    if (!parent || !child || parent->_model != this || child->_model != this)
        return NotInProduct;
    if (name.empty() || name.find('/') != std::string::npos || parent->FindInstance(name))
        return E_FAIL;
    if (child == parent || child->Contains(parent))
        return ContainsItself;
    parent->Append({name, ZORBaseUnknown_var(child), NextInstanceId()});
    ++_instanceCount;
    return S_OK;
}

Component* ProductModel::Generate(const std::string& rootName, int parts, int fanOut)
{
    if (_components.count(rootName) || parts < 0 || fanOut < 1)
        return nullptr;
    // Breadth first: every new node goes under the oldest node that still has
    // room, so the tree fills level by level. A node is an assembly once it
    // has a child; the names are given when the shape is known.
    std::vector<Component*> made;
    // The index in `made` of each node's parent; the root's -1 is not read, as the later loops
    // start at 1.
    std::vector<int> parentOf;
    Component* root = new Component(rootName);
    if (!root)
        return nullptr;
    made.push_back(root);
    parentOf.push_back(-1);
    for (int i = 1; i <= parts; ++i) {
        Component* part = new Component(std::string());
        if (!part) {
            // Nothing is registered in the model yet, so releasing what was made undoes all of it.
            for (Component* component : made)
                component->Release();
            return nullptr;
        }
        made.push_back(part);
        parentOf.push_back((i - 1) / fanOut);
    }
    // With 3 parts and a fan-out of 2, nodes 1 and 2 go under the root and node 3 under node 1.
    // Only node 1 has a child, so the names end in -a1, -p1 and -p2.
    std::vector<bool> assembly(made.size(), false);
    for (std::size_t i = 1; i < made.size(); ++i)
        assembly[parentOf[i]] = true;
    int assemblies = 0;
    int leaves = 0;
    for (std::size_t i = 1; i < made.size(); ++i)
        made[i]->_name = rootName + (assembly[i] ? "-a" + std::to_string(++assemblies)
                                                 : "-p" + std::to_string(++leaves));
    // The last check that can refuse; from here on the model changes and nothing returns early.
    if (AnyTaken(rootName + "-", {made.begin() + 1, made.end()})) {
        for (Component* component : made)
            component->Release();
        return nullptr;
    }
    for (Component* component : made) {
        component->_model = this;
        _components.emplace(component->_name, component);
    }
    for (int i = 1; i < static_cast<int>(made.size()); ++i) {
        // The i-th node is its parent's nth child; a parent takes its
        // children one after the other, so its first reserves room for all.
        const int nth = (i - 1) % fanOut;
        Component* parent = made[parentOf[i]];
        // With 12 parts and a fan-out of 10, the root reserves 10 places at node 1, and node 1
        // reserves the remaining 2 at node 11.
        if (nth == 0)
            parent->_instances.reserve(std::min(fanOut, static_cast<int>(made.size()) - i));
        parent->Append(
            {"n" + std::to_string(nth + 1), ZORBaseUnknown_var(made[i]), NextInstanceId()});
        ++_instanceCount;
    }
    // Only an editor that shows nothing yet can be waiting for a new root.
    for (NavigationEditor* editor : _editors)
        if (editor->RowCount() == 0)
            editor->Refresh();
    return root;
}

// The map is sorted, so names with the prefix stand together from lower_bound on. For "bike-"
// among "bike" and "bikes" it finds "bikes", which lacks the prefix, and no part needs a lookup.
bool ProductModel::AnyTaken(const std::string& prefix, const std::vector<Component*>& parts) const
{
    // Every name starts with the prefix, so none is taken when no component's
    // name does; otherwise each is looked up.
    auto from = _components.lower_bound(prefix);
    if (from == _components.end() || from->first.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::any_of(parts.begin(), parts.end(), [&](const Component* component) {
        return _components.count(component->_name) != 0;
    });
}

// For "bicycle/front-wheel/rim" the root is looked up among the components and the other two names
// among the instances of the component reached so far. One unknown name gives an empty node, not
// the part that did resolve.
ProductModel::Node ProductModel::Resolve(const std::string& path) const
{
    Node node;
    std::size_t end = path.find('/');
    Component* component = Find(path.substr(0, end));
    if (!component)
        return node;
    node.component = component;
    while (end != std::string::npos) {
        std::size_t begin = end + 1;
        end = path.find('/', begin);
        const Component::Instance* instance =
            node.component->FindInstance(path.substr(begin, end - begin));
        if (!instance)
            return Node();
        // Must come before the component is replaced: the one reached so far becomes the parent.
        node.parent = node.component;
        node.instance = instance->id;
        node.component = instance->Child();
    }
    return node;
}

// The order decides which code is reported when several rules are broken: belonging to the model
// first, then read-only, then containment. A null entry in the list counts as not in the product.
HRESULT ProductModel::CheckPaste(const Component* target,
                                 const std::vector<Component*>& components) const
{
    if (!target || target->_model != this || components.empty())
        return NotInProduct;
    for (const Component* component : components)
        if (!component || component->_model != this)
            return NotInProduct;
    if (!target->AcceptsChildren())
        return ReadOnly;
    for (const Component* component : components)
        if (component == target || component->Contains(target))
            return ContainsItself;
    return S_OK;
}

namespace {

/// Gives the instances of one paste names that are free under the target and
/// among one another: the name wished for when it is free, else the
/// component's name, else that name with the lowest free suffix -2, -3, ...
/// The names given are looked up in an open-addressed table of their
/// positions, which takes no allocation per name.
class Namer {
public:
    /// For `count` names under `parent`.
    Namer(const Component* parent, std::size_t count) : _parent(parent)
    {
        // A power of two, so that a mask can stand in for the remainder, and at least twice the
        // names, so that a free place always ends the search in Take. 20 names get 64 places.
        std::size_t places = 16;
        while (places < 2 * count)
            places *= 2;
        _places.assign(places, 0);
        _names.reserve(count);
    }

    /// Gives the next instance its name.
    void Name(const std::string& wished, const std::string& base)
    {
        // Three wheels pasted without wished names under a target that already has "wheel" become
        // wheel-2, wheel-3 and wheel-4.
        if ((!wished.empty() && Take(wished)) || Take(base))
            return;
        // Suffixes already tried for this base in this paste are not tried again.
        int& n = _nextSuffix.emplace(base, 2).first->second;
        while (!Take(base + "-" + std::to_string(n++))) {
        }
    }

    /// The names given, in order; the namer gives no more.
    std::vector<std::string> Names() { return std::move(_names); }

private:
    // Claims the name if neither the parent nor an earlier name of this paste has it. The parent
    // alone is not enough, since nothing is appended until all names are given.
    bool Take(const std::string& name)
    {
        if (_parent->FindInstance(name))
            return false;
        const std::size_t mask = _places.size() - 1;
        std::size_t at = std::hash<std::string>()(name) & mask;
        for (; _places[at]; at = (at + 1) & mask)
            if (_names[_places[at] - 1] == name)
                return false;
        _names.push_back(name);
        // The size after the push is the position plus one, which keeps 0 free to mean an empty
        // place.
        _places[at] = _names.size();
        return true;
    }

    const Component* _parent;
    std::vector<std::string> _names;
    std::vector<std::size_t> _places; ///< a name's position plus one; 0 for a free place
    std::unordered_map<std::string, int> _nextSuffix;
};

} // namespace

HRESULT ProductModel::Paste(Component* target, const std::vector<Component*>& components,
                            const std::vector<std::string>& names, Change* change)
{
    HRESULT rc = CheckPaste(target, components);
    if (FAILED(rc))
        return rc;
    // Asked only when the rules allow the paste and before anything is touched, so a failure here
    // needs no undoing.
    if (control::ShouldFail(control::Op::Paste))
        return E_FAIL;
    Namer namer(target, components.size());
    const std::string none;
    // `names` may be shorter than `components`; the rest are named after their component.
    for (std::size_t i = 0; i < components.size(); ++i)
        namer.Name(i < names.size() ? names[i] : none, components[i]->Name());
    std::vector<std::string> given = namer.Names();
    Change made;
    made.parent = target;
    made.added.reserve(components.size());
    for (std::size_t i = 0; i < components.size(); ++i)
        made.added.push_back(
            {std::move(given[i]), ZORBaseUnknown_var(components[i]), NextInstanceId()});
    made.addedAt.reserve(made.added.size());
    std::vector<Component::Instance>& held = target->_instances;
    // Grows at least twofold, since reserving just the size needed could move the whole list at
    // every small paste. A full list of 8 that gains 1 reserves 16.
    if (held.size() + made.added.size() > held.capacity())
        held.reserve(std::max(held.size() + made.added.size(), 2 * held.capacity()));
    for (const Component::Instance& instance : made.added) {
        // The size before the append is the position the instance is about to take.
        made.addedAt.push_back(held.size());
        target->Append(instance);
    }
    _instanceCount += made.added.size();
    // TellOne gives the change back intact, so it can still be moved to the caller afterwards.
    TellOne(made);
    if (change)
        *change = std::move(made);
    return S_OK;
}

// The parent pointer must be null or a live component, as its model is read. A missing instance is
// reported before a read-only parent.
HRESULT ProductModel::CheckCut(const InstanceRef& instance) const
{
    if (!instance.parent)
        return NoSuchInstance;
    if (instance.parent->_model != this)
        return NotInProduct;
    if (!instance.parent->FindInstance(instance.instance))
        return NoSuchInstance;
    if (instance.parent->ReadOnly())
        return ReadOnly;
    return S_OK;
}

HRESULT ProductModel::Cut(const std::vector<InstanceRef>& instances, std::vector<Change>* changes)
{
    if (instances.empty())
        return NoSuchInstance;
    // Every instance is checked before the first is removed, which is what makes the cut
    // all-or-nothing.
    for (const InstanceRef& instance : instances) {
        HRESULT rc = CheckCut(instance);
        if (FAILED(rc))
            return rc;
    }
    if (control::ShouldFail(control::Op::Cut))
        return E_FAIL;
    // Each instance's place from its parent's index; one pass over each
    // parent's instances, whatever the number cut from it.
    std::vector<Change> made;
    std::unordered_map<Component*, std::size_t> changeOf;
    for (const InstanceRef& instance : instances) {
        // The map holds each parent's index in `made`; the size passed is the index the new change
        // gets if the parent is seen for the first time.
        auto [entry, added] = changeOf.try_emplace(instance.parent, made.size());
        if (added) {
            made.emplace_back();
            made.back().parent = instance.parent;
        }
        const std::vector<Component::Instance>& held = instance.parent->_instances;
        // FindInstance points into the parent's own list, so the difference is the position. All
        // are taken before any removal, which would shift them.
        made[entry->second].removedAt.push_back(static_cast<std::size_t>(
            instance.parent->FindInstance(instance.instance) - held.data()));
    }
    for (Change& change : made) {
        std::vector<std::size_t>& at = change.removedAt;
        // Cutting d, b and b again from a, b, c, d gives 3, 1, 1, which becomes 1, 3: ascending,
        // and with the repeated one counted once.
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        change.removed.reserve(at.size());
        // Copied before Remove drops them, so that the change can still name them and Replay can
        // put them back.
        for (std::size_t position : at)
            change.removed.push_back(change.parent->_instances[position]);
        change.parent->Remove(at);
        _instanceCount -= change.removed.size();
    }
    Tell(made);
    if (changes)
        *changes = std::move(made);
    return S_OK;
}

// The positions ascend without repeats, so the first plus the count equals the size only for an
// unbroken run to the end. With 5 instances now, 3 and 4 give 3 + 2 = 5, while 1 and 4 give 3. It
// reads the parent's present size, so the answer holds only until the parent changes again.
bool ProductModel::Change::AddsAtTheEnd() const
{
    return addedAt.empty() || addedAt.front() + added.size() == parent->Instances().size();
}

void ProductModel::Replay(const std::vector<Change>& changes)
{
    for (const Change& change : changes) {
        // Removal goes first, because the added positions count places after the whole change.
        if (!change.removed.empty())
            change.parent->Remove(PlacesOf(change));
        if (!change.added.empty())
            change.parent->Insert(change.added, change.addedAt);
        _instanceCount += change.added.size();
        _instanceCount -= change.removed.size();
        // Told before the next change is made, so that listeners see the parent as this change
        // left it.
        Tell({change});
    }
}

std::vector<std::size_t> ProductModel::PlacesOf(const Change& change)
{
    // The change's own positions when they still name its instances; else
    // each is looked up.
    const std::vector<Component::Instance>& held = change.parent->_instances;
    // Positions are trusted only if there is one per instance and each identifier still matches; a
    // single mismatch sends all of them to the lookup.
    bool told = change.removedAt.size() == change.removed.size();
    for (std::size_t i = 0; told && i < change.removed.size(); ++i)
        told = change.removedAt[i] < held.size() &&
               held[change.removedAt[i]].id == change.removed[i].id;
    if (told)
        return change.removedAt;
    std::vector<std::size_t> at;
    for (const Component::Instance& instance : change.removed)
        if (const Component::Instance* found = change.parent->FindInstance(instance.id))
            at.push_back(static_cast<std::size_t>(found - held.data()));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

// Added and removed trade places along with their positions: a cut at 1 and 3 becomes an addition
// at 1 and 3. The order is turned round because later positions rest on earlier changes; after a
// cut and a paste, the pasted instances go first, then the cut ones return.
std::vector<ProductModel::Change> ProductModel::Reversed(const std::vector<Change>& changes)
{
    std::vector<Change> back;
    back.reserve(changes.size());
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        Change undo;
        undo.parent = change->parent;
        undo.added = change->removed;
        undo.addedAt = change->removedAt;
        undo.removed = change->added;
        undo.removedAt = change->addedAt;
        back.push_back(std::move(undo));
    }
    return back;
}

// Null and an editor already attached are ignored, so each editor is told once per change.
void ProductModel::Attach(NavigationEditor* editor)
{
    if (editor && std::find(_editors.begin(), _editors.end(), editor) == _editors.end())
        _editors.push_back(editor);
}

void ProductModel::Detach(NavigationEditor* editor)
{
    _editors.erase(std::remove(_editors.begin(), _editors.end(), editor), _editors.end());
}

void ProductModel::Changed()
{
    for (NavigationEditor* editor : _editors)
        editor->Refresh();
}

// Both loops walk the live lists, so neither callback may attach, detach, observe or stop
// observing on this model.
void ProductModel::Tell(const std::vector<Change>& changes)
{
    for (NavigationEditor* editor : _editors)
        editor->Apply(changes);
    for (Observer* observer : _observers)
        observer->Changed(changes);
}

void ProductModel::TellOne(Change& change)
{
    // Lent to the list told and taken back: copying it would copy every
    // instance it holds.
    std::vector<Change> told(1);
    // While the listeners run, the caller's change is empty; the second swap restores it.
    std::swap(told.front(), change);
    Tell(told);
    std::swap(told.front(), change);
}

void ProductModel::Observe(Observer* observer)
{
    if (observer && std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void ProductModel::StopObserving(Observer* observer)
{
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

// A running total kept by each operation that adds or removes instances, so reading it walks no
// components.
std::size_t ProductModel::InstanceCount() const
{
    return _instanceCount;
}

// Counts up before returning, so the first identifier is 1 and 0 stays free for a root, which is
// shown through no instance. One counter serves all parents; Replay draws none and restores the
// old identifiers.
std::uint64_t ProductModel::NextInstanceId()
{
    return ++_lastInstanceId;
}

} // namespace hostsim
