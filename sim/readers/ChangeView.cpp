#include "ChangeView.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Component.h"
#include "Session.h"
#include "TreeView.h"

namespace navsim {

using hostsim::Component;
using hostsim::ProductTree;
using Node = ProductTree::Node;

namespace {

/// Where a node stands in tree order: for each instance on the way down from
/// the editor's root, 2i+1 for the i-th of its parent's instances, or 2m for
/// a removed one that stood after m of the remaining ones, followed by its
/// order among those. Ordered as the tree is.
using Place = std::vector<std::size_t>;

std::size_t Kept(std::size_t index)
{
    return 2 * index + 1;
}

/// The nodes of the changed parts, before and after the drag, by place.
struct Parts {
    std::map<Place, Node> before;
    std::map<Place, Node> after;

    void Both(const Place& place, const Node& node)
    {
        before.emplace(place, node);
        after.emplace(place, node);
    }

    /// A subtree rooted at `place`, its nodes one level below `depth`.
    static void Graft(std::map<Place, Node>& into, const Place& place, int depth,
                      const ProductTree& subtree)
    {
        std::size_t order = 0;
        for (Node node : subtree.Nodes()) {
            node.depth += depth + 1;
            Place at = place;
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

Node NodeOf(const std::string& name, const Component* component, int depth)
{
    return {name, component->Name(), depth, component->ReadOnly()};
}

std::size_t PlaceOf(const Component* parent, const Component::Instance* instance)
{
    return Kept(static_cast<std::size_t>(instance - parent->Instances().data()));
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
    std::size_t slash = root.path.rfind('/');
    parts.Both(place, NodeOf(slash == std::string::npos ? root.path : root.path.substr(slash + 1),
                             component, 0));
    std::size_t begin = root.path.size() + 1;
    while (begin <= parent.size()) {
        std::size_t end = parent.find('/', begin);
        if (end == std::string::npos)
            end = parent.size();
        std::string name = parent.substr(begin, end - begin);
        const Component::Instance* instance = component->FindInstance(name);
        if (!instance)
            return nullptr;
        place.push_back(PlaceOf(component, instance));
        component = instance->Child();
        parts.Both(place, NodeOf(name, component, ++depth));
        begin = end + 1;
    }
    return component;
}

/// The changes of one editor, merged by the node whose children changed.
struct Merged {
    std::vector<const ProductTree*> addedTrees;
    std::vector<std::pair<const ProductTree*, std::size_t>> removedTrees; ///< with removedAfter
};

void AddChildren(Parts& parts, const Component* parent, const Place& place, int depth,
                 const Merged& merged)
{
    std::map<std::string, const ProductTree*> added;
    for (const ProductTree* tree : merged.addedTrees)
        added.emplace(tree->Nodes().front().name, tree);
    const std::vector<Component::Instance>& instances = parent->Instances();
    if (instances.size() <= ChangeView::ShownChildren) {
        for (std::size_t i = 0; i < instances.size(); ++i) {
            Place at = place;
            at.push_back(Kept(i));
            if (!added.count(instances[i].name))
                parts.Both(at, NodeOf(instances[i].name, instances[i].Child(), depth + 1));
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
    std::size_t order = 0;
    for (const auto& [tree, after] : merged.removedTrees) {
        Place at = place;
        at.push_back(2 * std::min(after, instances.size()));
        at.push_back(order++);
        Parts::Graft(parts.before, at, depth, *tree);
    }
}

void PrintEditor(std::ostream& out, const SessionEditor& editor,
                 const std::map<std::string, Merged>& byParent)
{
    const hostsim::NavigationEditor& view = editor.Editor();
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
            AddChildren(parts, component, place, depth, merged);
    }
    out << editor.Name() << ":\n";
    TreeView::PrintChanges(out, ProductTree(Parts::InOrder(parts.before), view.RootPath()),
                           ProductTree(Parts::InOrder(parts.after), view.RootPath()));
}

} // namespace

void ChangeView::Print(std::ostream& out, const Session& session,
                       const std::vector<TreeChange>& changes)
{
    std::map<std::string, std::map<std::string, Merged>> byEditor;
    for (const TreeChange& change : changes) {
        Merged& merged = byEditor[change.editor][change.parent];
        for (const ProductTree& tree : change.added)
            merged.addedTrees.push_back(&tree);
        for (std::size_t i = 0; i < change.removed.size(); ++i)
            merged.removedTrees.emplace_back(&change.removed[i], change.removedAfter[i]);
    }
    for (const std::string& name : session.EditorNames())
        if (byEditor.count(name))
            PrintEditor(out, *session.FindEditor(name), byEditor[name]);
    if (byEditor.empty())
        out << "(no tree changed)\n";
}

} // namespace navsim
