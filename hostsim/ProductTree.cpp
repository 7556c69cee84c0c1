/*
 * Flattens a component's instances into a list of text nodes and compares such lists. Of walks the
 * structure depth first, parent before children, so a snapshot stays valid after the components
 * change or go. Equality compares every field in order, while Added and Removed look at paths
 * only.
 */
#include "ProductTree.h"

#include <set>
#include <utility>

#include "Component.h"

namespace hostsim {

namespace {

// A component shared by two instances is listed once for each, under different paths. The
// recursion relies on the structure having no cycles.
void Collect(const Component* component, const std::string& path, const std::string& name,
             int depth, std::vector<ProductTree::Node>& nodes)
{
    nodes.push_back({path, name, component->Name(), depth, component->ReadOnly()});
    for (const Component::Instance& instance : component->Instances())
        Collect(instance.Child(), path + "/" + instance.name, instance.name, depth + 1, nodes);
}

// The set makes each lookup quick, while walking `from` keeps its tree order in the result.
std::vector<std::string> Missing(const std::vector<ProductTree::Node>& from,
                                 const std::vector<ProductTree::Node>& in)
{
    std::set<std::string> there;
    for (const ProductTree::Node& node : in)
        there.insert(node.path);
    std::vector<std::string> missing;
    for (const ProductTree::Node& node : from)
        if (!there.count(node.path))
            missing.push_back(node.path);
    return missing;
}

} // namespace

ProductTree::ProductTree(std::vector<Node> nodes) : _nodes(std::move(nodes)) {}

ProductTree ProductTree::Of(const Component* root, const std::string& rootPath)
{
    ProductTree tree;
    if (root) {
        std::string path = rootPath.empty() ? root->Name() : rootPath;
        std::size_t slash = path.rfind('/');
        // A root path "bicycle/front-wheel" gives the name "front-wheel"; without a slash the
        // whole path is the name.
        Collect(root, path, slash == std::string::npos ? path : path.substr(slash + 1), 0,
                tree._nodes);
    }
    return tree;
}

const std::vector<ProductTree::Node>& ProductTree::Nodes() const
{
    return _nodes;
}
bool ProductTree::operator==(const ProductTree& other) const
{
    return _nodes == other._nodes;
}
bool ProductTree::operator!=(const ProductTree& other) const
{
    return !(*this == other);
}

std::vector<std::string> ProductTree::Added(const ProductTree& before) const
{
    return Missing(_nodes, before._nodes);
}
std::vector<std::string> ProductTree::Removed(const ProductTree& before) const
{
    return Missing(before._nodes, _nodes);
}

} // namespace hostsim
