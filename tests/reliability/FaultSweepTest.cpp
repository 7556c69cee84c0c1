// Every fallible host operation of each scenario made to fail in turn: the nth
// alone, then the nth and every later one. Each run must end in the outcome
// the module promises for that failure, with every reference given back.
#include <gtest/gtest.h>

#include <iostream>

#include "Scenario.h"

namespace {

TEST(FaultSweepTest, EveryHostFailureInTurn)
{
    int scenarios = 0, injected = 0;
    FailureTally tally;
    for (const Scenario& scenario : Scenarios()) {
        ++scenarios;
        Observation clean = RunScenario(scenario, 0, false);
        tally.Add(std::string(scenario.name) + ", clean run", Violations(scenario, clean));
        EXPECT_TRUE(clean.started) << scenario.name;

        int count = CountFallibleOperations(scenario);
        EXPECT_GT(count, 0) << scenario.name;
        for (int n = 1; n <= count; ++n) {
            for (bool andAfter : {false, true}) {
                Observation seen = RunScenario(scenario, n, andAfter);
                injected += static_cast<int>(seen.injected.size());
                tally.Add(SweepRun(scenario.name, n, andAfter, seen.injected),
                          Violations(scenario, seen));
            }
        }
    }
    tally.Report();
    std::cout << "fault sweep: " << scenarios << " scenarios, " << injected
              << " injected failures, " << tally.FailedRuns() << " failures found" << std::endl;
}

} // namespace
