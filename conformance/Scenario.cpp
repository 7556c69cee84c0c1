/*
 * Holds the table of drags the kit plays and works out, for a module and a scenario, how the drag
 * should end and which promises speak about it. ExpectationOf lets a module's own statement stand
 * in for the table; its result is passed to EndsWithoutDrop, on which Applies rests.
 */
#include "internal/Scenario.h"

namespace conformance {

// Built on the first call and kept until the program ends, so the pointers FindScenario hands out
// stay valid.
const std::vector<Scenario>& Scenarios()
{
    using hostsim::Ending;
    static const std::vector<Scenario> scenarios = {
        {"Move", false, false, false, Ending::Drop, false},
        {"CopyWithControl", true, false, false, Ending::Drop, false},
        {"Refused", false, false, true, Ending::Drop, false},
        {"ReleasedOutside", false, false, false, Ending::Outside, false},
        {"CancelledWithEscape", false, false, false, Ending::Cancel, false},
        {"SeveralNodes", false, true, false, Ending::Drop, false},
        {"MoveInOneEditor", false, false, false, Ending::Drop, true},
        {"CopyInOneEditor", true, false, false, Ending::Drop, true},
    };
    return scenarios;
}

const Scenario* FindScenario(const std::string& name)
{
    for (const Scenario& scenario : Scenarios())
        if (name == scenario.name)
            return &scenario;
    return nullptr;
}

Expectation ExpectationOf(const ConformanceModule& module, const Scenario& scenario)
{
    auto stated = module.expectations.find(scenario.name);
    return stated == module.expectations.end() ? Expectation::AsTheTable : stated->second;
}

std::string StatementProblem(const ConformanceModule& module)
{
    for (const auto& [name, expected] : module.expectations) {
        if (!FindScenario(name))
            return "the module states an ending for " + name + ", a scenario the kit has not";
        // Takes Refused for the highest Expectation, so an enumerator placed after it would be
        // reported as unknown.
        if (expected > Expectation::Refused)
            return "the module states an ending the kit does not know for " + name + ": " +
                   std::to_string(static_cast<unsigned>(expected));
    }
    return "";
}

const std::string& OntoOf(const Structure& structure, const Scenario& scenario)
{
    // The editor is asked first: in a drag inside one editor `ontoRefused` has no say.
    return scenario.oneEditor     ? structure.ontoInSource
           : scenario.ontoRefused ? structure.refusedOnto
                                  : structure.onto;
}

bool EndsWithoutDrop(const Scenario& scenario, Expectation expected)
{
    // The "Refused" scenario has Ending::Drop but still counts as ending without one, through
    // `ontoRefused`.
    return expected == Expectation::Refused || scenario.ontoRefused ||
           scenario.ending != hostsim::Ending::Drop;
}

bool Applies(Promise promise, const Scenario& scenario, Expectation expected)
{
    // The two drag promises exclude each other: "CancelledWithEscape" gets the first, "Move" the
    // second unless the module states Refused.
    switch (promise) {
    case Promise::NoDropNoCutWhenRefused: return EndsWithoutDrop(scenario, expected);
    case Promise::MoveCutOnceCopyNever: return !EndsWithoutDrop(scenario, expected);
    default: return true;
    }
}

} // namespace conformance
