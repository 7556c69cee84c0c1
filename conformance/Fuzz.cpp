/*
 * Plays a run of random sequences against the module and stops at the first that cannot be set up
 * or breaks the sweep's rules. The failing verdict carries that sequence's own seed, scenario and
 * steps.
 */
#include "internal/Fuzz.h"

#include "ConformanceModule.h"
#include "FuzzFrame.h"
#include "internal/Play.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

/// The root the drag's editor shows: the pointer's first row.
const std::string& FirstRowOf(const Structure& structure, const Scenario& scenario)
{
    return scenario.oneEditor ? structure.sourceRoot : structure.targetRoot;
}

} // namespace

Verdict FuzzSequences(const ConformanceModule& module, std::uint32_t seed, int count,
                      const std::function<void(const std::string&)>& playing)
{
    const std::vector<Scenario>& scenarios = Scenarios();
    for (int i = 0; i < count; ++i) {
        // One number picks both the scenario and the steps, so a sequence can be replayed alone:
        // the fifth of seed 100 has seed 104, and seed 104 with count 1 plays it again. The sum
        // wraps round at 32 bits.
        const std::uint32_t own = seed + static_cast<std::uint32_t>(i);
        const Scenario& scenario = scenarios[own % scenarios.size()];
        const FuzzFrame frame(FuzzFrame::RandomSteps(own));
        std::string sequence = "sequence " + std::to_string(i + 1) + " (seed " +
                               std::to_string(own) + ") in " + scenario.name + ": " +
                               frame.Describe(FirstRowOf(module.structure, scenario),
                                              OntoOf(module.structure, scenario));
        // Told before the play, so that the sequence is known even if the module brings the
        // process down.
        if (playing)
            playing(sequence);
        const Play play = PlayScenario(module, scenario, 0, false, frame);
        const std::string wrong =
            play.setupProblem.empty() ? SweepViolation(play) : play.setupProblem;
        if (!wrong.empty())
            return {false, sequence.append(": ").append(wrong)};
    }
    return {};
}

} // namespace conformance
