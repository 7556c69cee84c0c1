// The product side of the stand-in: components, occurrences, path elements,
// selections, editors, windows and the layout.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <unordered_set>

#include "Component.h"
#include "Dialog.h"
#include "Editor.h"
#include "Layout.h"
#include "Object.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "SelectionSet.h"
#include "Window.h"
#include "ZORIPLMComponent.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "internal/LiveRegistry.h"
#include "internal/MetaObject.h"
#include "internal/Windows.h"

using hostsim::control::Op;
using hostsim::control::RecordCall;
using hostsim::control::ShouldFail;

namespace hostsim {

Object::Object(std::string name) : _name(std::move(name)) {}
const std::string& Object::Name() const
{
    return _name;
}

// Below this many instances a search one by one is as quick as an index and
// costs no memory, which matters for the many leaves and small assemblies.
static const std::size_t IndexedFrom = 16;

/// Positions of the instances by name and by identifier, each table open-
/// addressed in one array at most half full: no entry is allocated on its
/// own, and the instances themselves hold the keys.
struct Component::Index {
    std::vector<std::uint32_t> byName; ///< a position plus one; 0 for a free place
    std::vector<std::uint32_t> byId;

    explicit Index(const std::vector<Instance>& instances) { Rebuild(instances); }

    /// Takes in the last of `instances`.
    void AddLast(const std::vector<Instance>& instances)
    {
        if (2 * instances.size() > byName.size()) {
            Rebuild(instances);
            return;
        }
        Put(instances, instances.size() - 1);
    }

    // A drag asks for its instances in their order: the one after the last
    // found is tried first, which reads the instances one after the other
    // instead of the tables at random.
    const Instance* Find(const std::vector<Instance>& instances, const std::string& name) const
    {
        if (nextByName < instances.size() && instances[nextByName].name == name)
            return &instances[nextByName++];
        for (std::size_t at = Place(NameHash(name));; at = Next(at)) {
            if (!byName[at])
                return nullptr;
            const std::size_t position = byName[at] - 1;
            if (instances[position].name == name) {
                nextByName = position + 1;
                return &instances[position];
            }
        }
    }

    const Instance* Find(const std::vector<Instance>& instances, std::uint64_t id) const
    {
        if (nextById < instances.size() && instances[nextById].id == id)
            return &instances[nextById++];
        for (std::size_t at = Place(IdHash(id));; at = Next(at)) {
            if (!byId[at])
                return nullptr;
            const std::size_t position = byId[at] - 1;
            if (instances[position].id == id) {
                nextById = position + 1;
                return &instances[position];
            }
        }
    }

private:
    // Where the next search by name, and by identifier, looks first.
    mutable std::size_t nextByName = 0;
    mutable std::size_t nextById = 0;

    static std::size_t NameHash(const std::string& name) { return std::hash<std::string>()(name); }
    static std::size_t IdHash(std::uint64_t id)
    {
        return static_cast<std::size_t>(id * 0x9E3779B97F4A7C15ULL >> 32);
    }
    std::size_t Place(std::size_t hash) const { return hash & (byName.size() - 1); }
    std::size_t Next(std::size_t at) const { return (at + 1) & (byName.size() - 1); }

    void Rebuild(const std::vector<Instance>& instances)
    {
        std::size_t size = 16;
        while (size < 4 * instances.size())
            size *= 2;
        byName.assign(size, 0);
        byId.assign(size, 0);
        for (std::size_t i = 0; i < instances.size(); ++i)
            Put(instances, i);
    }

    void Put(const std::vector<Instance>& instances, std::size_t position)
    {
        const auto entry = static_cast<std::uint32_t>(position + 1);
        std::size_t at = Place(NameHash(instances[position].name));
        while (byName[at])
            at = Next(at);
        byName[at] = entry;
        at = Place(IdHash(instances[position].id));
        while (byId[at])
            at = Next(at);
        byId[at] = entry;
    }
};

Component::Component(std::string name)
    : _name(std::move(name)),
      _model(nullptr),
      _nodes(1),
      _height(0),
      _uses(0),
      _readOnly(false),
      _nodesExact(true)
{
}
Component::~Component() = default;
const std::string& Component::Name() const
{
    return _name;
}
const std::vector<Component::Instance>& Component::Instances() const
{
    return _instances;
}

const Component::Instance* Component::FindInstance(const std::string& name) const
{
    if (_index)
        return _index->Find(_instances, name);
    for (const Instance& instance : _instances)
        if (instance.name == name)
            return &instance;
    return nullptr;
}

const Component::Instance* Component::FindInstance(std::uint64_t id) const
{
    if (_index)
        return _index->Find(_instances, id);
    for (const Instance& instance : _instances)
        if (instance.id == id)
            return &instance;
    return nullptr;
}

namespace {

/// Adds `delta` to `count`; false when the sum leaves the range of a count.
bool AddTo(std::size_t& count, std::ptrdiff_t delta)
{
    const std::size_t size =
        delta < 0 ? 0 - static_cast<std::size_t>(delta) : static_cast<std::size_t>(delta);
    const bool fits = delta < 0 ? size <= count : count <= SIZE_MAX - size;
    count += static_cast<std::size_t>(delta);
    return fits;
}

/// Adds `count` to `nodes`, or takes it away; false when out of range.
bool AddTo(std::ptrdiff_t& nodes, std::size_t count, bool away = false)
{
    const bool fits = count <= static_cast<std::size_t>(PTRDIFF_MAX) &&
                      (away ? nodes >= PTRDIFF_MIN + static_cast<std::ptrdiff_t>(count)
                            : nodes <= PTRDIFF_MAX - static_cast<std::ptrdiff_t>(count));
    if (fits)
        nodes += away ? -static_cast<std::ptrdiff_t>(count) : static_cast<std::ptrdiff_t>(count);
    return fits;
}

/// Multiplies `nodes` by `by`; false when the product leaves its range.
bool Multiply(std::ptrdiff_t& nodes, std::uint32_t by)
{
    const auto factor = static_cast<std::ptrdiff_t>(by);
    const bool fits =
        nodes == 0 || (nodes > 0 ? nodes <= PTRDIFF_MAX / factor : nodes >= PTRDIFF_MIN / factor);
    nodes = fits ? nodes * factor : 0;
    return fits;
}

} // namespace

void Component::Append(Instance instance)
{
    Component* child = instance.Child();
    ++child->_uses;
    child->Hold(this, true);
    _instances.push_back(std::move(instance));
    if (_index)
        _index->AddLast(_instances);
    else if (_instances.size() >= IndexedFrom)
        _index = std::make_unique<Index>(_instances);
    Spread(static_cast<std::ptrdiff_t>(child->_nodes), child->_nodesExact);
    Heighten(child->_height + std::size_t{1});
}

void Component::Insert(const std::vector<Instance>& instances, const std::vector<std::size_t>& at)
{
    std::vector<Instance> joined;
    joined.reserve(_instances.size() + instances.size());
    auto kept = _instances.begin();
    std::ptrdiff_t nodes = 0;
    bool exact = true;
    std::size_t height = 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        while (joined.size() < at[i] && kept != _instances.end())
            joined.push_back(std::move(*kept++));
        Component* child = instances[i].Child();
        ++child->_uses;
        child->Hold(this, true);
        exact = AddTo(nodes, child->_nodes) && exact && child->_nodesExact;
        height = std::max<std::size_t>(height, child->_height + std::size_t{1});
        joined.push_back(instances[i]);
    }
    std::move(kept, _instances.end(), std::back_inserter(joined));
    _instances.swap(joined);
    _index.reset();
    if (_instances.size() >= IndexedFrom)
        _index = std::make_unique<Index>(_instances);
    Spread(nodes, exact);
    Heighten(height);
}

void Component::Remove(const std::vector<std::size_t>& at)
{
    std::ptrdiff_t nodes = 0;
    bool exact = true;
    for (std::size_t position : at) {
        Component* child = _instances[position].Child();
        --child->_uses;
        child->Hold(this, false);
        exact = AddTo(nodes, child->_nodes, true) && exact && child->_nodesExact;
    }
    // One pass: each kept instance moves down over those removed before it.
    std::size_t kept = at.empty() ? _instances.size() : at.front();
    for (std::size_t i = 0; i < at.size(); ++i) {
        const std::size_t end = i + 1 < at.size() ? at[i + 1] : _instances.size();
        for (std::size_t from = at[i] + 1; from < end; ++from)
            _instances[kept++] = std::move(_instances[from]);
    }
    _instances.erase(_instances.begin() + static_cast<std::ptrdiff_t>(kept), _instances.end());
    _index.reset();
    if (_instances.size() >= IndexedFrom)
        _index = std::make_unique<Index>(_instances);
    Spread(nodes, exact);
    Reheight();
}

void Component::Empty()
{
    for (const Instance& instance : _instances) {
        --instance.Child()->_uses;
        instance.Child()->Hold(this, false);
    }
    _index.reset();
    _instances.clear();
    _nodes = 1;
    _nodesExact = true;
    _height = 0;
}

void Component::Hold(Component* holder, bool more)
{
    auto other = _otherHolders
                     ? std::find_if(_otherHolders->begin(), _otherHolders->end(),
                                    [holder](const Holder& use) { return use.component == holder; })
                     : std::vector<Holder>::iterator();
    const bool inOthers = _otherHolders && other != _otherHolders->end();
    Holder* use = _holder.component == holder ? &_holder : inOthers ? &*other : nullptr;
    if (!use) {
        if (!more)
            return;
        if (!_holder.component) {
            _holder = {holder, 1};
            return;
        }
        if (!_otherHolders)
            _otherHolders = std::make_unique<std::vector<Holder>>();
        _otherHolders->push_back({holder, 1});
        return;
    }
    if (more) {
        ++use->count;
        return;
    }
    if (--use->count > 0)
        return;
    if (use != &_holder) {
        _otherHolders->erase(other);
    } else if (_otherHolders) {
        _holder = _otherHolders->back();
        _otherHolders->pop_back();
    } else {
        _holder = Holder();
    }
    if (_otherHolders && _otherHolders->empty())
        _otherHolders.reset();
}

template <class Visit>
void Component::EachHolder(Visit visit) const
{
    if (_holder.component)
        visit(_holder);
    if (_otherHolders)
        for (const Holder& holder : *_otherHolders)
            visit(holder);
}

void Component::Spread(std::ptrdiff_t nodes, bool exact)
{
    // Up the first holder of each component; the others wait in `pending`,
    // each with the nodes it gains through all of its instances. A count
    // out of range leaves it, and every count above it, inexact for good.
    std::vector<std::tuple<Component*, std::ptrdiff_t, bool>> pending;
    for (Component* at = this; at && (nodes != 0 || !exact);) {
        exact = AddTo(at->_nodes, nodes) && exact && at->_nodesExact;
        at->_nodesExact = exact;
        if (at->_otherHolders)
            for (const Holder& holder : *at->_otherHolders) {
                std::ptrdiff_t through = nodes;
                const bool fits = Multiply(through, holder.count);
                pending.emplace_back(holder.component, through, exact && fits);
            }
        if (at->_holder.component) {
            exact = Multiply(nodes, at->_holder.count) && exact;
            at = at->_holder.component;
        } else if (!pending.empty()) {
            std::tie(at, nodes, exact) = pending.back();
            pending.pop_back();
        } else {
            at = nullptr;
        }
    }
}

void Component::Heighten(std::size_t height)
{
    // A holder is one level higher than what it holds; the climb stops where
    // a component is as high already.
    std::vector<std::pair<Component*, std::size_t>> pending;
    for (Component* at = this; at;) {
        if (height > at->_height) {
            at->_height = static_cast<std::uint32_t>(height);
            if (at->_otherHolders)
                for (const Holder& holder : *at->_otherHolders)
                    pending.emplace_back(holder.component, height + 1);
            if (at->_holder.component) {
                at = at->_holder.component;
                ++height;
                continue;
            }
        }
        at = nullptr;
        if (!pending.empty()) {
            std::tie(at, height) = pending.back();
            pending.pop_back();
        }
    }
}

void Component::Reheight()
{
    // Only a component whose height changed makes its holders look again.
    std::vector<Component*> pending{this};
    while (!pending.empty()) {
        Component* at = pending.back();
        pending.pop_back();
        std::uint32_t height = 0;
        for (const Instance& instance : at->_instances)
            height = std::max<std::uint32_t>(height, instance.Child()->_height + 1U);
        if (height == at->_height)
            continue;
        at->_height = height;
        at->EachHolder([&pending](const Holder& holder) { pending.push_back(holder.component); });
    }
}

std::size_t Component::Uses() const
{
    return _uses;
}
std::size_t Component::Nodes() const
{
    return _nodes;
}
bool Component::NodesExact() const
{
    return _nodesExact;
}
std::size_t Component::Height() const
{
    return _height;
}
const Component* Component::SoleHolder() const
{
    return _uses == 1 ? _holder.component : nullptr;
}
std::vector<const Component*> Component::Holders() const
{
    std::vector<const Component*> holders;
    EachHolder([&holders](const Holder& holder) { holders.push_back(holder.component); });
    return holders;
}

bool Component::ReadOnly() const
{
    return _readOnly;
}
void Component::SetReadOnly(bool readOnly)
{
    _readOnly = readOnly;
}
bool Component::AcceptsChildren() const
{
    // Only an answer for callers to act on; Append does not consult it.
    return !_readOnly;
}

bool Component::Contains(const Component* other) const
{
    // Nothing is inside a component without instances, and only a component
    // used somewhere can be inside another: either answers at once, which keeps
    // building a long chain linear from either end.
    if (_instances.empty() || !other || other->_uses == 0)
        return false;
    // Depth first, each component once: shared components would otherwise be
    // walked once per use.
    std::vector<const Component*> pending{this};
    std::unordered_set<const Component*> seen;
    while (!pending.empty()) {
        // Taking from the end makes it depth first without recursion, so a deep chain cannot
        // exhaust the call stack.
        const Component* component = pending.back();
        pending.pop_back();
        for (const Instance& instance : component->_instances) {
            const Component* child = instance.Child();
            // Compared on every use, before the seen check. If A holds B twice and B holds C,
            // A.Contains(C) queues B once and finds C among its instances. A component does not
            // count as inside itself unless it is reached through its own instances.
            if (child == other)
                return true;
            if (seen.insert(child).second)
                pending.push_back(child);
        }
    }
    return false;
}

ProductModel* Component::Model() const
{
    return _model;
}

// For an occurrence of any object: no parent, and 0 as the instance id.
Occurrence::Occurrence(std::string name, ZORBaseUnknown* related)
    : _name(std::move(name)),
      _related(related),
      _parent(nullptr),
      _instance(0)
{
}
Occurrence::Occurrence(std::string name, Component* component, Component* parent,
                       std::uint64_t instance)
    : _name(std::move(name)),
      _related(component),
      _parent(parent),
      _instance(instance)
{
    // The parent is a plain pointer, so its reference is counted by hand here and given back in
    // the destructor.
    if (_parent)
        _parent->AddRef();
}
Occurrence::~Occurrence()
{
    if (_parent)
        _parent->Release();
}
const std::string& Occurrence::Name() const
{
    return _name;
}
ZORBaseUnknown* Occurrence::Related() const
{
    return _related;
}
Component* Occurrence::RelatedComponent() const
{
    ZORBaseUnknown* related = _related;
    // The class is asked by name before the downcast, since an occurrence may relate to any
    // object; one that is no component gives null.
    return related && related->IsAKindOf("hostsim::Component") ? static_cast<Component*>(related)
                                                               : nullptr;
}
Component* Occurrence::Parent() const
{
    return _parent;
}
std::uint64_t Occurrence::InstanceId() const
{
    return _instance;
}

HRESULT Occurrence::GetRelatedObject(ZORBaseUnknown** related)
{
    if (!related)
        return E_POINTER;
    if (!_related || ShouldFail(Op::RelatedObject))
        return E_FAIL;
    _related->AddRef();
    *related = _related;
    internal::NoteHandedOut(*related, "ZORIPLMNavOccurrence::GetRelatedObject");
    return hostsim::control::SuccessCode(Op::RelatedObject);
}

PathElement::PathElement(std::initializer_list<ZORBaseUnknown*> objects)
    : PathElement(std::vector<ZORBaseUnknown*>(objects))
{
}
PathElement::PathElement(const std::vector<ZORBaseUnknown*>& objects)
{
    _objects.reserve(objects.size());
    for (ZORBaseUnknown* object : objects)
        if (object)
            _objects.emplace_back(object);
    _length = static_cast<int>(_objects.size());
}
PathElement::PathElement(PathElement* up, ZORBaseUnknown* leaf)
    : _up(up),
      _leaf(leaf),
      _length((up ? up->Length() : 0) + (leaf ? 1 : 0))
{
}

template <class Visit>
void PathElement::UpFromLeaf(Visit visit) const
{
    for (const PathElement* element = this; element;
         element = static_cast<const PathElement*>(static_cast<ZORBaseUnknown*>(element->_up))) {
        if (element->_leaf && !visit(static_cast<ZORBaseUnknown*>(element->_leaf)))
            return;
        for (auto object = element->_objects.rbegin(); object != element->_objects.rend(); ++object)
            if (!visit(static_cast<ZORBaseUnknown*>(*object)))
                return;
    }
}

int PathElement::Length() const
{
    return _length;
}
ZORBaseUnknown* PathElement::Object(int index) const
{
    if (index < 1 || index > _length)
        throw std::out_of_range("no object at this index of the path element");
    ZORBaseUnknown* found = nullptr;
    int at = _length;
    UpFromLeaf([&](ZORBaseUnknown* object) {
        found = object;
        return at-- != index;
    });
    return found;
}
ZORBaseUnknown* PathElement::Leaf() const
{
    ZORBaseUnknown* leaf = nullptr;
    UpFromLeaf([&](ZORBaseUnknown* object) {
        leaf = object;
        return false;
    });
    return leaf;
}

std::string PathElement::OccurrencePath() const
{
    // The names from the leaf up, on the stack for the usual depths; then
    // root first, a "/" before each name once one was written. Its own type,
    // not the host's meta-class: naming journals nothing.
    constexpr std::size_t Inline = 32;
    std::array<const std::string*, Inline> nearLeaf{};
    std::vector<const std::string*> above;
    std::size_t count = 0;
    std::size_t length = 0;
    UpFromLeaf([&](ZORBaseUnknown* object) {
        if (const auto* occurrence = dynamic_cast<const Occurrence*>(object)) {
            const std::string* name = &occurrence->Name();
            if (count < Inline)
                nearLeaf[count] = name;
            else
                above.push_back(name);
            ++count;
            length += name->size() + 1;
        }
        return true;
    });
    std::string path;
    path.reserve(length);
    for (std::size_t i = count; i-- > 0;) {
        const std::string* name = i < Inline ? nearLeaf[i] : above[i - Inline];
        if (!path.empty())
            path += '/';
        path += *name;
    }
    return path;
}

// Whether the object's class is one that answers `iid`.
static bool ClassAnswers(const ZORBaseUnknown* object, REFIID iid)
{
    // Compares ids along the parent chain without a query, so the answer is not swayed by a query
    // made to fail.
    for (const ZORMetaClass* meta = object->GetMetaObject(); meta; meta = meta->GetParent())
        if (meta->GetId() == iid)
            return true;
    return false;
}

ZORBaseUnknown* PathElement::FindElementByInterface(REFIID iid)
{
    if (ShouldFail(Op::PathSearch))
        return nullptr;
    ZORBaseUnknown* found = nullptr;
    UpFromLeaf([&](ZORBaseUnknown* object) {
        void* answer = nullptr;
        if (SUCCEEDED(object->QueryInterface(iid, &answer))) {
            found = static_cast<ZORBaseUnknown*>(answer);
            return false;
        }
        // A failed query of an object that answers fails the whole search: it
        // must not answer with an ancestor of the node in its place.
        return !ClassAnswers(object, iid);
    });
    internal::NoteHandedOut(found, "ZORPathElement::FindElementByInterface");
    return found;
}

void SelectionSet::Add(ZORBaseUnknown* element)
{
    // No check for duplicates: an element added twice takes two places and counts twice in
    // GetSize.
    _elements.emplace_back(element);
}
void SelectionSet::Clear()
{
    _elements.clear();
}
void SelectionSet::Remove(const std::unordered_set<const ZORBaseUnknown*>& elements)
{
    // Takes out each entry whose element is in the set, repeated ones included, and keeps the
    // order of the rest. Later indices shift down.
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [&](const ZORBaseUnknown_var& element) {
                                       return elements.count(element) != 0;
                                   }),
                    _elements.end());
}
int SelectionSet::GetSize()
{
    return static_cast<int>(_elements.size());
}
ZORBaseUnknown* SelectionSet::GetElement(int index)
{
    // Counts from 1, as PathElement::Object does, and throws outside the range.
    return _elements.at(index - 1);
}

Window::Window(std::string name) : _name(std::move(name)) {}
const std::string& Window::Name() const
{
    return _name;
}

Editor::Editor(std::string name, Window* window)
    : _name(std::move(name)),
      _window(window),
      _selectionAbsent(false)
{
    internal::Windows::Instance().editors.insert(this);
}
Editor::~Editor()
{
    internal::Windows& windows = internal::Windows::Instance();
    windows.editors.erase(this);
    if (windows.currentEditor == this)
        windows.currentEditor = nullptr;
}
const std::string& Editor::Name() const
{
    return _name;
}
SelectionSet& Editor::Selection()
{
    return _selection;
}
void Editor::SetSelectionAbsent(bool absent)
{
    _selectionAbsent = absent;
}
Window* Editor::GetWindow() const
{
    return _window;
}
void Editor::SetWindow(Window* window)
{
    _window = window;
}

ZORCSO* Editor::GetCSO()
{
    // An absent selection answers before ShouldFail and so is not counted as a selection
    // operation. Callers see null in both cases.
    if (_selectionAbsent || ShouldFail(Op::Selection))
        return nullptr;
    // Points at the editor's own member, valid only while the editor lives.
    return &_selection;
}

Dialog::Dialog() = default;
Dialog::~Dialog() = default;

Layout::Layout()
{
    internal::Windows::Instance().layouts.insert(this);
}
Layout::~Layout()
{
    internal::Windows& windows = internal::Windows::Instance();
    windows.layouts.erase(this);
    if (windows.currentLayout == this)
        windows.currentLayout = nullptr;
}

void Layout::AddWindow(ZORFrmWindow* window)
{
    _windows.Append(window);
}

void Layout::RemoveWindow(ZORFrmWindow* window)
{
    ZORListPtrZORFrmWindow kept;
    // The list counts from 1. Every entry for the window goes, and one not listed leaves the order
    // as it was.
    for (int i = 1; i <= _windows.Size(); ++i)
        if (_windows[i] != window)
            kept.Append(_windows[i]);
    _windows = kept;
}

void Layout::Activate(ZORFrmWindow* window)
{
    if (!window)
        return;
    // In place when the window stands in the layout once, as it nearly
    // always does: the windows before it move down one.
    int at = 0;
    for (int i = 1; i <= _windows.Size() && at >= 0; ++i)
        if (_windows[i] == window)
            at = at == 0 ? i : -1;
    if (at > 0) {
        for (; at > 1; --at)
            _windows[at] = _windows[at - 1];
        _windows[1] = window;
        return;
    }
    ZORListPtrZORFrmWindow reordered;
    reordered.Append(window);
    for (int i = 1; i <= _windows.Size(); ++i)
        if (_windows[i] != window)
            reordered.Append(_windows[i]);
    _windows = reordered;
}

ZORFrmWindow* Layout::ActiveWindow() const
{
    // The front of the list is what active means here; there is no separate field to keep in step.
    return _windows.Size() > 0 ? _windows[1] : nullptr;
}
ZORListPtrZORFrmWindow& Layout::Windows()
{
    return _windows;
}

ZORListPtrZORFrmWindow& Layout::GetWindowList(int first, int second)
{
    RecordCall("ZORFrmLayout::GetWindowList", control::Labelled("first", first),
               control::Labelled("last", second));
    return _windows;
}

void Layout::SetCurrentWindow(ZORFrmWindow* window)
{
    RecordCall("ZORFrmLayout::SetCurrentWindow",
               control::Labelled("window", static_cast<void*>(window)));
    Activate(window);
}

} // namespace hostsim

HOSTSIM_META_OBJECT(hostsim::Object, Implementation, ZORBaseUnknown::MetaObject())
HOSTSIM_META_OBJECT(hostsim::Component, Implementation, ZORIPLMComponent::MetaObject())
HOSTSIM_META_OBJECT(hostsim::Occurrence, Implementation, ZORIPLMNavOccurrence::MetaObject())
HOSTSIM_META_OBJECT(hostsim::PathElement, Implementation, hostsim::internal::PathElementMeta())
