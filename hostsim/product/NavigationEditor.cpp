#include "NavigationEditor.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "Component.h"
#include "Layout.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "ProductModel.h"
#include "control/Faults.h"

namespace hostsim {

namespace {

/// Values by address, open-addressed in one array at most two thirds full:
/// an entry takes no allocation of its own, and a lookup is mostly one
/// cache line.
template <class Key, class Value>
class AddressTable {
public:
    Value* Find(const Key* key)
    {
        if (_places.empty())
            return nullptr;
        for (std::size_t at = Place(key);; at = Next(at)) {
            if (_places[at].key == key)
                return &_places[at].value;
            if (!_places[at].key)
                return nullptr;
        }
    }
    const Value* Find(const Key* key) const { return const_cast<AddressTable*>(this)->Find(key); }
    /// The new value of `key`, which has none yet; the values found before
    /// may move.
    Value& Add(const Key* key)
    {
        if (3 * (_count + 1) > 2 * _places.size())
            Grow();
        Entry& entry = _places[FreePlace(key)];
        entry.key = key;
        ++_count;
        return entry.value;
    }
    /// Takes `key` out, when it is in; the entries after it in its run
    /// move back to keep every run unbroken.
    void Erase(const Key* key)
    {
        if (_places.empty())
            return;
        std::size_t at = Place(key);
        for (; _places[at].key != key; at = Next(at))
            if (!_places[at].key)
                return;
        for (std::size_t next = Next(at); _places[next].key; next = Next(next)) {
            const std::size_t home = Place(_places[next].key);
            if (((next - home) & Mask()) >= ((next - at) & Mask())) {
                _places[at] = std::move(_places[next]);
                at = next;
            }
        }
        _places[at] = Entry();
        --_count;
    }
    void Clear()
    {
        std::vector<Entry>().swap(_places);
        _count = 0;
        _shift = 64;
    }

private:
    struct Entry {
        const Key* key = nullptr; ///< null for a free place
        Value value{};
    };

    /// Fibonacci hashing of the address's page, then the place within the
    /// page: objects made one after the other lie side by side, and so do
    /// their entries.
    std::size_t Place(const Key* key) const
    {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        const auto page =
            static_cast<std::size_t>(((address >> 12) * 0x9E3779B97F4A7C15ULL) >> _shift);
        return (page + ((address & 4095) >> 4)) & Mask();
    }
    std::size_t Mask() const { return _places.size() - 1; }
    std::size_t Next(std::size_t at) const { return (at + 1) & Mask(); }
    std::size_t FreePlace(const Key* key) const
    {
        std::size_t at = Place(key);
        while (_places[at].key)
            at = Next(at);
        return at;
    }
    void Grow()
    {
        std::vector<Entry> old(std::max<std::size_t>(16, 2 * _places.size()));
        old.swap(_places);
        for (_shift = 64; (std::size_t{1} << (64 - _shift)) < _places.size();)
            --_shift;
        for (Entry& entry : old)
            if (entry.key)
                _places[FreePlace(entry.key)] = std::move(entry);
    }

    std::vector<Entry> _places;
    std::size_t _count = 0;
    int _shift = 64;
};

} // namespace

class NavigationEditor::RowIndex : public AddressTable<ZORBaseUnknown, Node*> {};
class NavigationEditor::ComponentIndex : public AddressTable<Component, Node*> {};

NavigationEditor::NavigationEditor(const std::string& name, ProductModel& model,
                                   const std::string& root, Layout* layout)
    : Editor(name),
      _model(&model),
      _rootPath(root),
      _layout(layout),
      _window(name + " window"),
      _rowByObject(std::make_unique<RowIndex>()),
      _showing(std::make_unique<ComponentIndex>())
{
    SetWindow(&_window);
    if (_layout)
        _layout->AddWindow(&_window);
    _model->Attach(this);
    Refresh();
}

NavigationEditor::~NavigationEditor()
{
    Detach();
    if (_layout)
        _layout->RemoveWindow(&_window);
}

ProductModel* NavigationEditor::Model() const
{
    return _model;
}
const std::string& NavigationEditor::RootPath() const
{
    return _rootPath;
}
Window& NavigationEditor::OwnWindow()
{
    return _window;
}
NavigationEditor::RowList NavigationEditor::Rows() const
{
    return RowList(InTreeOrder(false));
}

std::vector<const NavigationEditor::Row*> NavigationEditor::InTreeOrder(bool visibleOnly) const
{
    std::vector<const Row*> rows;
    rows.reserve(visibleOnly ? 0 : RowCount());
    // Each node waits with the length of its parent's path: the paths, needed
    // only for the collapsed nodes, are made on the way down in one string.
    const bool named = visibleOnly && !_collapsed.empty();
    std::string path;
    std::vector<std::pair<Node*, std::size_t>> pending;
    if (_root)
        pending.emplace_back(_root.get(), 0);
    while (!pending.empty()) {
        Node* node = pending.back().first;
        path.resize(pending.back().second);
        pending.pop_back();
        rows.push_back(&node->row);
        if (named) {
            path += node->up ? "/" + node->row.name : node->row.occurrence->Name();
            if (_collapsed.count(path))
                continue;
        }
        Unfold(*node);
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.emplace_back(child->get(), path.size());
    }
    return rows;
}

std::size_t NavigationEditor::RowCount() const
{
    return _root ? Size(*_root) : 0;
}

std::size_t NavigationEditor::Size(const Node& node) const
{
    // `hidden` counts the nodes under rows whose occurrence could not be made,
    // as they were then; the model may since have taken some of them away, so
    // it is a bound here, never more than the nodes there are.
    const std::size_t nodes = node.row.component->Nodes();
    return nodes > node.hidden ? nodes - node.hidden : 0;
}

std::size_t NavigationEditor::Position(const Row& row) const
{
    // The rows above a node: its parent and the earlier siblings' subtrees, and
    // the same for the parent, up to the root.
    Node* const* found = _rowByObject->Find(row.element);
    if (!found)
        return 0;
    std::size_t position = 0;
    for (const Node* node = *found; node->up; node = node->up) {
        ++position;
        for (const std::unique_ptr<Node>& sibling : node->up->children) {
            if (sibling.get() == node)
                break;
            position += Size(*sibling);
        }
    }
    return position;
}

std::vector<const NavigationEditor::Row*> NavigationEditor::Children(const Row& row) const
{
    std::vector<const Row*> children;
    Node* const* found = _rowByObject->Find(row.element);
    if (!found)
        return children;
    Node* node = *found; // unfolding adds to the index, which may move
    Unfold(*node);
    for (const std::unique_ptr<Node>& child : node->children)
        children.push_back(&child->row);
    return children;
}

std::vector<const NavigationEditor::Row*>
NavigationEditor::Showing(const Component* component) const
{
    std::vector<const Row*> rows;
    if (!_root)
        return rows;
    // Shown once, through a single instance at each level up to the root:
    // when that node is made it is the only one.
    const Component* at = component;
    for (const Component* holder = at->SoleHolder(); at != _root->row.component && holder;
         holder = at->SoleHolder())
        at = holder;
    Node* const* made = _showing->Find(component);
    if (at == _root->row.component && made) {
        rows.push_back(&(*made)->row);
        return rows;
    }
    // Above the root's chain of single holders nothing holds the component
    // any more: it is not under the root.
    if (at != _root->row.component && !at->Uses())
        return rows;
    // The components that hold it, directly or further up: the nodes showing
    // one of them are unfolded on the way down to the rows wanted.
    std::unordered_set<const Component*> above;
    std::vector<const Component*> up{component};
    while (!up.empty()) {
        const Component* held = up.back();
        up.pop_back();
        for (const Component* holder : held->Holders())
            if (above.insert(holder).second)
                up.push_back(holder);
    }
    // Depth first with the last child first: the rows come last first in
    // tree order.
    std::vector<Node*> down{_root.get()};
    while (!down.empty()) {
        Node* node = down.back();
        down.pop_back();
        if (node->row.component == component) {
            rows.push_back(&node->row);
        } else if (above.count(node->row.component)) {
            Unfold(*node);
            for (const std::unique_ptr<Node>& child : node->children)
                down.push_back(child.get());
        }
    }
    return rows;
}

std::vector<const NavigationEditor::Row*> NavigationEditor::VisibleRows() const
{
    return InTreeOrder(true);
}

const NavigationEditor::Row* NavigationEditor::RowAt(POINTL point) const
{
    if (point.x < 0 || point.y < 0)
        return nullptr;
    auto index = static_cast<std::size_t>(point.y / RowHeight);
    if (!_collapsed.empty()) {
        std::vector<const Row*> rows = VisibleRows();
        return index < rows.size() ? rows[index] : nullptr;
    }
    // With every node expanded the row is found down from the root by the
    // sizes of the subtrees it passes, making only the rows on its way: a
    // frame asks at every move of the pointer.
    Node* node = _root.get();
    while (node && index > 0) {
        --index;
        Unfold(*node);
        Node* below = nullptr;
        for (const std::unique_ptr<Node>& child : node->children) {
            const std::size_t size = Size(*child);
            if (index < size) {
                below = child.get();
                break;
            }
            index -= size;
        }
        node = below;
    }
    return node ? &node->row : nullptr;
}

std::optional<POINTL> NavigationEditor::PointOf(const std::string& path) const
{
    if (_collapsed.empty()) {
        const Row* row = Find(path);
        if (!row)
            return std::nullopt;
        return POINTL{Indent * (row->depth + 1),
                      static_cast<LONG>(Position(*row)) * RowHeight + RowHeight / 2};
    }
    std::vector<const Row*> rows = VisibleRows();
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows[index]->Path() == path)
            return POINTL{Indent * (rows[index]->depth + 1),
                          static_cast<LONG>(index) * RowHeight + RowHeight / 2};
    return std::nullopt;
}

POINTL NavigationEditor::PointBelowRows() const
{
    std::size_t visible = _collapsed.empty() ? RowCount() : VisibleRows().size();
    return POINTL{Indent, static_cast<LONG>(visible) * RowHeight + RowHeight / 2};
}

void NavigationEditor::SetExpanded(const std::string& path, bool expanded)
{
    if (expanded)
        _collapsed.erase(path);
    else
        _collapsed.insert(path);
}

bool NavigationEditor::IsExpanded(const std::string& path) const
{
    return !_collapsed.count(path);
}

const std::set<std::string>& NavigationEditor::Collapsed() const
{
    return _collapsed;
}

const NavigationEditor::Row* NavigationEditor::Find(const std::string& path) const
{
    if (!_root || path.compare(0, _rootPath.size(), _rootPath) != 0)
        return nullptr;
    Node* node = _root.get();
    std::size_t at = _rootPath.size();
    if (at == path.size())
        return &node->row;
    if (path[at] != '/')
        return nullptr;
    while (node && at < path.size()) {
        std::size_t end = std::min(path.find('/', at + 1), path.size());
        node = ChildNamed(*node, path.substr(at + 1, end - at - 1));
        at = end;
    }
    return node ? &node->row : nullptr;
}

NavigationEditor::Node* NavigationEditor::ChildNamed(Node& node, const std::string& name) const
{
    Unfold(node);
    // The model's own index of the component's instances gives the child's
    // place: the children follow the instances, one for one unless one could
    // not be shown.
    const Component::Instance* instance = node.row.component->FindInstance(name);
    if (!instance)
        return nullptr;
    const std::vector<std::unique_ptr<Node>>& children = node.children;
    auto place = static_cast<std::size_t>(instance - node.row.component->Instances().data());
    if (place < children.size() && children[place]->instance == instance->id)
        return children[place].get();
    for (const std::unique_ptr<Node>& child : children)
        if (child->instance == instance->id)
            return child.get();
    return nullptr;
}

const NavigationEditor::Row* NavigationEditor::RowOf(const ZORBaseUnknown* object) const
{
    Node* const* found = _rowByObject->Find(object);
    return found ? &(*found)->row : nullptr;
}

bool NavigationEditor::Select(const std::string& path)
{
    const Row* row = Find(path);
    if (!row)
        return false;
    Selection().Add(row->element);
    return true;
}

void NavigationEditor::Select(const Row& row)
{
    Selection().Add(row.element);
}

void NavigationEditor::ClearSelection()
{
    Selection().Clear();
}

std::vector<std::string> NavigationEditor::SelectedPaths() const
{
    return PathsOf(SelectedRows());
}

std::vector<const NavigationEditor::Row*> NavigationEditor::SelectedRows() const
{
    std::vector<const Row*> rows;
    SelectionSet& selection = const_cast<NavigationEditor*>(this)->Selection();
    rows.reserve(static_cast<std::size_t>(selection.GetSize()));
    for (int i = 1; i <= selection.GetSize(); ++i)
        if (const Row* row = RowOf(selection.GetElement(i)))
            rows.push_back(row);
    return rows;
}

std::vector<std::string> NavigationEditor::PathsOf(const std::vector<const Row*>& rows)
{
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    const Row* parent = nullptr;
    std::string parentPath; // the path of `parent` and a "/"
    for (const Row* row : rows) {
        if (!row->parent) {
            paths.push_back(row->Path());
            continue;
        }
        if (row->parent != parent) {
            parent = row->parent;
            ChildPathStart(*parent, parentPath);
        }
        paths.push_back(parentPath + row->name);
    }
    return paths;
}

void NavigationEditor::Refresh()
{
    // The selection keeps its nodes by path; elements that are not this
    // editor's nodes stay as they are.
    SelectionSet& selection = Selection();
    std::vector<std::string> selectedPaths;
    std::vector<ZORBaseUnknown_var> others;
    for (int i = 1; i <= selection.GetSize(); ++i) {
        ZORBaseUnknown* element = selection.GetElement(i);
        if (const Row* row = RowOf(element))
            selectedPaths.push_back(row->Path());
        else
            others.emplace_back(element);
    }
    selection.Clear();
    Clear();
    ProductModel::Node root = _model ? _model->Resolve(_rootPath) : ProductModel::Node();
    if (root) {
        std::size_t slash = _rootPath.rfind('/');
        std::string name = slash == std::string::npos ? _rootPath : _rootPath.substr(slash + 1);
        _root = Show(root.component, root.parent, root.instance, name, _rootPath, nullptr);
    }
    for (const ZORBaseUnknown_var& other : others)
        selection.Add(other);
    for (const std::string& path : selectedPaths)
        Select(path);
}

void NavigationEditor::Apply(const std::vector<ProductModel::Change>& changes)
{
    if (!_root) {
        // A change may have made the root path resolve.
        Refresh();
        return;
    }
    // The root goes when the instance it is shown through does.
    const Occurrence* top = _root->row.occurrence;
    for (const ProductModel::Change& change : changes)
        if (change.parent == top->Parent() && RemovesInstance(change, top->InstanceId())) {
            Selection().Clear();
            Clear();
            return;
        }

    // Every node to cut is marked first, then only the topmost are taken out:
    // what is under them goes with them.
    std::vector<Node*> cut;
    for (const ProductModel::Change& change : changes)
        Remove(change, cut);
    if (!cut.empty())
        Deselect();
    std::vector<Node*> pruned;
    for (Node* node : cut) {
        if (node->up && Under(*node->up))
            continue;
        Forget(*node);
        Hide(node->up, -static_cast<std::ptrdiff_t>(node->hidden));
        if (!node->up->pruned) {
            node->up->pruned = true;
            pruned.push_back(node->up);
        }
    }
    for (Node* parent : pruned) {
        std::vector<std::unique_ptr<Node>>& children = parent->children;
        children.erase(
            std::remove_if(children.begin(), children.end(),
                           [](const std::unique_ptr<Node>& child) { return child->cut; }),
            children.end());
        parent->pruned = false;
    }

    for (const ProductModel::Change& change : changes)
        Add(change);
}

bool NavigationEditor::RemovesInstance(const ProductModel::Change& change, std::uint64_t id)
{
    return std::any_of(change.removed.begin(), change.removed.end(),
                       [id](const Component::Instance& removed) { return removed.id == id; });
}

bool NavigationEditor::Under(const Node& node)
{
    for (const Node* at = &node; at; at = at->up)
        if (at->cut)
            return true;
    return false;
}

void NavigationEditor::Deselect()
{
    // The selection is asked of each of its elements, not the cut rows of
    // theirs: a big cut of a small selection costs the selection.
    SelectionSet& selection = Selection();
    std::vector<ZORBaseUnknown_var> kept;
    kept.reserve(static_cast<std::size_t>(selection.GetSize()));
    for (int i = 1; i <= selection.GetSize(); ++i) {
        ZORBaseUnknown* element = selection.GetElement(i);
        Node* const* found = _rowByObject->Find(element);
        if (!found || !Under(**found))
            kept.emplace_back(element);
    }
    if (kept.size() == static_cast<std::size_t>(selection.GetSize()))
        return;
    selection.Clear();
    for (const ZORBaseUnknown_var& element : kept)
        selection.Add(element);
}

void NavigationEditor::Remove(const ProductModel::Change& change, std::vector<Node*>& cut) const
{
    Node* const* found = _showing->Find(change.parent);
    if (change.removed.empty() || !found)
        return;
    std::unordered_set<std::uint64_t> ids; // made only when the places do not tell
    for (Node* node = *found; node; node = node->nextSame) {
        // A folded node has no rows to cut.
        if (!node->unfolded || CutInPlace(*node, change, cut))
            continue;
        if (ids.empty())
            for (const Component::Instance& instance : change.removed)
                ids.insert(instance.id);
        for (const std::unique_ptr<Node>& child : node->children)
            if (!child->cut && ids.count(child->instance))
                Cut(*child, cut);
    }
}

bool NavigationEditor::CutInPlace(Node& node, const ProductModel::Change& change,
                                  std::vector<Node*>& cut)
{
    // Made children follow the parent's instances one for one: the removed
    // ones stand where the change says they stood, unless a child before
    // them could not be made or the same parent changed before.
    const std::vector<std::unique_ptr<Node>>& children = node.children;
    if (change.removedAt.size() != change.removed.size())
        return false;
    for (std::size_t i = 0; i < change.removed.size(); ++i) {
        const std::size_t at = change.removedAt[i];
        if (at >= children.size() || children[at]->instance != change.removed[i].id)
            return false;
    }
    for (std::size_t at : change.removedAt)
        if (!children[at]->cut)
            Cut(*children[at], cut);
    return true;
}

void NavigationEditor::Cut(Node& node, std::vector<Node*>& cut)
{
    node.cut = true;
    cut.push_back(&node);
}

void NavigationEditor::Add(const ProductModel::Change& change)
{
    if (change.added.empty())
        return;
    // Only a node whose children are made shows the new ones.
    std::vector<Node*> showing;
    Node* const* found = _showing->Find(change.parent);
    for (Node* node = found ? *found : nullptr; node; node = node->nextSame)
        if (node->unfolded)
            showing.push_back(node);
    const bool atTheEnd = change.AddsAtTheEnd();
    std::string path;
    for (Node* node : showing) {
        const std::size_t parentPath = ChildPathStart(node->row, path);
        std::vector<std::unique_ptr<Node>> added;
        added.reserve(change.added.size());
        for (const Component::Instance& instance : change.added) {
            added.push_back(Show(instance.Child(), change.parent, instance.id, instance.name,
                                 ChildPath(path, parentPath, instance.name), node));
            if (!added.back())
                Hide(node, static_cast<std::ptrdiff_t>(instance.Child()->Nodes()));
        }
        if (atTheEnd) {
            for (std::unique_ptr<Node>& child : added)
                if (child)
                    node->children.push_back(std::move(child));
        } else {
            Merge(*node, change, std::move(added));
        }
    }
}

void NavigationEditor::Merge(Node& node, const ProductModel::Change& change,
                             std::vector<std::unique_ptr<Node>> added)
{
    // The children shown so far follow the parent's instances in order, as
    // the added ones do: one pass over the instances puts each in its place.
    std::vector<std::unique_ptr<Node>> merged;
    merged.reserve(node.children.size() + added.size());
    auto kept = node.children.begin();
    std::size_t next = 0;
    const std::vector<Component::Instance>& instances = change.parent->Instances();
    for (std::size_t at = 0; at < instances.size(); ++at) {
        if (next < change.addedAt.size() && change.addedAt[next] == at) {
            if (added[next])
                merged.push_back(std::move(added[next]));
            ++next;
        } else if (kept != node.children.end() && (*kept)->instance == instances[at].id) {
            merged.push_back(std::move(*kept++));
        }
    }
    node.children.swap(merged);
}

void NavigationEditor::Hide(Node* node, std::ptrdiff_t rows)
{
    for (; node; node = node->up)
        node->hidden = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(node->hidden) + rows);
}

std::unique_ptr<NavigationEditor::Node>
NavigationEditor::Show(Component* component, Component* parent, std::uint64_t instance,
                       const std::string& name, const std::string& path, Node* up) const
{
    // The root's occurrence is named by the path it shows, the others by
    // their instance: joined, they are the node's path.
    Occurrence* occurrence = control::OccurrenceFails(path)
                                 ? nullptr
                                 : new Occurrence(up ? name : path, component, parent, instance);
    if (!occurrence)
        return nullptr;
    auto node = std::make_unique<Node>();
    node->heldOccurrence = occurrence;
    occurrence->Release(); // the node's handle keeps it
    PathElement* element =
        up ? new PathElement(up->row.element, occurrence) : new PathElement({occurrence});
    if (!element)
        return nullptr;
    node->heldElement = element;
    element->Release();
    node->up = up;
    node->instance = instance;
    node->row = {name, up ? up->row.depth + 1 : 0, component, occurrence, element};
    node->row.parent = up ? &up->row : nullptr;
    _rowByObject->Add(occurrence) = node.get();
    _rowByObject->Add(element) = node.get();
    if (Node** first = _showing->Find(component)) {
        node->nextSame = *first;
        (*first)->previousSame = node.get();
        *first = node.get();
    } else {
        _showing->Add(component) = node.get();
    }
    return node;
}

std::size_t NavigationEditor::ChildPathStart(const Row& row, std::string& path)
{
    path = row.Path();
    path += '/';
    return path.size();
}

const std::string& NavigationEditor::ChildPath(std::string& path, std::size_t parentPath,
                                               const std::string& name)
{
    // One string for all the children of a node: each overwrites the last
    // one's name, so making a row allocates no path of its own.
    path.resize(parentPath);
    path += name;
    return path;
}

void NavigationEditor::Unfold(Node& node) const
{
    if (node.unfolded)
        return;
    node.unfolded = true;
    // A child's path, made from its parent's at the cost of the depth, is
    // only asked of it where an occurrence is planned to fail: without one,
    // unfolding down a path costs its length, not its square.
    const bool pathsAsked = control::AnyOccurrenceFails();
    std::string path;
    const std::size_t parentPath = pathsAsked ? ChildPathStart(node.row, path) : 0;
    const std::vector<Component::Instance>& instances = node.row.component->Instances();
    node.children.reserve(instances.size());
    for (const Component::Instance& instance : instances) {
        std::unique_ptr<Node> child =
            Show(instance.Child(), node.row.component, instance.id, instance.name,
                 pathsAsked ? ChildPath(path, parentPath, instance.name) : instance.name, &node);
        if (child)
            node.children.push_back(std::move(child));
        else
            Hide(&node, static_cast<std::ptrdiff_t>(instance.Child()->Nodes()));
    }
}

void NavigationEditor::Forget(Node& node)
{
    for (const std::unique_ptr<Node>& child : node.children)
        Forget(*child);
    _rowByObject->Erase(node.row.occurrence);
    _rowByObject->Erase(node.row.element);
    if (node.previousSame)
        node.previousSame->nextSame = node.nextSame;
    else if (node.nextSame)
        *_showing->Find(node.row.component) = node.nextSame;
    else
        _showing->Erase(node.row.component);
    if (node.nextSame)
        node.nextSame->previousSame = node.previousSame;
}

void NavigationEditor::Clear()
{
    _rowByObject->Clear();
    _showing->Clear();
    _root.reset();
}

void NavigationEditor::Detach()
{
    Selection().Clear();
    Clear();
    if (_model)
        _model->Detach(this);
    _model = nullptr;
}

} // namespace hostsim
