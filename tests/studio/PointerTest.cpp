// navdnd-studio under a real X pointer: each scenario starts the studio in its
// test mode and drags with xdotool as a person would, waiting before each
// next step for the event the studio reports, then checks the trees it prints
// at exit, the module's trace lines and that nothing is left alive or
// released twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "Scenario.h"
#include "StudioProcess.h"
#include "XPointer.h"

using namespace std::chrono_literals;

namespace {

// Generous: the machine may be busy. A wait that times out fails the test and
// the studio is killed, so a lost event never hangs the run.
constexpr auto kStartUp = 20s;
constexpr auto kEvent = 10s;

/// The pause after each pointer or key step, NAVDND_STUDIO_PACE_MS (none by
/// default). A studio slowed down, under memcheck, merges the pointer's moves
/// that come faster than it reads them, and Qt's item views start a drag only
/// at the second move they see past the press.
std::chrono::milliseconds Pace()
{
    const char* pace = std::getenv("NAVDND_STUDIO_PACE_MS");
    return std::chrono::milliseconds(pace ? std::stoi(pace) : 0);
}

/// Outside every editor: below the window, which the studio opens at the top
/// left of the 1280x800 screen CTest gives xvfb-run.
constexpr ScreenPoint kOutside{1200, 780};

class PointerTest : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: run under xvfb-run";
        std::vector<std::string> args{"--test-node", GetParam().from, "--test-node",
                                      GetParam().onto};
        if (const char* grab = std::getenv("NAVDND_STUDIO_GRAB"))
            args.insert(args.end(), {"--grab", grab});
        if (GetParam().script)
            args.push_back(std::string(ZOR_STUDIO_SCRIPTS) + "/" + GetParam().script);
        studio_ = std::make_unique<StudioProcess>(args);
        ASSERT_TRUE(studio_->WaitForEvent("ready", kStartUp)) << Report();
    }

    void Play(const Action& action)
    {
        switch (action.kind) {
        case Action::Move: XPointer::MoveTo(action.point); break;
        case Action::Press: XPointer::Press(); break;
        case Action::Release: XPointer::Release(); break;
        case Action::ControlDown: XPointer::KeyDown("ctrl"); break;
        case Action::ControlUp: XPointer::KeyUp("ctrl"); break;
        case Action::Escape: XPointer::Tap("Escape"); break;
        case Action::Await:
            ASSERT_TRUE(studio_->WaitForEvent(action.event, kEvent))
                << "the studio did not report \"" << action.event << "\"" << Report();
            return;
        }
        std::this_thread::sleep_for(pace_);
    }

    std::string Report() const
    {
        std::ostringstream out;
        out << "\n--- events:\n";
        for (const std::string& event : studio_->Events())
            out << event << "\n";
        out << "--- standard output:\n" << studio_->Output();
        out << "--- standard error:\n" << studio_->Errors();
        return out.str();
    }

    std::unique_ptr<StudioProcess> studio_;
    const std::chrono::milliseconds pace_ = Pace();
};

TEST_P(PointerTest, DragsAsAPersonWould)
{
    const std::vector<Action> gesture =
        Gesture(GetParam(), NodePositions(studio_->Events()), kOutside);
    ASSERT_FALSE(gesture.empty()) << Report();
    for (const Action& action : gesture) {
        Play(action);
        if (HasFatalFailure())
            return;
    }
    ASSERT_EQ(studio_->WaitForExit(kEvent), 0) << Report();

    const std::vector<std::string> trees = studio_->OutputLines();
    ExpectResult(GetParam(), gesture, studio_->Events(), trees, studio_->ErrorLines(), Report());
    for (const char* line : {"components alive at exit: 0", "references released twice: 0"})
        EXPECT_TRUE(std::find(trees.begin(), trees.end(), line) != trees.end())
            << "the trees lack: " << line << Report();
}

INSTANTIATE_TEST_SUITE_P(Studio, PointerTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
