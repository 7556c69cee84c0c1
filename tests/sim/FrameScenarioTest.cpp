// The drags every frame plays, through the simulator's script lines: the
// same ending calls, outcome and trees as the studio and the OLE frame.
#include <gtest/gtest.h>

#include "FrameScenarios.h"
#include "SimFixture.h"

namespace {

class FrameScenarioTest : public SimFixture, public ::testing::WithParamInterface<FrameScenario> {};

TEST_P(FrameScenarioTest, SimulatorGivesTheRowsCalls)
{
    const FrameScenario& scenario = GetParam();
    ASSERT_TRUE(Run("demonstration\n")) << err_.str();
    const Trees before = TreesOf(*session_);
    ASSERT_TRUE(Line(scenario.line)) << err_.str();
    const FrameRun run = RunOf(*session_, before);
    EXPECT_FRAME_RUN(scenario, run, "navdnd-sim");
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameScenarioTest, ::testing::ValuesIn(FrameScenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
