// A snapshot of a product tree, to compare (the simulator's TreeView prints it).
#pragma once

#include <string>
#include <vector>

#include "ZORHostExport.h"

namespace hostsim {

class Component;

/// The nodes under a root as they are when the snapshot is taken, in tree
/// order. A snapshot holds no references: it is text and flags only.
class ZOR_HOST_API ProductTree {
public:
    struct Node {
        std::string path;      ///< "bicycle/front-wheel/rim"
        std::string name;      ///< the instance's name, or the root component's
        std::string component; ///< the component's name
        int depth = 0;         ///< 0 for the root
        bool readOnly = false;
        bool operator==(const Node& other) const
        {
            return path == other.path && name == other.name && component == other.component &&
                   depth == other.depth && readOnly == other.readOnly;
        }
    };

    ProductTree() = default;
    /// A tree of these nodes, in tree order.
    explicit ProductTree(std::vector<Node> nodes);
    /// The tree under `root`, with `rootPath` as the root's path (by default
    /// the component's name).
    static ProductTree Of(const Component* root, const std::string& rootPath = "");

    const std::vector<Node>& Nodes() const;
    bool operator==(const ProductTree& other) const;
    bool operator!=(const ProductTree& other) const;

    /// Paths in this tree and not in `before`, and the other way round, in tree order.
    std::vector<std::string> Added(const ProductTree& before) const;
    std::vector<std::string> Removed(const ProductTree& before) const;

private:
    std::vector<Node> _nodes;
};

} // namespace hostsim
