// navdnd-studio under a real X pointer: each scenario starts the studio in its
// test mode and drags with xdotool as a person would, waiting before each
// next step for the event the studio reports, then checks the trees it prints
// at exit, the module's trace lines and that nothing is left alive or
// released twice. Drags recorded by hand replay in the simulator with the
// same calls, and a drag at a view's edge scrolls it.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "CommandRun.h"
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

/// Presses on `from` (with the button of `press`), moves past the drag
/// distance, waits for the drag's start and glides to `to`.
std::vector<Action> DragTo(ScreenPoint from, ScreenPoint to, Action::Kind press = Action::Press)
{
    std::vector<Action> gesture{{Action::Move, from, {}}, {press, {}, {}}};
    const ScreenPoint started{from.x + 30, from.y};
    Glide(gesture, from, started, 6);
    gesture.push_back({Action::Await, {}, "StartDrag"});
    Glide(gesture, started, to, 12);
    return gesture;
}

/// Outside every editor: below the window, which the studio opens at the top
/// left of the 1280x800 screen CTest gives xvfb-run.
constexpr ScreenPoint kOutside{1200, 780};

class StudioUnderPointer : public ::testing::Test {
protected:
    /// A test that stopped half-way leaves no button or key held for the next.
    void TearDown() override
    {
        if (HasFailure() && std::getenv("DISPLAY")) {
            XPointer::Release();
            XPointer::KeyUp("ctrl");
        }
    }

    /// Starts the studio, placing the nodes `asked` ("<editor> <path>").
    void Open(std::vector<std::string> args, const char* script,
              const std::vector<std::string>& asked)
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: run under xvfb-run";
        for (const std::string& node : asked)
            args.insert(args.end(), {"--test-node", node});
        if (script)
            args.push_back(std::string(ZOR_STUDIO_SCRIPTS) + "/" + script);
        // A studio slowed down to a person's pace rests on the nodes the
        // pointer crosses long enough to unfold them, which would move the
        // rows the gesture aims at; its hover stays off then.
        if (pace_.count() > 0)
            args.insert(args.end(), {"--expand-delay", "3600000"});
        studio_ = std::make_unique<StudioProcess>(args);
        ASSERT_TRUE(studio_->WaitForEvent("ready", kStartUp)) << Report();
    }

    /// Plays the gesture, each Await waiting for the studio's event.
    void Play(const std::vector<Action>& gesture)
    {
        ASSERT_FALSE(gesture.empty()) << Report();
        for (const Action& action : gesture) {
            switch (action.kind) {
            case Action::Move: XPointer::MoveTo(action.point); break;
            case Action::Press: XPointer::Press(); break;
            case Action::Release: XPointer::Release(); break;
            case Action::PressRight: XPointer::PressRight(); break;
            case Action::ReleaseRight: XPointer::ReleaseRight(); break;
            case Action::ControlDown: XPointer::KeyDown("ctrl"); break;
            case Action::ControlUp: XPointer::KeyUp("ctrl"); break;
            case Action::Escape: XPointer::Tap("Escape"); break;
            case Action::Keys: XPointer::Tap(action.event); break;
            case Action::Await:
                ASSERT_TRUE(studio_->WaitForEvent(action.event, kEvent))
                    << "the studio did not report \"" << action.event << "\"" << Report();
                continue;
            }
            std::this_thread::sleep_for(pace_);
        }
    }

    /// Waits for the studio to end well; nothing left alive, nothing given back twice.
    void ExpectCleanExit()
    {
        ASSERT_EQ(studio_->WaitForExit(kEvent), 0) << Report();
        const std::vector<std::string> out = studio_->OutputLines();
        for (const char* line : {"components alive at exit: 0", "references released twice: 0"})
            EXPECT_TRUE(std::find(out.begin(), out.end(), line) != out.end())
                << "the output lacks: " << line << Report();
    }

    std::map<std::string, ScreenPoint> Nodes() const { return NodePositions(studio_->Events()); }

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

class PointerTest : public StudioUnderPointer, public ::testing::WithParamInterface<Scenario> {};

TEST_P(PointerTest, DragsAsAPersonWould)
{
    // The module's trace lines, which the checks read, on the standard error stream.
    std::vector<std::string> args{"--verbose"};
    if (const char* grab = std::getenv("NAVDND_STUDIO_GRAB"))
        args.insert(args.end(), {"--grab", grab});
    Open(args, GetParam().script, {GetParam().from, GetParam().onto});
    if (HasFatalFailure() || IsSkipped())
        return;
    const std::vector<Action> gesture = Gesture(GetParam(), Nodes(), kOutside);
    Play(gesture);
    if (HasFatalFailure())
        return;
    ExpectCleanExit();
    ExpectResult(GetParam(), gesture, studio_->Events(), studio_->OutputLines(),
                 studio_->ErrorLines(), Report());
}

INSTANTIATE_TEST_SUITE_P(Studio, PointerTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

/// The key state of a labelled call without the left button: "Control"
/// for "Control+Left", "0" for "Left".
std::string WithoutLeftButton(const std::string& keys)
{
    std::string rest;
    std::istringstream names(keys);
    for (std::string name; std::getline(names, name, '+');)
        if (name != "Left")
            rest += (rest.empty() ? "" : "+") + name;
    return rest.empty() ? "0" : rest;
}

/// The host calls that end a drag: from the frame's call after the last
/// pointer move over a target (the drop, or the leave of a release) on,
/// with the paste, the end of the drag and the cut. The addresses, which
/// differ from run to run, are left out, and so is the left button in the
/// key state, which a pointer's drop no longer holds and a script's does.
std::vector<std::string> EndingJournal(const std::vector<std::string>& calls)
{
    std::size_t from = calls.size();
    while (from > 0 && !StartsWith(calls[from - 1], "ZORFrmDropTarget::DragOver"))
        --from;
    while (from < calls.size() && !StartsWith(calls[from], "ZORFrmDropTarget::"))
        ++from;
    static const std::regex address("0x[0-9a-f]+");
    static const std::regex keys(R"( keys=(\S+))");
    std::vector<std::string> ending;
    for (std::size_t i = from; i < calls.size(); ++i) {
        std::string call = std::regex_replace(calls[i], address, "@");
        std::smatch found;
        if (std::regex_search(call, found, keys))
            call = found.prefix().str() + " keys=" + WithoutLeftButton(found[1].str()) +
                   found.suffix().str();
        ending.push_back(call);
    }
    return ending;
}

/// The host calls of each drag in the studio's events, "call ..." lines up
/// to each "outcome".
std::vector<std::vector<std::string>> StudioJournals(const std::vector<std::string>& events)
{
    std::vector<std::vector<std::string>> drags(1);
    for (const std::string& event : events) {
        if (StartsWith(event, "call "))
            drags.back().push_back(event.substr(5));
        else if (StartsWith(event, "outcome "))
            drags.emplace_back();
    }
    drags.pop_back();
    return drags;
}

/// Whether a line of a drag's journal is the frame's call into the module
/// ("DragOverRep node=... keys=...", "EndDrop effects=move"), not a host call.
bool IsFrameCall(const std::string& line)
{
    static const std::set<std::string> calls{"StartDrag",   "DragEnter", "DragOver",
                                             "DragOverRep", "DragLeave", "Drop",
                                             "DropOverRep", "EndDrop",   "CancelDrag"};
    return calls.count(line.substr(0, line.find(' '))) != 0;
}

/// The host calls of each drag in navdnd-sim's JSON form (one object a line,
/// with --journal): its journal without the frame's calls, their answers and
/// the trace lines.
std::vector<std::vector<std::string>> SimulatorJournals(const std::string& output)
{
    std::vector<std::vector<std::string>> drags;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const QJsonObject drag = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (drag.isEmpty())
            continue;
        drags.emplace_back();
        for (const auto& value : drag.value(QStringLiteral("journal")).toArray()) {
            const std::string entry = value.toString().toStdString();
            if (!StartsWith(entry, "-> ") && !StartsWith(entry, "trace: ") && !IsFrameCall(entry))
                drags.back().push_back(entry);
        }
    }
    return drags;
}

/// The scenario of that name.
const Scenario& Named(const std::string& name)
{
    const auto& all = Scenarios();
    return *std::find_if(all.begin(), all.end(),
                         [&](const Scenario& scenario) { return scenario.name == name; });
}

/// Runs navdnd-sim with `args`; its standard output, and its exit status in `status`.
std::string RunSimulator(const std::string& args, int& status)
{
    const CommandRun run = RunCommand(std::string(ZOR_SIM_PATH) + " " + args);
    status = run.status;
    return run.out;
}

/// A studio opened with `args`, where a person makes the scenarios' drags one after the other.
class DragsByHand : public StudioUnderPointer {
protected:
    void OpenAndDrag(const std::vector<std::string>& args, const std::vector<const char*>& drags)
    {
        std::vector<std::string> asked;
        for (const char* name : drags)
            asked.insert(asked.end(), {Named(name).from, Named(name).onto});
        Open(args, nullptr, asked);
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char* name : drags) {
            Play(Gesture(Named(name), Nodes(), kOutside));
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(studio_->WaitForEvent("ready", kEvent))
                << Report(); // the nodes placed anew
        }
    }
};

using RecordingTest = DragsByHand;

// Three drags by hand saved as a script: navdnd-sim replays it with every
// expectation holding (the outcomes and the trees), and each drag ends with
// the same host calls in both.
TEST_F(RecordingTest, TheSimulatorReplaysDragsMadeByHand)
{
    const std::string saved =
        ::testing::TempDir() + "navdnd-recorded-" + std::to_string(getpid()) + ".nds";
    const std::vector<const char*> drags{"MoveBetweenEditors", "CopyOnlyOutOfReadOnly",
                                         "RefusedContainingItself"};
    OpenAndDrag({"--test-drags", "3", "--save-drags", saved}, drags);
    if (HasFatalFailure() || IsSkipped())
        return;
    ExpectCleanExit();
    const std::vector<std::string> errors = studio_->ErrorLines();
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& line) { return StartsWith(line, "ZORPLMNav"); }))
        << "trace lines on the terminal without --verbose" << Report();

    int status = 0;
    const std::string replayed = RunSimulator("--journal --format=json " + saved, status);
    std::remove(saved.c_str());
    EXPECT_EQ(status, 0) << "the replay's expectations did not hold:\n" << replayed;
    const auto studio = StudioJournals(studio_->Events());
    const auto simulator = SimulatorJournals(replayed);
    ASSERT_EQ(studio.size(), 3u) << Report();
    ASSERT_EQ(simulator.size(), 3u) << replayed;
    for (std::size_t i = 0; i < studio.size(); ++i) {
        EXPECT_FALSE(EndingJournal(studio[i]).empty());
        EXPECT_EQ(EndingJournal(studio[i]), EndingJournal(simulator[i])) << "drag " << i + 1;
    }
}

using EdgeTest = StudioUnderPointer;

// Resting near the bottom edge of a long list during a drag scrolls it.
TEST_F(EdgeTest, DraggingAtTheEdgeScrollsTheView)
{
    Open({}, "tall-rack.nds", {"left bicycle/saddle"});
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto nodes = Nodes();
    const auto from = nodes.find("left bicycle/saddle");
    const auto edge = nodes.find(std::string("racks ") + kBottomEdge);
    ASSERT_TRUE(from != nodes.end() && edge != nodes.end()) << Report();
    std::vector<Action> gesture = DragTo(from->second, edge->second);
    gesture.push_back({Action::Await, {}, "scrolled racks"});
    gesture.push_back({Action::Escape, {}, {}});
    gesture.push_back({Action::Await, {}, "CancelDrag"});
    gesture.push_back({Action::Release, {}, {}});
    gesture.push_back({Action::Await, {}, "outcome cancelled"});
    Play(gesture);
    if (HasFatalFailure())
        return;
    ExpectCleanExit();
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The node of a target step ("DragOverRep racks rack/bay-2 keys 1 effect 2"): its fourth word.
std::string NodeOf(const std::string& step)
{
    std::istringstream in(step);
    std::string word;
    for (int i = 0; i < 3; ++i)
        in >> word;
    return word;
}

/// A tall rack, and the answer to wait for under the still pointer once the
/// view has scrolled, before the release.
struct Rack {
    const char* name;
    const char* script;
    const char* answer;
};

class FollowingTest : public StudioUnderPointer, public ::testing::WithParamInterface<Rack> {};

// Resting at the bottom edge scrolls the view under the still pointer: the
// target is asked again there, the words follow the node now under the
// pointer, the release drops onto that node (or, over none, is a release),
// and the drag saved as a script replays with the same outcome.
TEST_P(FollowingTest, TheFeedbackFollowsTheViewScrolledUnderThePointer)
{
    const std::string saved =
        ::testing::TempDir() + "navdnd-edge-" + std::to_string(getpid()) + ".nds";
    Open({"--save-drags", saved}, GetParam().script, {"left bicycle/saddle"});
    if (HasFatalFailure() || IsSkipped())
        return;
    const auto nodes = Nodes();
    const auto from = nodes.find("left bicycle/saddle");
    const auto edge = nodes.find(std::string("racks ") + kBottomEdge);
    ASSERT_TRUE(from != nodes.end() && edge != nodes.end()) << Report();
    std::vector<Action> gesture = DragTo(from->second, edge->second);
    gesture.push_back({Action::Await, {}, "scrolled racks"});
    gesture.push_back({Action::Await, {}, GetParam().answer}); // asked again, the pointer still
    gesture.push_back({Action::Release, {}, {}});
    gesture.push_back({Action::Await, {}, "outcome "});
    Play(gesture);
    if (HasFatalFailure())
        return;
    ExpectCleanExit();

    // The last answer before the release, and what the release did.
    const std::vector<std::string> events = studio_->Events();
    const auto scrolled = std::find_if(events.begin(), events.end(), [](const std::string& e) {
        return StartsWith(e, "scrolled racks");
    });
    const auto outcome = std::find_if(
        scrolled, events.end(), [](const std::string& e) { return StartsWith(e, "outcome "); });
    auto over = outcome;
    while (over != scrolled && !StartsWith(*over, "DragOver"))
        --over;
    ASSERT_NE(over, scrolled) << "not asked again after the scroll" << Report();
    const std::string node = NodeOf(*over);
    ASSERT_TRUE(StartsWith(*std::next(over), "status ")) << Report();
    const std::string name = node.substr(node.rfind('/') + 1);
    const bool taken = !EndsWith(*over, " effect 0");
    if (node == "-") {
        EXPECT_EQ(*outcome, "outcome released") << Report();
        EXPECT_EQ(*std::next(outcome),
                  "status Released over racks outside any node: saddle not dropped");
    } else if (!taken) {
        EXPECT_EQ(*std::next(over), "status No drop: " + name + " is read-only") << Report();
        EXPECT_EQ(*outcome, "outcome refused") << Report();
    } else {
        EXPECT_EQ(*std::next(over), "status Move saddle onto " + name) << Report();
        EXPECT_TRUE(std::find(over, outcome, "DropOverRep racks " + node + " keys 0 effect 2") !=
                    outcome)
            << Report();
        EXPECT_EQ(*outcome, "outcome moved") << Report();
        EXPECT_EQ(*std::next(outcome), "status Moved saddle (1 node) onto " + node + " in racks")
            << Report();
    }

    int status = 0;
    const std::string replayed = RunSimulator(saved, status);
    std::remove(saved.c_str());
    EXPECT_EQ(status, 0) << "the replay's expectations did not hold:\n" << replayed;
}

// Every node of the first rack takes the drop. In the second its bays do and
// its read-only pegs refuse it, so the answer changes under the still
// pointer. In the third the pointer rests on a lock that refuses it, Qt's
// last answer, until the view scrolls a peg that takes it under the pointer.
INSTANTIATE_TEST_SUITE_P(Edge, FollowingTest,
                         ::testing::Values(Rack{"EveryNodeTakes", "tall-rack.nds", "DragOver"},
                                           Rack{"SomeNodesRefuse", "tall-rack-read-only-pegs.nds",
                                                "DragOver"},
                                           Rack{"TakenOnceScrolled", "tall-rack-locked-bay.nds",
                                                "DragOverRep racks rack/bay-"}),
                         [](const auto& test) { return std::string(test.param.name); });

using LostWorkTest = DragsByHand;

/// Where the last event "<word> <name> <x> <y>" (or "<word> <x> <y>" without
/// a name) puts its thing: a button of the box the studio asks with, the window.
std::optional<ScreenPoint> PlaceOf(const std::vector<std::string>& events, const std::string& word,
                                   const std::string& name = {})
{
    std::optional<ScreenPoint> point;
    for (const std::string& event : events) {
        std::istringstream in(event);
        std::string first, named;
        ScreenPoint at;
        if (in >> first && first == word && (name.empty() || (in >> named && named == name)) &&
            in >> at.x >> at.y)
            point = at;
    }
    return point;
}

std::vector<Action> Click(ScreenPoint at)
{
    return {{Action::Move, at, {}}, {Action::Press, {}, {}}, {Action::Release, {}, {}}};
}

/// Clicks the window, so that it takes the keys, and presses `keys` there.
std::vector<Action> KeysInWindow(ScreenPoint window, const char* keys)
{
    std::vector<Action> actions = Click(window);
    actions.push_back({Action::Keys, {}, keys});
    return actions;
}

// With a drag made by hand and not saved, Open and Quit ask first: Cancel
// keeps the window and its drags, Discard lets the studio go.
TEST_F(LostWorkTest, OpenAndQuitAskBeforeUnsavedDragsGo)
{
    OpenAndDrag({"--test-drags", "9"}, {"MoveBetweenEditors"});
    if (HasFatalFailure() || IsSkipped())
        return;
    const std::optional<ScreenPoint> window = PlaceOf(studio_->Events(), "window");
    ASSERT_TRUE(window) << Report();
    const auto answer = [&](const char* keys, const std::string& button) {
        Play(KeysInWindow(*window, keys));
        ASSERT_TRUE(studio_->WaitForEvent("asking Unsaved drags", kEvent))
            << keys << " did not ask" << Report();
        const std::optional<ScreenPoint> at = PlaceOf(studio_->Events(), "button", button);
        ASSERT_TRUE(at) << "no button " << button << Report();
        std::vector<Action> click = Click(*at);
        click.push_back({Action::Await, {}, "answered " + button});
        Play(click);
    };
    answer("ctrl+o", "Cancel");
    if (HasFatalFailure())
        return;
    answer("ctrl+q", "Cancel");
    if (HasFatalFailure())
        return;
    answer("ctrl+q", "Discard");
    if (HasFatalFailure())
        return;
    ExpectCleanExit();
    const std::vector<std::string> trees = studio_->OutputLines();
    EXPECT_TRUE(std::find(trees.begin(), trees.end(), "+   saddle") != trees.end())
        << "the drag was lost before the end" << Report();
}

using UndoTest = DragsByHand;

// A copy, then a refused drag and a cancelled one: one press of Ctrl+Z takes
// the copy back, named, and the trees are as they were at the start.
TEST_F(UndoTest, OnePressTakesBackTheLastChangeAfterRefusedAndCancelledDrags)
{
    const std::vector<const char*> drags{"CopyWithControl", "RefusedContainingItself",
                                         "AbandonedWithEscape"};
    OpenAndDrag({"--test-drags", "9"}, drags);
    if (HasFatalFailure() || IsSkipped())
        return;
    const std::optional<ScreenPoint> window = PlaceOf(studio_->Events(), "window");
    ASSERT_TRUE(window) << Report();
    std::vector<Action> undo = KeysInWindow(*window, "ctrl+z");
    undo.push_back({Action::Await, {}, "status Undone: copy of lamp onto bicycle/frame"});
    undo.push_back({Action::Await, {}, "undone"});
    Play(undo);
    if (HasFatalFailure())
        return;
    // The undo is a change of its own: Quit asks, and Discard lets the studio go.
    std::vector<Action> quit = KeysInWindow(*window, "ctrl+q");
    quit.push_back({Action::Await, {}, "asking Unsaved drags"});
    Play(quit);
    if (HasFatalFailure())
        return;
    const std::optional<ScreenPoint> discard = PlaceOf(studio_->Events(), "button", "Discard");
    ASSERT_TRUE(discard) << Report();
    Play(Click(*discard));
    if (HasFatalFailure())
        return;
    ExpectCleanExit();
    const std::vector<std::string> trees = studio_->OutputLines();
    EXPECT_TRUE(std::none_of(
        trees.begin(), trees.end(),
        [](const std::string& line) { return StartsWith(line, "+ ") || StartsWith(line, "- "); }))
        << "the copy is still there" << Report();
}

using DropMenuTest = StudioUnderPointer;

// A drag with the right button ends with a menu, as in a file manager; the
// choice is dropped with the key state it takes (Control to copy), or the
// drag is cancelled.
TEST_F(DropMenuTest, ARightButtonDragEndsWithTheMenuOfWhatToDo)
{
    struct Case {
        const char* choice;
        const char* outcome;
        const char* keys; ///< of the drop
        bool inGarage;
        bool inBicycle;
    };
    for (const Case& each : {Case{"Copy here", "copied", "keys 8", true, true},
                             Case{"Move here", "moved", "keys 0", true, false},
                             Case{"Cancel", "cancelled", "", false, true}}) {
        SCOPED_TRACE(each.choice);
        Open({}, nullptr, {"left bicycle/saddle", "right garage"});
        if (HasFatalFailure() || IsSkipped())
            return;
        const auto nodes = Nodes();
        const ScreenPoint from = nodes.at("left bicycle/saddle");
        const ScreenPoint onto = nodes.at("right garage");
        std::vector<Action> gesture = DragTo(from, onto, Action::PressRight);
        gesture.push_back({Action::Await, {}, "DragOverRep right garage keys 2 effect 2"});
        gesture.push_back({Action::ReleaseRight, {}, {}});
        gesture.push_back({Action::Await, {}, "menu Drop"});
        Play(gesture);
        if (HasFatalFailure())
            return;
        const std::optional<ScreenPoint> choice = [&]() -> std::optional<ScreenPoint> {
            for (const std::string& event : studio_->Events()) {
                std::istringstream in(event);
                std::string word, text;
                ScreenPoint at;
                if (in >> word >> at.x >> at.y && word == "choice" &&
                    std::getline(in >> std::ws, text) && text == each.choice)
                    return at;
            }
            return std::nullopt;
        }();
        ASSERT_TRUE(choice) << Report();
        std::vector<Action> choose = Click(*choice);
        choose.push_back({Action::Await, {}, std::string("chose ") + each.choice});
        if (*each.keys)
            choose.push_back(
                {Action::Await, {}, std::string("DropOverRep right garage ") + each.keys});
        choose.push_back({Action::Await, {}, std::string("outcome ") + each.outcome});
        Play(choose);
        if (HasFatalFailure())
            return;
        ExpectCleanExit();
        const std::vector<std::string> trees = studio_->OutputLines();
        const auto has = [&trees](const char* line) {
            return std::find(trees.begin(), trees.end(), line) != trees.end();
        };
        EXPECT_EQ(has("+   saddle"), each.inGarage) << Report();
        EXPECT_EQ(has("-   saddle"), !each.inBicycle) << Report();
    }
}

} // namespace
