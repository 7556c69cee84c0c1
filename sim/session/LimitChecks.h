// The checks that keep a session within its limits (Limits.h): each refuses
// what it is asked for before anything is made, naming what is at fault.
#pragma once

#include <string>
#include <vector>

#include "Limits.h"
#include "SessionError.h"

namespace hostsim {
class Component;
class NavigationEditor;
class ProductModel;
} // namespace hostsim

namespace navsim {

/// "LEAD more than LIMIT WHAT", naming `subject`.
Failure Beyond(long long limit, const std::string& what, const std::string& subject,
               const std::string& lead = "");

/// Refuses a model that would hold more components or instances than the
/// limits allow once `created` components and `addedInstances` instances are made.
Failure CheckModelSize(const hostsim::ProductModel& model, const Limits& limits, long long created,
                       long long addedInstances, const std::string& subject);

/// Refuses an editor of `component` when the editors, showing `shown` nodes
/// now, would show too many nodes, or the component has too many levels.
Failure CheckOpening(const hostsim::Component* component, long long shown, const Limits& limits,
                     const std::string& subject);

/// Refuses new children of `parent` (instances of `children`, and
/// `newLeaves` new components) that would make `editors`, each of whose rows
/// that shows the parent gets them, show too many nodes or levels.
Failure CheckGrowth(const std::vector<const hostsim::NavigationEditor*>& editors,
                    const hostsim::Component* parent,
                    const std::vector<const hostsim::Component*>& children, int newLeaves,
                    const std::string& subject, const Limits& limits);

} // namespace navsim
