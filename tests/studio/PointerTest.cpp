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

#include "StudioProcess.h"
#include "XPointer.h"

using namespace std::chrono_literals;

namespace {

// Generous: the machine may be busy. A wait that times out fails the test and
// the studio is killed, so a lost event never hangs the run.
constexpr auto kStartUp = 20s;
constexpr auto kEvent = 10s;

/// How the drag ends once the pointer is over `onto`.
enum class Ending {
    Release,        ///< the button is let go there
    ReleaseOutside, ///< the pointer leaves every editor first
    Escape          ///< Escape abandons the drag, then the button is let go
};

struct Scenario {
    const char* name;
    const char* from; ///< "<editor> <path>" of the dragged node
    const char* onto; ///< "<editor> <path>" of the node the pointer goes to ("-": no node)
    bool control;     ///< Control held from the drag's start to its end
    Ending ending;
    const char* outcome;             ///< the studio's "outcome" event
    std::vector<std::string> trees;  ///< lines of the model printed at exit
    std::vector<std::string> traces; ///< module trace lines (their beginnings), in this order
    std::vector<std::string> absent; ///< module trace lines (their beginnings) not written
    /// The script the studio opens its editors with, in this directory;
    /// without one the demonstration's structure.
    const char* script = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Scenario& scenario)
{
    return out << scenario.name;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// The first line at or after `from` that begins with `prefix`.
std::vector<std::string>::const_iterator FindLine(std::vector<std::string>::const_iterator from,
                                                  const std::vector<std::string>& lines,
                                                  const std::string& prefix)
{
    return std::find_if(from, lines.end(),
                        [&](const std::string& line) { return StartsWith(line, prefix); });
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
        if (GetParam().script)
            args.push_back(std::string(ZOR_STUDIO_SCRIPTS) + "/" + GetParam().script);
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

/// Outside every editor: below the window, which the studio opens at the top left.
constexpr ScreenPoint kOutside{1200, 780};

TEST_P(PointerTest, DragsAsAPersonWould)
{
    const Scenario& scenario = GetParam();
    const ScreenPoint from = NodeAt(scenario.from);
    const ScreenPoint onto = NodeAt(scenario.onto);
    ASSERT_FALSE(HasFailure());

    XPointer::MoveTo(from);
    XPointer::Press();
    ASSERT_TRUE(Await(std::string("pressed ") + scenario.from));
    const ScreenPoint started{from.x + kDragPixels, from.y};
    XPointer::Glide(from, started, kDragSteps);
    ASSERT_TRUE(Await("StartDrag"));
    if (scenario.control)
        XPointer::KeyDown("ctrl");
    XPointer::Glide(started, onto, kGlideSteps);
    // Over a node the frame calls DragOverRep, over none DragOver alone.
    const std::string target = scenario.onto;
    std::string over = (target.back() == '-' ? "DragOver " : "DragOverRep ") + target;
    ASSERT_TRUE(Await(over + (scenario.control ? " keys 9" : " keys 1")));

    switch (scenario.ending) {
    case Ending::Release: break;
    case Ending::ReleaseOutside:
        XPointer::Glide(onto, kOutside, kGlideSteps);
        ASSERT_TRUE(Await("DragLeave"));
        break;
    case Ending::Escape:
        XPointer::Tap("Escape");
        ASSERT_TRUE(Await("CancelDrag"));
        break;
    }
    XPointer::Release();
    if (scenario.control)
        XPointer::KeyUp("ctrl");

    ASSERT_TRUE(Await(std::string("outcome ") + scenario.outcome));
    ASSERT_EQ(studio_->WaitForExit(kEvent), 0) << Report();

    const std::vector<std::string> trees = studio_->OutputLines();
    for (const std::string& line : scenario.trees)
        EXPECT_NE(FindLine(trees.begin(), trees, line), trees.end())
            << "the model lacks: " << line << Report();
    if (scenario.trees.empty()) {
        EXPECT_TRUE(std::none_of(trees.begin(), trees.end(),
                                 [](const std::string& line) {
                                     return StartsWith(line, "+ ") || StartsWith(line, "- ");
                                 }))
            << "the model changed" << Report();
    }
    EXPECT_NE(FindLine(trees.begin(), trees, "components alive at exit: 0"), trees.end())
        << Report();
    EXPECT_NE(FindLine(trees.begin(), trees, "references released twice: 0"), trees.end())
        << Report();

    const std::vector<std::string> errors = studio_->ErrorLines();
    auto at = errors.cbegin();
    for (const std::string& line : scenario.traces) {
        at = FindLine(at, errors, line);
        ASSERT_NE(at, errors.end()) << "trace line missing or out of order: " << line << Report();
    }
    for (const std::string& line : scenario.absent)
        EXPECT_EQ(FindLine(errors.begin(), errors, line), errors.end())
            << "unexpected trace line: " << line << Report();
}

// The module's trace lines that tell the road of a drag (the drop target's end
// in its address, which is left out).
const std::string kStarted = "ZORPLMNavDropSource::StartDrag - Drag started successfully!";
const std::string kEnter = "ZORPLMNavDropTarget::DragEnter ";
const std::string kLeave = "ZORPLMNavDropTarget::DragLeave ";
const std::string kDrop = "ZORPLMNavDropTarget::DropOverRep ";
const std::string kEndDrop = "ZORPLMNavDropSource::EndDrop";
const std::string kCancel = "ZORPLMNavDropSource::CancelDrag";
const std::string kCut = "calling PLMIEditorCCPDragInteraction.DoCut";

/// From the left editor into the right one, without a drop.
const std::vector<std::string> kAcrossUndropped = {kStarted, kEnter, kLeave,
                                                   kEnter,   kLeave, kCancel};
const std::vector<std::string> kNoDrop = {kDrop, kEndDrop, kCut};

// The demonstration's structure: the left editor shows the bicycle (frame,
// front-wheel and rear-wheel of the wheel, saddle), the right one the garage
// (shelf with bell and lamp, the read-only catalogue).
// clang-format off
const Scenario scenarios[] = {
    {"MoveBetweenEditors", "left bicycle/saddle", "right garage", false, Ending::Release, "moved",
     {"-   saddle", "+   saddle"},
     {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, "      DropEffects: DROPEFFECT_MOVE", kCut},
     {kCancel}},
    {"CopyWithControl", "right garage/shelf/lamp", "left bicycle/frame", true, Ending::Release, "copied",
     {"+     lamp"},
     {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, "      DropEffects: DROPEFFECT_COPY"},
     {kCut, kCancel}},
    {"RefusedOntoReadOnly", "left bicycle/saddle", "right garage/catalogue", false, Ending::Release, "refused",
     {}, kAcrossUndropped, kNoDrop},
    {"RefusedContainingItself", "left bicycle/front-wheel", "left bicycle/rear-wheel", false, Ending::Release, "refused",
     {}, {kStarted, kEnter, kLeave, kCancel}, kNoDrop},
    {"AbandonedWithEscape", "left bicycle/saddle", "right garage/shelf", false, Ending::Escape, "cancelled",
     {}, kAcrossUndropped, kNoDrop},
    {"ReleasedOverEmptySpace", "left bicycle/saddle", "right -", false, Ending::Release, "released",
     {}, kAcrossUndropped, kNoDrop},
    {"ReleasedOutsideEveryEditor", "left bicycle/saddle", "right garage/shelf", false, Ending::ReleaseOutside, "released",
     {}, kAcrossUndropped, kNoDrop},
    // Three editors from a script: the bell leaves the shop's bin for the tandem's frame.
    {"MoveInAScriptedSession", "shop bin/bell", "tandems tandem/frame", false, Ending::Release, "moved",
     {"-   bell", "+     bell"},
     {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, kCut},
     {kCancel}, "three-editors.nds"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Studio, PointerTest, ::testing::ValuesIn(scenarios),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
