#include "internal/Scenario.h"

namespace conformance {

const std::vector<Scenario>& Scenarios()
{
    using hostsim::Ending;
    static const std::vector<Scenario> scenarios = {
        {"Move", false, false, false, Ending::Drop},
        {"CopyWithControl", true, false, false, Ending::Drop},
        {"Refused", false, false, true, Ending::Drop},
        {"ReleasedOutside", false, false, false, Ending::Outside},
        {"CancelledWithEscape", false, false, false, Ending::Cancel},
        {"SeveralNodes", false, true, false, Ending::Drop},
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

bool EndsWithoutDrop(const Scenario& scenario)
{
    return scenario.ontoRefused || scenario.ending != hostsim::Ending::Drop;
}

bool Applies(Promise promise, const Scenario& scenario)
{
    switch (promise) {
    case Promise::NoDropNoCutWhenRefused: return EndsWithoutDrop(scenario);
    case Promise::MoveCutOnceCopyNever: return !EndsWithoutDrop(scenario);
    default: return true;
    }
}

} // namespace conformance
