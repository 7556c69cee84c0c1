#include "ProductTree.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "Component.h"

namespace hostsim {

namespace {

void Collect(const Component* component, const std::string& path, const std::string& name,
             int depth, std::vector<ProductTree::Node>& nodes)
{
    nodes.push_back({path, name, component->Name(), depth, component->ReadOnly()});
    for (const Component::Instance& instance : component->Instances())
        Collect(instance.Child(), path + "/" + instance.name, instance.name, depth + 1, nodes);
}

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

void PrintNode(std::ostringstream& out, const char* mark, const ProductTree::Node& node)
{
    out << mark << std::string(2 * node.depth, ' ') << node.name;
    if (node.component != node.name)
        out << " (" << node.component << ")";
    if (node.readOnly)
        out << " [read-only]";
    out << '\n';
}

std::string ParentOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

/// The nodes of a snapshot by path, and each node's children in order.
class Index {
public:
    explicit Index(const std::vector<ProductTree::Node>& nodes)
    {
        for (const ProductTree::Node& node : nodes) {
            _nodes[node.path] = &node;
            if (node.depth == 0)
                _root = node.path;
            else
                _children[ParentOf(node.path)].push_back(node.path);
        }
    }
    const ProductTree::Node* Find(const std::string& path) const
    {
        auto found = _nodes.find(path);
        return found == _nodes.end() ? nullptr : found->second;
    }
    const std::vector<std::string>& Children(const std::string& path) const
    {
        static const std::vector<std::string> none;
        auto found = _children.find(path);
        return found == _children.end() ? none : found->second;
    }
    const std::string& Root() const { return _root; }

private:
    std::unordered_map<std::string, const ProductTree::Node*> _nodes;
    std::unordered_map<std::string, std::vector<std::string>> _children;
    std::string _root;
};

} // namespace

ProductTree ProductTree::Of(const Component* root, const std::string& rootPath)
{
    ProductTree tree;
    if (root) {
        std::string path = rootPath.empty() ? root->Name() : rootPath;
        std::size_t slash = path.rfind('/');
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

std::string ProductTree::Print() const
{
    std::ostringstream out;
    for (const Node& node : _nodes)
        PrintNode(out, "", node);
    return out.str();
}

std::string ProductTree::PrintChanges(const ProductTree& before) const
{
    // Each node's children are those of the tree after, with every child that
    // was removed put back right after the sibling it followed before.
    const Index then(before._nodes);
    const Index now(_nodes);
    std::ostringstream out;
    std::function<void(const std::string&)> emit = [&](const std::string& path) {
        const Node* was = then.Find(path);
        const Node* is = now.Find(path);
        PrintNode(out, was && is ? "  " : is ? "+ " : "- ", is ? *is : *was);
        std::vector<std::string> children = now.Children(path);
        const std::vector<std::string>& previous = then.Children(path);
        for (std::size_t i = 0; i < previous.size(); ++i) {
            if (now.Find(previous[i]))
                continue;
            auto at = i == 0 ? children.begin()
                             : std::find(children.begin(), children.end(), previous[i - 1]) + 1;
            children.insert(at, previous[i]);
        }
        for (const std::string& child : children)
            emit(child);
    };
    std::string root = !now.Root().empty() ? now.Root() : then.Root();
    if (!root.empty())
        emit(root);
    if (!then.Root().empty() && then.Root() != root)
        emit(then.Root());
    return out.str();
}

} // namespace hostsim
