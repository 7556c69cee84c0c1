// Product trees as a person reads them: indented, with the nodes a drag added
// ("+") and removed ("-") marked, and long stretches without a change folded
// into one line; and the one-line form that `expect tree` compares.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "ProductTree.h"

namespace navsim {

class TreeView {
public:
    /// Subtrees with more nodes below than this, and no change in them, print
    /// as one line.
    static constexpr long long FoldAfterDrag = 20;
    static constexpr long long FoldShown = 50;

    static void Print(std::ostream& out, const hostsim::ProductTree& tree,
                      long long foldBelow = FoldShown);
    /// Prints `after` with the nodes not in `before` marked "+", and those no
    /// longer there marked "-" where they were.
    static void PrintChanges(std::ostream& out, const hostsim::ProductTree& before,
                             const hostsim::ProductTree& after,
                             long long foldBelow = FoldAfterDrag);

    /// How a node is named wherever it is shown: the instance's name, then
    /// " (component)" when that differs and is not COMPONENT-n, then
    /// " [read-only]".
    static std::string Label(const std::string& name, const std::string& component, bool readOnly);

    /// The index of the node at `path` ("bicycle/frame"), or -1.
    static int Find(const hostsim::ProductTree& tree, const std::string& path);
    /// The names of the children of the node at `index`, in order.
    static std::vector<std::string> Children(const hostsim::ProductTree& tree, int index);
    /// "name(child child(grandchild))" for the subtree at `index`; a name with
    /// blanks is quoted. Stops after about `limit` bytes, ending in "...".
    static std::string Compact(const hostsim::ProductTree& tree, int index, std::size_t limit);
    /// The one-line form `text` written the way Compact writes: the same
    /// names and brackets, one blank between siblings, none next to a bracket.
    static std::string Canonical(const std::string& text);
};

} // namespace navsim
