#include "LimitChecks.h"

#include <algorithm>
#include <cstddef>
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

const Extent& Measure::Of(const Component* top)
{
    std::vector<std::pair<const Component*, std::size_t>> pending{{top, 0}};
    while (!pending.empty()) {
        const Component* component = pending.back().first;
        std::size_t next = pending.back().second;
        if (next == 0 && _known.count(component)) {
            pending.pop_back();
            continue;
        }
        const std::vector<Component::Instance>& instances = component->Instances();
        if (next < instances.size()) {
            ++pending.back().second;
            const Component* child = instances[next].Child();
            if (!_known.count(child))
                pending.emplace_back(child, 0);
            continue;
        }
        Extent extent;
        for (const Component::Instance& instance : instances) {
            const Extent& child = _known.at(instance.Child());
            extent.nodes = std::min(_cap, extent.nodes + child.nodes);
            extent.height = std::max(extent.height, child.height + 1);
        }
        _known[component] = extent;
        pending.pop_back();
    }
    return _known.at(top);
}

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
    Extent extent = Measure(limits.shownNodes + 1).Of(component);
    if (shown + extent.nodes > limits.shownNodes)
        return Beyond(limits.shownNodes, "nodes", subject, "the editors would show ");
    if (extent.height > limits.depth)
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
    if (showings == 0)
        return std::nullopt;
    Measure measure(limits.shownNodes + 1);
    long long added = newLeaves;
    int height = newLeaves > 0 ? 0 : -1;
    for (const Component* child : children) {
        const Extent& extent = measure.Of(child);
        added = std::min(limits.shownNodes + 1, added + extent.nodes);
        height = std::max(height, extent.height);
    }
    if (added > 0 && (added > limits.shownNodes || showings > limits.shownNodes / added ||
                      shownNow + showings * added > limits.shownNodes))
        return Beyond(limits.shownNodes, "nodes", subject, "the editors would show ");
    if (height >= 0 && deepest + 1 + height > limits.depth)
        return Beyond(limits.depth, "levels below a root", subject);
    return std::nullopt;
}

} // namespace navsim
