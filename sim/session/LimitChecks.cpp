/*
 * Works out how large the model and the editors' views would become and returns a Failure when a
 * limit would be passed; reaching a limit exactly is allowed. Node counts and heights are cut off
 * at one past the limit, which is enough to refuse and keeps the sums small. Nothing here changes
 * the model or an editor, so a caller checks first and makes things afterwards.
 */
#include "LimitChecks.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "Component.h"
#include "NavigationEditor.h"
#include "ProductModel.h"

namespace navsim {

using hostsim::Component;

Failure Beyond(long long limit, const std::string& what, const std::string& subject,
               const std::string& lead)
{
    return SessionError{lead + "more than " + std::to_string(limit) + " " + what, subject};
}

namespace {

/// A count of the model, or one past `limit` when it is beyond it.
long long AtMost(std::size_t count, long long limit)
{
    // Compared unsigned, so that a huge count is caught before the conversion could turn it
    // negative; `limit` must not be negative.
    return count > static_cast<std::size_t>(limit) ? limit + 1 : static_cast<long long>(count);
}

/// The nodes under a node of `top`, itself included, or one past `limit`
/// when they are more. The component's own count answers unless shared
/// components made it overflow; then the components are counted depth
/// first, each once, capped.
long long NodesUnder(const Component* top, long long limit)
{
    if (top->NodesExact())
        return AtMost(top->Nodes(), limit);
    std::unordered_map<const Component*, long long> known;
    // A stack of components, each with the index of its next child to look at. It takes the place
    // of recursion and relies on no component containing itself.
    std::vector<std::pair<const Component*, std::size_t>> pending{{top, 0}};
    while (!pending.empty()) {
        const Component* component = pending.back().first;
        const std::vector<Component::Instance>& instances = component->Instances();
        if (pending.back().second < instances.size()) {
            // The index moves on before the push below, which may reallocate the stack.
            const Component* child = instances[pending.back().second++].Child();
            if (child->NodesExact())
                known.emplace(child, AtMost(child->Nodes(), limit));
            else if (!known.count(child))
                pending.emplace_back(child, 0);
            continue;
        }
        // Reached once each child is in `known`, so at() finds it. The cap is applied at each
        // addition: with a limit of 10 the count stops at 11.
        long long nodes = 1;
        for (const Component::Instance& instance : instances)
            nodes = std::min(limit + 1, nodes + known.at(instance.Child()));
        known[component] = nodes;
        pending.pop_back();
    }
    return known.at(top);
}

} // namespace

Failure CheckModelSize(const hostsim::ProductModel& model, const Limits& limits, long long created,
                       long long addedInstances, const std::string& subject)
{
    long long components = static_cast<long long>(model.Components().size()) + created;
    if (components > limits.components)
        return Beyond(limits.components, "components", subject);
    long long instances = static_cast<long long>(model.InstanceCount()) + addedInstances;
    if (instances > limits.instances)
        return Beyond(limits.instances, "instances", subject);
    return std::nullopt;
}

Failure CheckOpening(const Component* component, long long shown, const Limits& limits,
                     const std::string& subject)
{
    if (shown + NodesUnder(component, limits.shownNodes) > limits.shownNodes)
        return Beyond(limits.shownNodes, "nodes", subject, "the editors would show ");
    if (AtMost(component->Height(), limits.depth) > limits.depth)
        return Beyond(limits.depth, "levels below a root", subject);
    return std::nullopt;
}

Failure CheckGrowth(const std::vector<const hostsim::NavigationEditor*>& editors,
                    const Component* parent, const std::vector<const Component*>& children,
                    int newLeaves, const std::string& subject, const Limits& limits)
{
    long long shownNow = 0;
    long long showings = 0; // rows that show the parent: each gets the new children
    int deepest = -1;
    for (const hostsim::NavigationEditor* editor : editors) {
        shownNow += static_cast<long long>(editor->RowCount());
        for (const hostsim::NavigationEditor::Row* row : editor->Showing(parent)) {
            ++showings;
            deepest = std::max(deepest, row->depth);
        }
    }
    // A parent that no editor shows adds no rows, whatever it is given.
    if (showings == 0)
        return std::nullopt;
    long long added = newLeaves;
    // -1 stands for nothing added, 0 for new leaves alone.
    int height = newLeaves > 0 ? 0 : -1;
    for (const Component* child : children) {
        added = std::min(limits.shownNodes + 1, added + NodesUnder(child, limits.shownNodes));
        height = std::max(height, static_cast<int>(AtMost(child->Height(), limits.depth)));
    }
    // The division tests the product before it is computed: with a limit of 1000000 and 300 nodes
    // added per showing, 1000000 / 300 = 3333, so 3334 showings are refused. Testing `added > 0`
    // first keeps the divisor from being zero.
    if (added > 0 && (added > limits.shownNodes || showings > limits.shownNodes / added ||
                      shownNow + showings * added > limits.shownNodes))
        return Beyond(limits.shownNodes, "nodes", subject, "the editors would show ");
    // A parent at depth 3 that gets a child of height 2 reaches level 3 + 1 + 2 = 6.
    if (height >= 0 && deepest + 1 + height > limits.depth)
        return Beyond(limits.depth, "levels below a root", subject);
    return std::nullopt;
}

} // namespace navsim
