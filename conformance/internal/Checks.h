// Each promise checked over the plays of one scenario.
#pragma once

#include <string>

#include "Promise.h"

namespace conformance {

struct ConformanceModule;
struct Play;
struct Scenario;

struct Verdict {
    bool kept = true;
    std::string brokenBy; ///< the first call that broke the promise, or what was found
};

/// Whether `module` keeps `promise` in `scenario`, whose clean play is
/// `clean`; the sweep plays the scenario again with every failure in turn.
Verdict CheckScenario(Promise promise, const ConformanceModule& module, const Scenario& scenario,
                      const Play& clean);
/// What is wrong with a play that every drag keeps, a failure injected or
/// not: a reference kept, the dragged flag or the clipboard left, a node
/// lost or duplicated, a cut without a reported move; empty when nothing.
std::string SweepViolation(const Play& play);

/// The promises kept once for the module.
Verdict CheckModule(Promise promise, const ConformanceModule& module);

} // namespace conformance
