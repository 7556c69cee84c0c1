// A snapshot of a product tree, to compare (the simulator's TreeView prints it).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ZORProductExport.h"

namespace hostsim {

class Component;

/// The nodes under a root as they are when the snapshot is taken, in tree
/// order. A snapshot holds no references: it is text and flags only. A node
/// keeps its own name, and its path is made when asked for, from the root's
/// path and the names of the nodes above it. Copies share the nodes.
class ZOR_PRODUCT_API ProductTree {
public:
    struct Node {
        std::string name;      ///< the instance's name, or the root component's
        std::string component; ///< the component's name
        int depth = 0;         ///< 0 for the root
        bool readOnly = false;
        bool operator==(const Node& other) const
        {
            return name == other.name && component == other.component && depth == other.depth &&
                   readOnly == other.readOnly;
        }
    };

    ProductTree();
    /// A tree of these nodes, in tree order, under a root at `rootPath` (by
    /// default the root's name).
    explicit ProductTree(std::vector<Node> nodes, std::string rootPath = "");
    /// The tree under `root`, with `rootPath` as the root's path (by default
    /// the component's name).
    static ProductTree Of(const Component* root, std::string rootPath = "");

    /// The same nodes under a root at `rootPath`; the two trees share them.
    ProductTree MovedTo(std::string rootPath) const;

    const std::vector<Node>& Nodes() const;
    /// The path of the node at `index` of Nodes(): "bicycle/front-wheel/rim".
    std::string PathOf(std::size_t index) const;
    /// The index of the node at `path`, or -1.
    int Find(const std::string& path) const;
    bool operator==(const ProductTree& other) const;
    bool operator!=(const ProductTree& other) const;

    /// Paths in this tree and not in `before`, and the other way round, in tree order.
    std::vector<std::string> Added(const ProductTree& before) const;
    std::vector<std::string> Removed(const ProductTree& before) const;
    /// The same as indexes of the nodes: of this tree's, and of `before`'s.
    std::vector<std::size_t> AddedNodes(const ProductTree& before) const;
    std::vector<std::size_t> RemovedNodes(const ProductTree& before) const;

    /// No node: the parent of a root.
    static constexpr std::size_t Absent = static_cast<std::size_t>(-1);

private:
    /// For each node of this tree, the index of the node at the same path in
    /// `other`, or Absent.
    std::vector<std::size_t> Match(const ProductTree& other) const;
    std::vector<std::string> PathsOf(const std::vector<std::size_t>& indexes) const;
    /// The node's part of its path: the root's path for the first root.
    std::string_view OwnPart(std::size_t index) const;
    /// The index of the node's parent, or Absent.
    std::size_t Up(std::size_t index) const;

    /// The nodes and the parent of each but the first, a root, whose list
    /// would hold only Absent for a tree of one node; up[i - 1] is the
    /// parent of node i, Absent for a later root. A snapshot never changes,
    /// so copies share them.
    struct Shape {
        std::vector<Node> nodes;
        std::vector<std::size_t> up;
    };
    ProductTree(std::shared_ptr<const Shape> shape, std::string rootPath);

    std::shared_ptr<const Shape> _shape;
    std::string _rootPath;
};

} // namespace hostsim
