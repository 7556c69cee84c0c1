// navdnd-studio under a real X pointer: each scenario starts the studio in its
// test mode, drags with xdotool as a person would, waiting on the events the
// studio reports, and checks the model it prints at exit, the module's trace
// lines and the reference balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "Pointer.h"
#include "StudioProcess.h"

using namespace std::chrono_literals;

namespace {

// Generous: the machine may be busy. A wait that times out fails the test and
// the studio is killed, so a lost event never hangs the run.
constexpr auto kStartUp = 20s;
constexpr auto kEvent = 10s;

/// Where the drag ends.
enum class Ending { Release, ReleaseOutside, Escape };

struct Scenario {
    const char* name;
    const char* from; ///< "<editor> <path>" of the dragged node
    const char*
        onto; ///< "<editor> <path>" of the target node; for ReleaseOutside the last node passed
    bool control;
    Ending ending;
    const char* outcome;               ///< the studio's "outcome" event
    std::vector<std::string> trees;    ///< lines the printed model must contain
    std::vector<std::string> missing;  ///< lines it must not contain
    std::vector<std::string> traces;   ///< module trace lines, in this order
    std::vector<std::string> noTraces; ///< module trace lines that must not appear
};

std::ostream& operator<<(std::ostream& out, const Scenario& scenario)
{
    return out << scenario.name;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// "node <editor> <path> <x> <y>" lines, keyed by "<editor> <path>".
std::map<std::string, ScreenPoint> NodePositions(const std::vector<std::string>& events)
{
    std::map<std::string, ScreenPoint> nodes;
    for (const std::string& event : events) {
        std::istringstream in(event);
        std::string word, editor, path;
        ScreenPoint point;
        if (in >> word >> editor >> path >> point.x >> point.y && word == "node")
            nodes[editor + " " + path] = point;
    }
    return nodes;
}

class PointerTest : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: run under xvfb-run";
        std::vector<std::string> args;
        if (const char* grab = std::getenv("NAVDND_STUDIO_GRAB"))
            args = {"--grab", grab};
        studio_ = std::make_unique<StudioProcess>(args);
        ASSERT_TRUE(studio_->WaitForEvent("ready", kStartUp)) << Report();
        nodes_ = NodePositions(studio_->Events());
    }

    ScreenPoint NodeAt(const std::string& node)
    {
        auto found = nodes_.find(node);
        if (found == nodes_.end())
            ADD_FAILURE() << "the studio shows no node " << node << Report();
        return found == nodes_.end() ? ScreenPoint{} : found->second;
    }

    /// Fails the test and gives false when the studio does not report the event in time.
    bool Await(const std::string& event)
    {
        if (studio_->WaitForEvent(event, kEvent))
            return true;
        ADD_FAILURE() << "the studio did not report \"" << event << "\"" << Report();
        return false;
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
    std::map<std::string, ScreenPoint> nodes_;
};

/// Past Qt's drag distance (10 pixels by default) in small steps.
constexpr int kDragPixels = 30;
constexpr int kDragSteps = 6;
constexpr int kGlideSteps = 12;

TEST_P(PointerTest, DragsAsAPersonWould)
{
    const Scenario& scenario = GetParam();
    ScreenPoint from = NodeAt(scenario.from);
    ScreenPoint onto = NodeAt(scenario.onto);
    ASSERT_FALSE(HasFailure());

    Pointer::MoveTo(from);
    Pointer::Press();
    ASSERT_TRUE(Await(std::string("pressed ") + scenario.from));
    ScreenPoint started{from.x + kDragPixels, from.y};
    Pointer::Glide(from, started, kDragSteps);
    ASSERT_TRUE(Await("StartDrag"));
    if (scenario.control) {
        Pointer::KeyDown("ctrl");
    }
    Pointer::Glide(started, onto, kGlideSteps);
    std::string over = std::string("DragOverRep ") + scenario.onto;
    if (scenario.control)
        over += " keys 9";
    ASSERT_TRUE(Await(over));

    switch (scenario.ending) {
    case Ending::Release: break;
    case Ending::ReleaseOutside:
        Pointer::Glide(onto, {onto.x, 790}, kGlideSteps);
        ASSERT_TRUE(Await("DragLeave"));
        break;
    case Ending::Escape: Pointer::Tap("Escape"); break;
    }
    Pointer::Release();
    if (scenario.control)
        Pointer::KeyUp("ctrl");

    ASSERT_TRUE(Await(std::string("outcome ") + scenario.outcome));
    std::optional<int> exitCode = studio_->WaitForExit(kEvent);
    ASSERT_EQ(exitCode, 0) << Report();

    std::vector<std::string> trees = studio_->OutputLines();
    for (const std::string& line : scenario.trees)
        EXPECT_TRUE(Contains(trees, line)) << "missing: " << line << Report();
    for (const std::string& line : scenario.missing)
        EXPECT_FALSE(Contains(trees, line)) << "unexpected: " << line << Report();

    std::vector<std::string> errors = studio_->ErrorLines();
    auto at = errors.begin();
    for (const std::string& line : scenario.traces) {
        at = std::find(at, errors.end(), line);
        EXPECT_NE(at, errors.end()) << "trace line missing or out of order: " << line << Report();
    }
    for (const std::string& line : scenario.noTraces)
        EXPECT_FALSE(Contains(errors, line)) << "unexpected trace line: " << line << Report();
    EXPECT_TRUE(Contains(trees, "components alive beyond the model: 0")) << Report();
    EXPECT_TRUE(Contains(trees, "references released twice: 0")) << Report();
}

const Scenario scenarios[] = {
    {"MoveBetweenEditors",
     "left bicycle/saddle",
     "right garage",
     false,
     Ending::Release,
     "moved",
     {},
     {},
     {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Studio, PointerTest, ::testing::ValuesIn(scenarios),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
