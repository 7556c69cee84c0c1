// The drags the kit plays over a module: the frame driver's scenario table.
#pragma once

#include <string>
#include <vector>

#include "ConformanceModule.h"
#include "Ending.h"
#include "Promise.h"

namespace conformance {

struct Scenario {
    const char* name;
    bool control;     ///< Control held: a copy
    bool several;     ///< every node of the structure's dragged list, else the first
    bool ontoRefused; ///< over the node the rules refuse, else the accepted one
    hostsim::Ending ending;
    bool oneEditor; ///< source and target are the same editor: the drag stays inside it
};

const std::vector<Scenario>& Scenarios();
const Scenario* FindScenario(const std::string& name);

/// What `module` states its rules make of `scenario`; AsTheTable where it
/// states nothing.
Expectation ExpectationOf(const ConformanceModule& module, const Scenario& scenario);
/// Why `module`'s statement cannot be read: a scenario the table has not;
/// empty when it can.
std::string StatementProblem(const ConformanceModule& module);

/// The node the drag of `scenario` ends over: in the source editor for a
/// drag inside one editor, else the refused or the accepted node of the target.
const std::string& OntoOf(const Structure& structure, const Scenario& scenario);

/// Whether the drag is meant to end without a drop, as the table says or
/// as the module states.
bool EndsWithoutDrop(const Scenario& scenario, Expectation expected);

/// Whether `promise` says something in `scenario`, ending as `expected`.
bool Applies(Promise promise, const Scenario& scenario, Expectation expected);

} // namespace conformance
