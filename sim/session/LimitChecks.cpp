#include "LimitChecks.h"

#include <algorithm>
#include <cstddef>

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
    return count > static_cast<std::size_t>(limit) ? limit + 1 : static_cast<long long>(count);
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
    if (shown + AtMost(component->Nodes(), limits.shownNodes) > limits.shownNodes)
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
    if (showings == 0)
        return std::nullopt;
    long long added = newLeaves;
    int height = newLeaves > 0 ? 0 : -1;
    for (const Component* child : children) {
        added = std::min(limits.shownNodes + 1, added + AtMost(child->Nodes(), limits.shownNodes));
        height = std::max(height, static_cast<int>(AtMost(child->Height(), limits.depth)));
    }
    if (added > 0 && (added > limits.shownNodes || showings > limits.shownNodes / added ||
                      shownNow + showings * added > limits.shownNodes))
        return Beyond(limits.shownNodes, "nodes", subject, "the editors would show ");
    if (height >= 0 && deepest + 1 + height > limits.depth)
        return Beyond(limits.depth, "levels below a root", subject);
    return std::nullopt;
}

} // namespace navsim
