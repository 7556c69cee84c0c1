/*
 * Prints, for the editors named in a list of changes, the part of the tree around those changes as
 * it was before and as it is after. The earlier side is rebuilt from the present model: nodes that
 * stayed go into both maps, added subtrees into the later one only, removed subtrees into the
 * earlier one only. Print groups the changes by editor and parent path, PrintEditor fills one
 * Parts from such a group, and TreeView::PrintChanges receives the two ordered lists. The model
 * must already hold the result of the drag, since added nodes are looked up in it.
 */
#include "ChangeView.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "Component.h"
#include "Session.h"
#include "TreeView.h"

namespace navsim {

using hostsim::Component;
using hostsim::ProductTree;
using Node = ProductTree::Node;

namespace {

/// Where a node stands in tree order: the places of the instances on the way
/// down from the editor's root. Ordered as the tree is.
using Place = std::vector<std::size_t>;

/// Removed nodes go after their parent's remaining children.
constexpr std::size_t gonePlace = std::numeric_limits<std::size_t>::max() / 2;

/// The nodes of the changed parts, before and after the drag, by place.
struct Parts {
    // Vectors compare element by element and a prefix comes first, so a parent precedes its
    // children: {} < {0} < {0, 2} < {1}.
    std::map<Place, Node> before;
    std::map<Place, Node> after;

    void Both(const Place& place, const Node& node)
    {
        // emplace keeps an entry that is already there, so changed parents with common ancestors
        // can add the same chain again without effect.
        before.emplace(place, node);
        after.emplace(place, node);
    }

    /// A subtree rooted at `place`, its nodes one level below `depth`.
    static void Graft(std::map<Place, Node>& into, Place place, int depth,
                      const ProductTree& subtree)
    {
        std::size_t order = 0;
        for (Node node : subtree.Nodes()) {
            // A root of depth 0 grafted under a parent at depth 1 gets depth 2.
            node.depth += depth + 1;
            Place at = place;
            // The root takes `place` itself and the rest get one further index in listing order,
            // whatever their level: {0, 3} is followed by {0, 3, 1} and {0, 3, 2}. Nesting shows
            // only in the depth.
            if (order > 0)
                at.push_back(order);
            ++order;
            into.emplace(std::move(at), std::move(node));
        }
    }

    static std::vector<Node> InOrder(const std::map<Place, Node>& nodes)
    {
        std::vector<Node> ordered;
        ordered.reserve(nodes.size());
        for (const auto& entry : nodes)
            ordered.push_back(entry.second);
        return ordered;
    }
};

Node NodeOf(const std::string& path, const std::string& name, const Component* component,
            int depth)
{
    return {path, name, component->Name(), depth, component->ReadOnly()};
}

// `instance` must point into the parent's own Instances() vector, because the index is its
// distance from the first element.
std::size_t PlaceOf(const Component* parent, const Component::Instance* instance)
{
    return static_cast<std::size_t>(instance - parent->Instances().data());
}

/// The root of the editor's tree.
struct Root {
    std::string path;
    const Component* component;
};

/// Adds the nodes from the root down to `parent` to both sides; gives the
/// parent's component and place, or null when the path no longer resolves.
const Component* AddChain(Parts& parts, const Root& root, const std::string& parent, Place& place,
                          int& depth)
{
    const Component* component = root.component;
    std::string path = root.path;
    std::size_t slash = path.rfind('/');
    parts.Both(place, NodeOf(path, slash == std::string::npos ? path : path.substr(slash + 1),
                             component, 0));
    // `parent` must be the root's path or lie below it. With root "garage" and parent
    // "garage/shelf", begin is 7 and the name read is "shelf"; when both are "garage", 7 is past
    // the end and the root's component is returned.
    std::size_t begin = root.path.size() + 1;
    while (begin <= parent.size()) {
        std::size_t end = parent.find('/', begin);
        if (end == std::string::npos)
            end = parent.size();
        std::string name = parent.substr(begin, end - begin);
        // A missing name ends the walk. The nodes found so far stay on both sides, but the caller
        // then adds no children for this parent.
        const Component::Instance* instance = component->FindInstance(name);
        if (!instance)
            return nullptr;
        place.push_back(PlaceOf(component, instance));
        component = instance->Child();
        path += "/" + name;
        parts.Both(place, NodeOf(path, name, component, ++depth));
        begin = end + 1;
    }
    return component;
}

/// The changes of one editor, merged by the node whose children changed.
struct Merged {
    std::vector<const ProductTree*> addedTrees;
    std::vector<const ProductTree*> removedTrees;
};

void AddChildren(Parts& parts, const Component* parent, const std::string& path, const Place& place,
                 int depth, const Merged& merged)
{
    std::map<std::string, const ProductTree*> added;
    for (const ProductTree* tree : merged.addedTrees)
        added.emplace(tree->Nodes().front().name, tree);
    const std::vector<Component::Instance>& instances = parent->Instances();
    // Above this limit the unchanged siblings are left out, and only the added and removed
    // subtrees appear below the parent.
    if (instances.size() <= ChangeView::ShownChildren) {
        for (std::size_t i = 0; i < instances.size(); ++i) {
            Place at = place;
            at.push_back(i);
            // An added child must not enter `before`, or it would count as having been there; it
            // is grafted into `after` below.
            if (!added.count(instances[i].name))
                parts.Both(at, NodeOf(path + "/" + instances[i].name, instances[i].name,
                                      instances[i].Child(), depth + 1));
        }
    }
    for (const auto& [name, tree] : added) {
        const Component::Instance* instance = parent->FindInstance(name);
        if (!instance)
            continue;
        Place at = place;
        at.push_back(PlaceOf(parent, instance));
        Parts::Graft(parts.after, at, depth, *tree);
    }
    // Counting up from here gives the removed trees places of their own, in the order they were
    // reported.
    std::size_t gone = gonePlace;
    for (const ProductTree* tree : merged.removedTrees) {
        Place at = place;
        at.push_back(gone++);
        Parts::Graft(parts.before, at, depth, *tree);
    }
}

void PrintEditor(std::ostream& out, const SessionEditor& editor,
                 const std::map<std::string, Merged>& byParent)
{
    const hostsim::NavigationEditor& view = editor.Editor();
    // When the root no longer resolves, the editor gets no output, not even its heading.
    hostsim::ProductModel::Node root = view.Model()->Resolve(view.RootPath());
    if (!root)
        return;
    Parts parts;
    for (const auto& [parent, merged] : byParent) {
        Place place;
        int depth = 0;
        const Component* component =
            AddChain(parts, Root{view.RootPath(), root.component}, parent, place, depth);
        if (component)
            AddChildren(parts, component, parent, place, depth, merged);
    }
    out << editor.Name() << ":\n";
    TreeView::PrintChanges(out, ProductTree(Parts::InOrder(parts.before)),
                           ProductTree(Parts::InOrder(parts.after)));
}

} // namespace

void ChangeView::Print(std::ostream& out, const Session& session,
                       const std::vector<TreeChange>& changes)
{
    // The map sorts editors by name, so this list keeps the order in which the changes first
    // mention them.
    std::vector<std::string> editors;
    std::map<std::string, std::map<std::string, Merged>> byEditor;
    for (const TreeChange& change : changes) {
        auto [entry, first] = byEditor.try_emplace(change.editor);
        if (first)
            editors.push_back(change.editor);
        Merged& merged = entry->second[change.parent];
        // Merged only points into `changes`, which has to stay unmodified until the printing is
        // done.
        for (const ProductTree& tree : change.added)
            merged.addedTrees.push_back(&tree);
        for (const ProductTree& tree : change.removed)
            merged.removedTrees.push_back(&tree);
    }
    for (const std::string& name : editors)
        if (const SessionEditor* editor = session.FindEditor(name))
            PrintEditor(out, *editor, byEditor[name]);
    if (editors.empty())
        out << "(no tree changed)\n";
}

} // namespace navsim
