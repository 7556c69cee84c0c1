// The drags the kit plays over a module: the frame driver's scenario table.
#pragma once

#include <string>
#include <vector>

#include "Ending.h"
#include "Promise.h"

namespace conformance {

struct Scenario {
    const char* name;
    bool control;     ///< Control held: a copy
    bool several;     ///< every node of the structure's dragged list, else the first
    bool ontoRefused; ///< over the node the rules refuse, else the accepted one
    hostsim::Ending ending;
};

const std::vector<Scenario>& Scenarios();
const Scenario* FindScenario(const std::string& name);

/// Whether the drag is meant to end without a drop.
bool EndsWithoutDrop(const Scenario& scenario);

/// Whether `promise` says something in `scenario`.
bool Applies(Promise promise, const Scenario& scenario);

} // namespace conformance
