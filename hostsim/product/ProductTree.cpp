#include "ProductTree.h"

#include <map>
#include <memory>
#include <utility>

#include "Component.h"

namespace hostsim {

namespace {

/// Adds the node and those under it in tree order, each but the first with
/// its parent.
void Collect(const Component* component, const std::string& name, int depth, std::size_t parent,
             std::vector<ProductTree::Node>& nodes, std::vector<std::size_t>& up)
{
    const std::size_t self = nodes.size();
    nodes.push_back({name, component->Name(), depth, component->ReadOnly()});
    if (self > 0)
        up.push_back(parent);
    for (const Component::Instance& instance : component->Instances())
        Collect(instance.Child(), instance.name, depth + 1, self, nodes, up);
}

/// Each node's parent but the first's, from the depths of the nodes in tree
/// order.
std::vector<std::size_t> Parents(const std::vector<ProductTree::Node>& nodes)
{
    std::vector<std::size_t> up(nodes.empty() ? 0 : nodes.size() - 1, ProductTree::Absent);
    std::vector<std::size_t> open; // the nodes from a root down to the last one
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        while (!open.empty() && nodes[open.back()].depth >= nodes[i].depth)
            open.pop_back();
        if (!open.empty())
            up[i - 1] = open.back();
        open.push_back(i);
    }
    return up;
}

} // namespace

ProductTree::ProductTree() : _shape(std::make_shared<Shape>()) {}

ProductTree::ProductTree(std::vector<Node> nodes, std::string rootPath)
    : _rootPath(std::move(rootPath))
{
    auto shape = std::make_shared<Shape>();
    shape->nodes = std::move(nodes);
    shape->up = Parents(shape->nodes);
    if (_rootPath.empty() && !shape->nodes.empty())
        _rootPath = shape->nodes.front().name;
    _shape = std::move(shape);
}

ProductTree::ProductTree(std::shared_ptr<const Shape> shape, std::string rootPath)
    : _shape(std::move(shape)),
      _rootPath(std::move(rootPath))
{
}

ProductTree ProductTree::MovedTo(std::string rootPath) const
{
    return ProductTree(_shape, std::move(rootPath));
}

ProductTree ProductTree::Of(const Component* root, std::string rootPath)
{
    if (!root)
        return ProductTree();
    if (rootPath.empty())
        rootPath = root->Name();
    std::size_t slash = rootPath.rfind('/');
    // The parents come with the walk and the room with the model's count:
    // a tree of one part is the shape and its list of one node.
    auto shape = std::make_shared<Shape>();
    if (root->NodesExact()) {
        shape->nodes.reserve(root->Nodes());
        shape->up.reserve(root->Nodes() - 1);
    }
    Collect(root, slash == std::string::npos ? rootPath : rootPath.substr(slash + 1), 0, Absent,
            shape->nodes, shape->up);
    return ProductTree(std::move(shape), std::move(rootPath));
}

const std::vector<ProductTree::Node>& ProductTree::Nodes() const
{
    return _shape->nodes;
}

std::size_t ProductTree::Up(std::size_t index) const
{
    return index == 0 ? Absent : _shape->up[index - 1];
}

std::string_view ProductTree::OwnPart(std::size_t index) const
{
    return index == 0 ? std::string_view(_rootPath) : std::string_view(_shape->nodes[index].name);
}

std::string ProductTree::PathOf(std::size_t index) const
{
    std::vector<std::size_t> chain;
    for (std::size_t at = index; at != Absent; at = Up(at))
        chain.push_back(at);
    std::string path(OwnPart(chain.back()));
    for (auto at = chain.rbegin() + 1; at != chain.rend(); ++at)
        path += "/" + _shape->nodes[*at].name;
    return path;
}

int ProductTree::Find(const std::string& path) const
{
    // The paths in tree order, each made from its parent's in one string.
    std::string at;
    std::vector<std::size_t> lengths; // of the path at each depth down to the last node
    for (std::size_t i = 0; i < _shape->nodes.size(); ++i) {
        const auto depth = static_cast<std::size_t>(_shape->nodes[i].depth);
        lengths.resize(depth);
        at.resize(depth == 0 ? 0 : lengths.back());
        if (depth > 0)
            at += '/';
        at += OwnPart(i);
        if (at == path)
            return static_cast<int>(i);
        lengths.push_back(at.size());
    }
    return -1;
}

bool ProductTree::operator==(const ProductTree& other) const
{
    return _rootPath == other._rootPath && _shape->nodes == other._shape->nodes;
}
bool ProductTree::operator!=(const ProductTree& other) const
{
    return !(*this == other);
}

std::vector<std::size_t> ProductTree::Match(const ProductTree& other) const
{
    // The nodes of `other` by their parent and their part of the path.
    std::map<std::pair<std::size_t, std::string_view>, std::size_t> there;
    for (std::size_t i = 0; i < other._shape->nodes.size(); ++i)
        there.emplace(std::make_pair(other.Up(i), other.OwnPart(i)), i);
    std::vector<std::size_t> match(_shape->nodes.size(), Absent);
    for (std::size_t i = 0; i < _shape->nodes.size(); ++i) {
        const std::size_t up = Up(i) == Absent ? Absent : match[Up(i)];
        if (Up(i) != Absent && up == Absent)
            continue;
        auto found = there.find({up, OwnPart(i)});
        if (found != there.end())
            match[i] = found->second;
    }
    return match;
}

std::vector<std::size_t> ProductTree::AddedNodes(const ProductTree& before) const
{
    const std::vector<std::size_t> match = Match(before);
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < match.size(); ++i)
        if (match[i] == Absent)
            added.push_back(i);
    return added;
}
std::vector<std::size_t> ProductTree::RemovedNodes(const ProductTree& before) const
{
    return before.AddedNodes(*this);
}

std::vector<std::string> ProductTree::PathsOf(const std::vector<std::size_t>& indexes) const
{
    std::vector<std::string> paths;
    paths.reserve(indexes.size());
    for (std::size_t index : indexes)
        paths.push_back(PathOf(index));
    return paths;
}

std::vector<std::string> ProductTree::Added(const ProductTree& before) const
{
    return PathsOf(AddedNodes(before));
}
std::vector<std::string> ProductTree::Removed(const ProductTree& before) const
{
    return before.PathsOf(RemovedNodes(before));
}

} // namespace hostsim
