// Every fallible host operation of each scenario made to fail in turn: the nth
// alone, then the nth and every later one. Each run must end in the outcome
// the module promises for that failure, with every reference given back.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "Scenario.h"

namespace {

TEST(FaultSweepTest, EveryHostFailureInTurn)
{
    int scenarios = 0, injected = 0, found = 0;
    // A changed trace text is reported once, at its first run: the text moved, not the logic.
    std::set<std::string> changedTexts;
    auto reported = [&](const std::vector<std::string>& wrong) {
        return !wrong.empty() && (wrong.front().rfind(ChangedText, 0) != 0 ||
                                  changedTexts.insert(wrong.front()).second);
    };
    for (const Scenario& scenario : Scenarios()) {
        ++scenarios;
        Observation clean = RunScenario(scenario, 0, false);
        std::vector<std::string> cleanWrong = Violations(scenario, clean);
        EXPECT_FALSE(reported(cleanWrong)) << scenario.name << ": " << cleanWrong.front();
        EXPECT_TRUE(clean.started) << scenario.name;

        int count = CountFallibleOperations(scenario);
        EXPECT_GT(count, 0) << scenario.name;
        for (int n = 1; n <= count; ++n) {
            for (bool andAfter : {false, true}) {
                Observation seen = RunScenario(scenario, n, andAfter);
                injected += static_cast<int>(seen.injected.size());
                std::vector<std::string> wrong = Violations(scenario, seen);
                if (!reported(wrong))
                    continue;
                ++found;
                ADD_FAILURE() << scenario.name << ", operation " << n
                              << (andAfter ? " and after" : "") << " ("
                              << (seen.injected.empty()
                                      ? "none"
                                      : hostsim::control::OpName(seen.injected.front()))
                              << "): " << wrong.front();
            }
        }
    }
    std::cout << "fault sweep: " << scenarios << " scenarios, " << injected
              << " injected failures, " << found << " failures found" << std::endl;
}

} // namespace
