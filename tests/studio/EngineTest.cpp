// The studio's scenarios in this process on Qt's "minimal" platform, without
// an X server: the same gestures as the real-pointer test, given to the
// studio's window as QTest events. Each step is queued on its own single-shot
// timer before it is played, since the step that starts the drag returns only
// when QDrag::exec's nested event loop ends. Afterwards the host must have
// every reference back.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include "CommandRun.h"
#include "Component.h"
#include "DragWords.h"
#include "EditorView.h"
#include "Effects.h"
#include "ExpectedTexts.h"
#include "FrameScenarios.h"
#include "HostTest.h"
#include "MainWindow.h"
#include "NodeModel.h"
#include "ProductModel.h"
#include "QtDragMapping.h"
#include "Scenario.h"
#include "ScriptRunner.h"
#include "Session.h"
#include "TestProbe.h"
#include "TracePanel.h"
#include "TreeChanges.h"
#include "Workbench.h"
#include "XmlReader.h"
#include "control/Faults.h"

namespace {

using studio::ActionOfEffect;
using studio::ActionsOfEffects;
using studio::DraggedNames;
using studio::DragMoment;
using studio::EditorView;
using studio::KeyStateOf;
using studio::MainWindow;
using studio::MomentWords;
using studio::NodeModel;
using studio::NodeName;
using studio::RightButtonKey;
using studio::ScriptRun;
using studio::TestProbe;
using studio::TracePanel;
using studio::TreeChanges;
using studio::Workbench;

/// The window's size on the minimal platform's screen (800x600), leaving room
/// outside it.
const QSize kWindowSize(640, 480);
constexpr ScreenPoint kOutside{720, 560};
constexpr int kTimeoutMs = 10'000;

std::vector<std::string> LinesOf(std::istream&& in)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// Gives the steps of a gesture to Qt one event-loop turn after another; an
/// Await holds the next step back until the studio has written that event
/// (the whole drag is bounded by the test's timeout).
class Player {
public:
    Player(QWidget& window, const std::vector<Action>& gesture, std::string events)
        : _window(window),
          _gesture(gesture),
          _events(std::move(events))
    {
    }

    void Start(int delayMs = 0)
    {
        QTimer::singleShot(delayMs, &_window, [this] { Step(); });
    }
    bool Done() const { return _done; }

private:
    void Step()
    {
        for (; _next < _gesture.size() && _gesture[_next].kind == Action::Await; ++_next) {
            if (Seen(_gesture[_next].event)) {
                _waiting.invalidate();
                continue;
            }
            // The watchdog: a lost event fails the test, and the gesture goes
            // on so that the drag ends.
            if (!_waiting.isValid())
                _waiting.start();
            if (_waiting.elapsed() < kTimeoutMs) {
                Start(10);
                return;
            }
            ADD_FAILURE() << "the studio did not report \"" << _gesture[_next].event << "\"";
            _waiting.invalidate();
        }
        if (_next == _gesture.size()) {
            _done = true;
            return;
        }
        const Action& action = _gesture[_next++];
        Start();
        Play(action);
    }

    /// Whether the studio wrote an event beginning with `prefix` after the
    /// last one awaited; that one becomes the last.
    bool Seen(const std::string& prefix)
    {
        const std::vector<std::string> events = LinesOf(std::ifstream(_events));
        for (std::size_t i = _seen; i < events.size(); ++i) {
            if (StartsWith(events[i], prefix)) {
                _seen = i + 1;
                return true;
            }
        }
        return false;
    }

    /// The widget under the pointer and the pointer in its coordinates.
    std::pair<QWidget*, QPoint> Under() const
    {
        QWidget* widget = _window.childAt(_window.mapFromGlobal(_pointer));
        if (!widget)
            widget = &_window;
        return {widget, widget->mapFromGlobal(_pointer)};
    }

    void Play(const Action& action)
    {
        switch (action.kind) {
        case Action::Move: {
            _pointer = QPoint(action.point.x, action.point.y);
            const auto [widget, at] = Under();
            QTest::mouseEvent(QTest::MouseMove, widget, Qt::NoButton, _modifiers, at);
            break;
        }
        case Action::Press: {
            const auto [widget, at] = Under();
            QTest::mousePress(widget, Qt::LeftButton, _modifiers, at);
            break;
        }
        case Action::Release: {
            const auto [widget, at] = Under();
            QTest::mouseRelease(widget, Qt::LeftButton, _modifiers, at);
            break;
        }
        // The modifiers reach the studio with the next pointer event, as Qt's
        // drag loop reads them from there.
        case Action::ControlDown: _modifiers |= Qt::ControlModifier; break;
        case Action::ControlUp: _modifiers &= ~Qt::ControlModifier; break;
        case Action::Escape: QTest::keyClick(Under().first, Qt::Key_Escape); break;
        case Action::PressRight:
        case Action::ReleaseRight:
        case Action::Keys:
        case Action::Await: break;
        }
    }

    QWidget& _window;
    const std::vector<Action>& _gesture;
    std::string _events;
    std::size_t _seen = 0;
    QElapsedTimer _waiting;
    std::size_t _next = 0;
    bool _done = false;
    QPoint _pointer;
    Qt::KeyboardModifiers _modifiers;
};

/// The standard error stream, where the studio writes the module's trace lines, kept.
class ErrorCapture {
public:
    ErrorCapture() : _saved(std::cerr.rdbuf(_text.rdbuf())) {}
    ~ErrorCapture() { std::cerr.rdbuf(_saved); }
    std::vector<std::string> Lines() const { return LinesOf(std::istringstream(_text.str())); }

private:
    std::ostringstream _text;
    std::streambuf* _saved;
};

/// Opens the studio's window on a session, plays a gesture in it and keeps
/// what came of it; the session is gone before the checks, so that HostTest
/// finds every reference given back.
class EngineTest : public HostTest {
protected:
    using Nodes = std::map<std::string, ScreenPoint>;

    /// The session is the demonstration's, or the one `script` (in
    /// tests/studio) makes, then `lines` run in it; `make` gives the gesture
    /// for the nodes placed, those `asked` ("<editor> <path>"). What the drag
    /// gave, against the row of the frame scenarios, is in run_. `then` runs
    /// once the drag has ended, with the window still open and the trees from
    /// before the drag.
    using Then = std::function<void(Workbench&, MainWindow&, const Trees&)>;
    void Drag(const char* script, const QStringList& asked,
              const std::function<std::vector<Action>(const Nodes&)>& make,
              const std::string& lines = "", const Then& then = {})
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string eventsFile = dir.filePath(QStringLiteral("events")).toStdString();
        ErrorCapture errors;
        std::ostringstream trees;
        const int alive = hostsim::control::LiveCount();
        {
            Workbench workbench;
            Workbench::Start start;
            start.classes = classes_;
            if (script)
                start.script = std::string(ZOR_STUDIO_SCRIPTS) + "/" + script;
            start.setup = lines;
            ScriptRun ran;
            ASSERT_TRUE(workbench.Open(start, ran)) << ran.error;
            navsim::Session& session = *workbench.Session();
            const TreeChanges changes(session);
            const Trees before = TreesOf(session);

            TestProbe probe(QString::fromStdString(eventsFile), asked);
            MainWindow window(workbench, probe);
            window.SetVerbose(true); // the trace lines the checks read
            window.resize(kWindowSize);
            window.move(0, 0);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
            window.ReportNodes();
            if (opened_)
                opened_(window, session);
            gesture_ = make(NodePositions(LinesOf(std::ifstream(eventsFile))));
            ASSERT_FALSE(gesture_.empty());

            bool ended = false;
            QObject::connect(&window, &MainWindow::dragEnded, [&ended] { ended = true; });
            Player player(window, gesture_, eventsFile);
            player.Start();
            EXPECT_TRUE(QTest::qWaitFor([&] { return ended && player.Done(); }, kTimeoutMs))
                << "the drag did not end";
            run_ = RunOf(session, before);
            if (then)
                then(workbench, window, before);
            changes.Print(trees, *workbench.Session());
        }
        EXPECT_EQ(hostsim::control::LiveCount(), alive) << "not every reference given back";
        EXPECT_TRUE(hostsim::control::ReferenceErrors().empty());
        events_ = LinesOf(std::ifstream(eventsFile));
        trees_ = LinesOf(std::istringstream(trees.str()));
        trace_ = errors.Lines();
    }

    /// Plays a row of the frames' scenarios with the pointer.
    void DragRow(const FrameScenario& row, const Then& then = {})
    {
        const std::string from = std::string(row.from) + " " + row.dragged.front();
        const std::string onto = std::string(row.to) + " " + row.onto;
        Scenario scenario{row.name,    from.c_str(), onto.c_str(), row.control, row.ending,
                          row.outcome, "",           {},           {},          {}};
        std::string select = std::string("select ") + row.from;
        for (const std::string& path : row.dragged)
            select += " " + path;
        Drag(
            nullptr, {QString::fromStdString(from), QString::fromStdString(onto)},
            [&](const Nodes& nodes) {
                return Gesture(scenario, nodes, row.leaveEveryEditor ? kOutside : ScreenPoint{});
            },
            row.dragged.size() > 1 ? select + "\n" : "", then);
    }

    bool HasEvent(const std::string& prefix) const
    {
        return std::any_of(events_.begin(), events_.end(),
                           [&](const std::string& event) { return StartsWith(event, prefix); });
    }

    /// Runs once the window shows, before the gesture.
    std::function<void(MainWindow&, navsim::Session&)> opened_;
    /// The editors' frame classes, another module's when given.
    navsim::EditorClasses classes_;
    std::vector<Action> gesture_;
    FrameRun run_;
    std::vector<std::string> events_;
    std::vector<std::string> trees_;
    std::vector<std::string> trace_;
};

class EngineScenarioTest : public EngineTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(EngineScenarioTest, DragsThroughQtsEngine)
{
    const Scenario& scenario = GetParam();
    Drag(scenario.script, {scenario.from, scenario.onto},
         [&](const Nodes& nodes) { return Gesture(scenario, nodes, kOutside); });
    ASSERT_FALSE(HasFatalFailure());
    ExpectResult(scenario, gesture_, events_, trees_, trace_, "");
}

INSTANTIATE_TEST_SUITE_P(Studio, EngineScenarioTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

class FrameScenarioEngineTest : public EngineTest,
                                public ::testing::WithParamInterface<FrameScenario> {};

// The drags every frame plays: the same calls end them as in the simulator.
TEST_P(FrameScenarioEngineTest, StudioGivesTheRowsCalls)
{
    const FrameScenario& row = GetParam();
    DragRow(row);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FRAME_RUN(row, run_, "navdnd-studio");
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameScenarioEngineTest, ::testing::ValuesIn(FrameScenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

// A module given to the studio plays the drags made by hand: the test
// module's drop target makes a move with the pointer a copy.
TEST_F(EngineTest, AModulesClassesPlayTheDragsMadeByHand)
{
    std::string error;
    ASSERT_TRUE(navsim::EditorClasses::Load(ZOR_COPIES_LIBRARY, "navdnd-studio", classes_, error))
        << error;
    FrameScenario move = FrameScenarios().front();
    move.outcome = "copied";
    DragRow(move);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run_.outcome, "copied");
    EXPECT_EQ(run_.added, move.added);
    EXPECT_EQ(run_.removed, std::vector<std::string>{});
    EXPECT_EQ(run_.endingCalls, (std::vector<std::string>{"DropOverRep 1", "EndDrop 1"}));
}

// The diagram's tab, beside the host calls, shows the drag just made: an
// arrow for each of the frame's calls, the outcome at the foot.
TEST_F(EngineTest, TheDiagramTabShowsTheDragAtHand)
{
    const FrameScenario& move = FrameScenarios().front();
    ASSERT_EQ(std::string(move.name), "Move");
    DragRow(move, [](Workbench& workbench, MainWindow& window, const Trees&) {
        const TracePanel& panel = window.Trace();
        EXPECT_EQ(panel.tabText(1), QStringLiteral("Host calls"));
        EXPECT_EQ(panel.tabText(2), QStringLiteral("Diagram"));
        EXPECT_TRUE(panel.DiagramDrawn());
        XmlElement svg;
        std::string error;
        ASSERT_TRUE(ReadXml(panel.Diagram(), svg, error)) << error;
        std::vector<std::string> frameCalls;
        std::vector<std::string> calls;
        std::string outcome;
        for (const XmlElement* group : svg.All("g")) {
            const std::string kind = group->Attribute("class");
            std::string shown;
            for (const XmlElement* text : group->All("text"))
                if (kind == "outcome" || text->Attribute("class") == "call")
                    shown += text->AllText();
            if (kind == "arrow")
                calls.push_back(shown);
            if (kind == "arrow" && group->Attribute("data-from") == "frame")
                frameCalls.push_back(shown.substr(0, shown.find(' ')));
            if (kind == "outcome")
                outcome = shown;
        }
        std::vector<std::string> steps;
        for (const hostsim::DragStep& step : workbench.Session()->LastDrag().steps)
            steps.push_back(step.callback);
        EXPECT_EQ(frameCalls, steps);
        // The host calls of every step, taken from the host step by step.
        const char* const inOrder[] = {"StartDrag",  "PLMCCPDragServices::StartUIDrag effects=",
                                       "DragEnter ", "PLMDocumentCCPApproval::DoPaste ",
                                       "EndDrop ",   "PLMDocumentCCPApproval::DoCut occurrences=1"};
        auto at = calls.begin();
        for (const char* call : inOrder) {
            at = std::find_if(at, calls.end(),
                              [&](const std::string& shown) { return StartsWith(shown, call); });
            EXPECT_NE(at, calls.end()) << call << " missing or out of order";
        }
        EXPECT_EQ(outcome, "outcome: moved (effect move), 1 pasted, 1 cut");
    });
}

// The window closed between the drop and the end of the drag loop: the drag
// ends before the window goes, so the move that pasted also cuts.
TEST_F(EngineTest, ClosingTheWindowAfterTheDropEndsTheDrag)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    ASSERT_TRUE(session.Select("right", {{"garage", "shelf", "lamp"}}) == std::nullopt);
    navsim::SessionEditor& to = *session.FindEditor("left");
    {
        TestProbe probe(QString{});
        MainWindow window(workbench, probe);
        hostsim::Pointer over{{0, 0}, to.Editor().Find("bicycle/frame")->element};
        ASSERT_TRUE(session.StartDrag(*session.FindEditor("right")));
        session.Driver().Enter(to.Target(), hostsim::FrameDriver::LeftButton, over);
        session.Driver().Over(hostsim::FrameDriver::LeftButton, over);
        ASSERT_EQ(session.Driver().Drop(hostsim::FrameDriver::LeftButton, over), 2ul);
    }
    EXPECT_EQ(session.Driver().CurrentPhase(), hostsim::FrameDriver::Phase::Idle);
    EXPECT_EQ(session.LastDrag().outcome, navsim::Outcome::Moved);
    EXPECT_NE(session.FindEditor("left")->Editor().Find("bicycle/frame/lamp"), nullptr);
    EXPECT_EQ(session.FindEditor("right")->Editor().Find("garage/shelf/lamp"), nullptr);
}

// Wide levels start folded, and so does the first level that would show too
// many rows: a big product opens with its first levels.
TEST_F(EngineTest, TheViewsOpenWithWideAndDeepLevelsFolded)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    ASSERT_FALSE(session.Generate("big", 20'000, 10));
    ASSERT_FALSE(session.OpenEditor("big", "big"));
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    const hostsim::NavigationEditor& bicycle = session.FindEditor("left")->Editor();
    EXPECT_TRUE(bicycle.IsExpanded("bicycle"));
    EXPECT_FALSE(bicycle.IsExpanded("bicycle/front-wheel")) << "32 spokes";
    const hostsim::NavigationEditor& big = session.FindEditor("big")->Editor();
    EXPECT_TRUE(big.IsExpanded("big/n1/n1"));
    EXPECT_FALSE(big.IsExpanded("big/n1/n1/n1")) << "ten thousand rows more";
    EXPECT_FALSE(big.IsExpanded("big/n10/n10/n10"));
}

/// The view of the editor of that name in the window.
EditorView& ViewOf(const MainWindow& window, const QString& name)
{
    const auto views = window.findChildren<EditorView*>();
    const auto found = std::find_if(views.begin(), views.end(),
                                    [&](const EditorView* view) { return view->Name() == name; });
    EXPECT_NE(found, views.end());
    return **found;
}

// A view makes the rows of the levels it opens and no more; a wide level
// below them starts folded too, once a person opens its parent.
TEST_F(EngineTest, TheViewsMakeOnlyTheRowsTheyOpen)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    ASSERT_FALSE(session.Generate("big", 20'000, 10));
    const hostsim::Component* deep = session.Model().Resolve("big/n1/n1/n1/n1").component;
    ASSERT_NE(deep, nullptr);
    ASSERT_FALSE(session.AddChildren(deep->Name(), {{"spoke", "", 32}}));
    ASSERT_FALSE(session.OpenEditor("big", "big"));
    const int before = hostsim::control::LiveCount();
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    // The first four levels' 1,111 rows, each an occurrence and a path
    // element, of the product's 20,000 nodes.
    EXPECT_LT(hostsim::control::LiveCount() - before, 2 * 2'000);

    const hostsim::NavigationEditor& big = session.FindEditor("big")->Editor();
    ASSERT_FALSE(big.IsExpanded("big/n1/n1/n1"));
    EditorView& view = ViewOf(window, QStringLiteral("big"));
    auto* nodes = static_cast<NodeModel*>(view.model());
    view.expand(nodes->IndexOf("big/n1/n1/n1"));
    EXPECT_TRUE(big.IsExpanded("big/n1/n1/n1"));
    EXPECT_FALSE(big.IsExpanded("big/n1/n1/n1/n1")) << "42 children";
    EXPECT_TRUE(big.IsExpanded("big/n1/n1/n1/n2"));
}

// The view selects what the editor has selected, and follows a change that
// takes a selected node away.
TEST_F(EngineTest, TheViewsShowTheEditorsSelection)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    ASSERT_FALSE(session.Select(
        "left", {{"bicycle", "saddle"}, {"bicycle", "frame"}, {"bicycle", "front-wheel"}}));
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    const EditorView& left = ViewOf(window, QStringLiteral("left"));
    const auto* nodes = static_cast<const NodeModel*>(left.model());
    const auto selected = [&] {
        std::vector<std::string> paths;
        for (const QModelIndex& index : left.selectionModel()->selectedIndexes())
            paths.push_back(nodes->RowOf(index)->Path());
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    EXPECT_EQ(selected(),
              (std::vector<std::string>{"bicycle/frame", "bicycle/front-wheel", "bicycle/saddle"}));
    EXPECT_EQ(left.selectionModel()->selection().size(), 2) << "neighbours, one range";

    hostsim::Component* bicycle = session.Model().Find("bicycle");
    ASSERT_EQ(session.Model().Cut({{bicycle, bicycle->FindInstance("saddle")->id}}), S_OK);
    EXPECT_EQ(selected(), (std::vector<std::string>{"bicycle/frame", "bicycle/front-wheel"}));
    EXPECT_EQ(session.FindEditor("left")->Editor().SelectedPaths(), selected());
}

// What a node's menu and the View menu do: a subtree unfolded and folded
// again, a node's children selected, the filter showing the matches with
// their ancestors and then every node again; a tooltip tells the component.
TEST_F(EngineTest, TheNodesMenuAndTheFilterDoWhatTheySay)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    EditorView& left = ViewOf(window, QStringLiteral("left"));
    auto& nodes = *static_cast<NodeModel*>(left.model());
    const hostsim::NavigationEditor& editor = session.FindEditor("left")->Editor();
    const QModelIndex wheel = nodes.IndexOf("bicycle/front-wheel");
    ASSERT_FALSE(left.isExpanded(wheel)) << "32 spokes start folded";

    left.ExpandSubtree(left.Root());
    EXPECT_TRUE(left.isExpanded(wheel));
    EXPECT_TRUE(editor.IsExpanded("bicycle/front-wheel"));
    left.CollapseSubtree(left.Root());
    EXPECT_FALSE(left.isExpanded(left.Root()));
    EXPECT_FALSE(left.isExpanded(wheel));
    EXPECT_FALSE(editor.IsExpanded("bicycle/front-wheel"));

    left.SelectChildren(wheel);
    EXPECT_EQ(editor.SelectedPaths().size(), 34u);
    EXPECT_EQ(editor.SelectedPaths().front(), "bicycle/front-wheel/rim");

    EXPECT_EQ(left.Filter(QStringLiteral("SPOKE-1")), 2u * 11u) << "spoke-1, spoke-10 to -19";
    const QModelIndex saddle = nodes.IndexOf("bicycle/saddle");
    const QModelIndex spoke = nodes.IndexOf("bicycle/rear-wheel/spoke-12");
    const QModelIndex rim = nodes.IndexOf("bicycle/rear-wheel/rim");
    EXPECT_TRUE(left.isRowHidden(saddle.row(), saddle.parent()));
    EXPECT_TRUE(left.isRowHidden(rim.row(), rim.parent()));
    EXPECT_FALSE(left.isRowHidden(spoke.row(), spoke.parent()));
    EXPECT_TRUE(left.isExpanded(spoke.parent()));
    EXPECT_EQ(left.Filter(QString()), 0u);
    EXPECT_FALSE(left.isRowHidden(saddle.row(), saddle.parent()));
    EXPECT_FALSE(left.isRowHidden(rim.row(), rim.parent()));

    EXPECT_EQ(nodes.data(wheel, Qt::ToolTipRole).toString().toStdString(),
              "Component: wheel\nShared: used in 2 places\nNot read-only\n34 instances");
}

// A point below the last row is reported only where the rows leave room for
// it: not in a view the rack's rows overfill.
TEST_F(EngineTest, APointBelowTheRowsIsReportedOnlyWhereThereIsRoom)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString events = dir.filePath(QStringLiteral("events"));
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(
        workbench.Open({std::string(ZOR_STUDIO_SCRIPTS) + "/tall-rack.nds", "", false, {}}, ran))
        << ran.error;
    {
        TestProbe probe(events, {QStringLiteral("left -"), QStringLiteral("racks -")});
        MainWindow window(workbench, probe);
        window.resize(kWindowSize);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
        window.ReportNodes();
    }
    const Nodes nodes = NodePositions(LinesOf(std::ifstream(events.toStdString())));
    EXPECT_EQ(nodes.count("left -"), 1u) << "the bicycle's rows leave room below them";
    EXPECT_EQ(nodes.count("racks -"), 0u)
        << "a point below the rack's rows, which overfill the view";
}

/// The scenario of that name.
const Scenario& Named(const std::string& name)
{
    const auto& all = Scenarios();
    return *std::find_if(all.begin(), all.end(),
                         [&](const Scenario& scenario) { return scenario.name == name; });
}

// A drag taken back and made again: the trees come back exactly, the session
// undone gives back everything it held, and the drop's nodes were selected.
TEST_F(EngineTest, UndoAndRedoRestoreTheTreesExactly)
{
    const Scenario& move = Named("MoveBetweenEditors");
    Drag(
        nullptr, {move.from, move.onto},
        [&](const Nodes& nodes) { return Gesture(move, nodes, kOutside); }, "",
        [](Workbench& workbench, MainWindow& window, const Trees& before) {
            auto session = [&workbench] { return workbench.Session(); };
            EXPECT_EQ(session()->FindEditor("right")->Editor().SelectedPaths(),
                      std::vector<std::string>{"garage/saddle"});
            EXPECT_TRUE(session()->FindEditor("left")->Editor().SelectedPaths().empty());
            const Trees after = TreesOf(*session());
            ASSERT_FALSE(after == before);

            // What the view shows unfolded stays through the undo, in the same view.
            EditorView& left = ViewOf(window, QStringLiteral("left"));
            auto& nodes = *static_cast<NodeModel*>(left.model());
            left.expand(nodes.IndexOf("bicycle/front-wheel"));
            window.Undo();
            EXPECT_TRUE(TreesOf(*session()) == before);
            EXPECT_EQ(window.Status().toStdString(), "Undone: move of saddle onto garage");
            EXPECT_EQ(&ViewOf(window, QStringLiteral("left")), &left);
            EXPECT_TRUE(left.isExpanded(nodes.IndexOf("bicycle/front-wheel")));
            EXPECT_TRUE(nodes.IndexOf("bicycle/saddle").isValid());
            // Undone and made again, the drag leaves nothing behind.
            const int alive = hostsim::control::LiveCount();
            EXPECT_FALSE(workbench.CanUndo());
            window.Redo();
            EXPECT_TRUE(TreesOf(*session()) == after);
            window.Undo();
            EXPECT_EQ(hostsim::control::LiveCount(), alive);
            EXPECT_TRUE(hostsim::control::ReferenceErrors().empty());
            window.Redo();
            EXPECT_EQ(window.Status().toStdString(), "Redone: move of saddle onto garage");
            window.Reset();
            EXPECT_TRUE(TreesOf(*session()) == before);
            EXPECT_TRUE(workbench.CanRedo());
            EXPECT_EQ(window.windowTitle().toStdString(), "navdnd-studio — demonstration");
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HasEvent("undone"));
    EXPECT_TRUE(HasEvent("ready")); // the nodes placed again for the next gesture
}

// What a drag changes shows in the views once its last step has returned:
// nothing moves under the pointer during the drag.
TEST_F(EngineTest, TheViewsShowADragsChangesOnceItHasEnded)
{
    const Scenario& move = Named("MoveBetweenEditors");
    std::vector<hostsim::FrameDriver::Phase> shownIn;
    opened_ = [&](MainWindow& window, navsim::Session& session) {
        const auto note = [&] { shownIn.push_back(session.Driver().CurrentPhase()); };
        for (const EditorView* view : window.findChildren<EditorView*>()) {
            QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, &window, note);
            QObject::connect(view->model(), &QAbstractItemModel::rowsRemoved, &window, note);
        }
    };
    Drag(nullptr, {move.from, move.onto},
         [&](const Nodes& nodes) { return Gesture(move, nodes, kOutside); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HasEvent("outcome moved"));
    EXPECT_GE(shownIn.size(), 2u) << "the paste's rows and the cut's";
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count(shownIn.begin(), shownIn.end(), hostsim::FrameDriver::Phase::Idle)),
              shownIn.size())
        << "rows changed in a view while the drag was on";
}

// A copy the paste renamed says so, and the outcome stays in the status line
// while a menu is crossed.
TEST_F(EngineTest, TheOutcomeNamesARenamedCopyAndStaysWhileAMenuIsCrossed)
{
    const Scenario& copy = Named("CopyWithControl");
    Drag(
        nullptr, {copy.from, copy.onto},
        [&](const Nodes& nodes) { return Gesture(copy, nodes, kOutside); },
        "drag right garage/shelf/lamp onto left bicycle/frame control",
        [](Workbench&, MainWindow& window, const Trees&) {
            const std::string words = "Copied lamp, as lamp-2 (1 node) onto bicycle/frame in left";
            EXPECT_EQ(window.Status().toStdString(), words);
            QStatusTipEvent crossed{QString()};
            QCoreApplication::sendEvent(&window, &crossed);
            EXPECT_EQ(window.Status().toStdString(), words);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HasEvent("outcome copied"));
}

// Resting on a folded node during a drag unfolds it.
TEST_F(EngineTest, HoveringOverAFoldedNodeExpandsIt)
{
    const Scenario scenario{"Hover",
                            "left bicycle/saddle",
                            "left bicycle/front-wheel",
                            false,
                            Ending::Cancel,
                            "cancelled",
                            "",
                            {},
                            {},
                            {}};
    bool expanded = false;
    Drag(
        nullptr, {scenario.from, scenario.onto},
        [&](const Nodes& nodes) {
            std::vector<Action> gesture = Gesture(scenario, nodes, kOutside);
            const auto escape = std::find_if(gesture.begin(), gesture.end(), [](const Action& a) {
                return a.kind == Action::Escape;
            });
            gesture.insert(escape, {Action::Await, {}, "expanded left bicycle/front-wheel"});
            return gesture;
        },
        "",
        [&](Workbench& workbench, MainWindow&, const Trees&) {
            expanded =
                workbench.Session()->FindEditor("left")->Editor().IsExpanded("bicycle/front-wheel");
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HasEvent("expanded left bicycle/front-wheel"));
    EXPECT_TRUE(expanded);
    EXPECT_TRUE(HasEvent("outcome cancelled"));
}

// A script's drags show in the window as drags by hand do, and its
// expectations are summed up, with the line of each that failed.
TEST_F(EngineTest, AScriptsDragsAndExpectationsShowInTheWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString failing = dir.filePath(QStringLiteral("failing.nds"));
    {
        QFile file(failing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("demonstration\n"
                   "drag left bicycle/saddle onto right garage/shelf\n"
                   "expect outcome copied\n"
                   "expect absent left bicycle/saddle\n");
    }
    Workbench workbench;
    ScriptRun run;
    ASSERT_TRUE(
        workbench.Open({std::string(ZOR_SIM_SCRIPTS) + "/workshop.nds", "", false, {}}, run))
        << run.error;
    {
        TestProbe probe(QString{});
        MainWindow window(workbench, probe);
        window.ShowScriptRun(run);
        EXPECT_EQ(window.Status().toStdString(),
                  "workshop.nds: 11 drags, 22 expectations, all held");
        EXPECT_EQ(window.windowTitle().toStdString(), "navdnd-studio — workshop.nds");
        const QStringList outcomes = window.Trace().Outcomes();
        ASSERT_EQ(outcomes.size(), 12);
        EXPECT_EQ(outcomes[1].toStdString(), "2. Moved lamp (1 node) onto tandem/frame in tandems");
        const QStringList trace = window.Trace().TraceText();
        EXPECT_EQ(trace.filter(QStringLiteral("(script): drag ")).size(), 11);
        EXPECT_GT(trace.filter(QStringLiteral("ZORPLMNavDropTarget::DropOverRep")).size(), 0);
        EXPECT_GT(window.Trace().CallText().filter(QStringLiteral("DoPaste")).size(), 0);

        ASSERT_TRUE(window.OpenScript(failing));
        EXPECT_EQ(window.Status().toStdString(),
                  "failing.nds: 1 drag, 2 expectations, 1 failed: line 3: expected: copied, "
                  "actual: moved");
        EXPECT_EQ(window.Trace().Outcomes().size(), 2);
        EXPECT_FALSE(window.OpenScript(dir.filePath(QStringLiteral("missing.nds"))));
        EXPECT_EQ(window.windowTitle().toStdString(), "navdnd-studio — failing.nds");
        EXPECT_TRUE(window.Status().startsWith(QStringLiteral("Not opened: ")));
#ifdef __linux__
        // A file that opens but cannot be read is no empty script.
        EXPECT_FALSE(window.OpenScript(QStringLiteral("/proc/self/mem")));
        EXPECT_EQ(window.Status().toStdString(),
                  "Not opened: /proc/self/mem: cannot read the script: Input/output error");
#endif
    }
}

// A save of the drags is whole or not made: each failure says why in the
// status line and the outcomes, and leaves the file it would have replaced,
// and the folder, as they were.
TEST_F(EngineTest, AFailedSaveSaysWhyAndLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("drags.nds"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
    };
    ErrorCapture errors;
    Workbench workbench;
    ScriptRun run;
    ASSERT_TRUE(workbench.Open({}, run)) << run.error;
    {
        TestProbe probe(QString{});
        MainWindow window(workbench, probe);
        const QString full = window.SaveDrags(QStringLiteral("/dev/full"));
        EXPECT_EQ(full.toStdString(), "No space left on device");
        EXPECT_EQ(window.Status().toStdString(),
                  "Not saved: /dev/full: No space left on device; the drags are still unsaved");
        ASSERT_FALSE(window.Trace().Outcomes().isEmpty());
        EXPECT_EQ(window.Trace().Outcomes().back(), window.Status());

        ASSERT_TRUE(write(saved, "old\n"));
        EXPECT_FALSE(window.SaveDrags(dir.path()).isEmpty()) << "a folder is no file";
        EXPECT_FALSE(window.SaveDrags(dir.filePath(QStringLiteral("gone/drags.nds"))).isEmpty());
#ifndef _WIN32
        // The disk fills up while the script is written.
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 16;
        void (*was)(int) = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString tooLarge = window.SaveDrags(saved);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, was);
        EXPECT_EQ(tooLarge.toStdString(), "File too large");
#endif
        EXPECT_EQ(read(saved), "old\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("drags.nds")});

        EXPECT_TRUE(window.SaveDrags(saved).isEmpty());
        EXPECT_EQ(read(saved).toStdString(), workbench.Recording());
        EXPECT_EQ(window.Status(), QStringLiteral("Drags saved as ") + saved);
    }
}

#ifndef _WIN32
// An events file that cannot be written is refused at the start with the
// reason, before any window opens; the watchdog's `timeout` ends a studio
// that opened one all the same.
TEST(StudioStartTest, AnUnwritableTestEventsFileIsAnErrorAtTheStart)
{
    const CommandRun run =
        RunCommand(std::string("QT_QPA_PLATFORM=minimal timeout 60 '") + ZOR_NAVDND_STUDIO +
                   "' --test-events /nonexistent-folder/events >/dev/null");
    EXPECT_NE(run.err.find("navdnd-studio: cannot write the test events to "
                           "/nonexistent-folder/events: No such file or directory\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.status, 2);
}
#endif

// Qt's actions for the module's effects and back, and the key state of an
// event in a Windows frame's bits.
TEST(QtDragMappingTest, EffectsBecomeActionsAndEventsBecomeKeyStates)
{
    EXPECT_EQ(ActionsOfEffects(0).toInt(), 0);
    EXPECT_EQ(ActionsOfEffects(DROPEFFECT_COPY).toInt(), Qt::CopyAction);
    EXPECT_EQ(ActionsOfEffects(DROPEFFECT_MOVE).toInt(), Qt::MoveAction);
    EXPECT_EQ(ActionsOfEffects(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK).toInt(),
              Qt::CopyAction | Qt::MoveAction);
    const struct {
        unsigned long effect;
        Qt::DropAction action;
    } proposals[] = {{0, Qt::IgnoreAction},
                     {DROPEFFECT_LINK, Qt::IgnoreAction},
                     {DROPEFFECT_COPY, Qt::CopyAction},
                     {DROPEFFECT_MOVE, Qt::MoveAction},
                     {DROPEFFECT_COPY | DROPEFFECT_MOVE, Qt::MoveAction}};
    for (const auto& row : proposals)
        EXPECT_EQ(ActionOfEffect(row.effect), row.action) << "effect " << row.effect;

    struct Held {
        Qt::KeyboardModifiers keys;
        Qt::MouseButtons pressed;
        Qt::KeyboardModifiers modifiers() const { return keys; }
        Qt::MouseButtons buttons() const { return pressed; }
    };
    using hostsim::FrameDriver;
    EXPECT_EQ(KeyStateOf(Held{Qt::NoModifier, Qt::NoButton}), 0ul);
    EXPECT_EQ(KeyStateOf(Held{Qt::ShiftModifier, Qt::LeftButton}), FrameDriver::LeftButton);
    EXPECT_EQ(KeyStateOf(Held{Qt::ControlModifier, Qt::RightButton}),
              FrameDriver::Control | RightButtonKey)
        << "the right button read as the left one";
    EXPECT_EQ(KeyStateOf(Held{Qt::ControlModifier | Qt::ShiftModifier,
                              Qt::LeftButton | Qt::RightButton | Qt::MiddleButton}),
              FrameDriver::Control | FrameDriver::LeftButton | RightButtonKey);
}

// Nodes by name, and what is dragged in a few words.
TEST(DragWordsTest, NamesTheDraggedNodes)
{
    EXPECT_EQ(NodeName("bicycle").toStdString(), "bicycle");
    EXPECT_EQ(NodeName("garage/shelf/lamp").toStdString(), "lamp");
    const struct {
        std::vector<std::string> dragged;
        const char* names;
    } rows[] = {{{}, "nothing"},
                {{"garage/shelf/lamp"}, "lamp"},
                {{"garage/shelf/lamp", "garage/shelf/bell"}, "lamp and bell"},
                {{"garage/shelf/lamp", "garage/shelf/bell", "bicycle/saddle"}, "lamp and 2 more"}};
    for (const auto& row : rows)
        EXPECT_EQ(DraggedNames(row.dragged).toStdString(), row.names);
}

// What a release would do, said for the moments of a drag in progress: of a
// node that may move, and of one that may only be copied.
TEST_F(EngineTest, TheWordsSayWhatAReleaseWouldDo)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    const auto said = [&](const navsim::Path& path, const std::vector<DragMoment>& moments) {
        std::vector<std::string> words;
        EXPECT_FALSE(session.Select("right", {path}));
        EXPECT_TRUE(session.StartDrag(*session.FindEditor("right")));
        for (const DragMoment& moment : moments)
            words.push_back(MomentWords(session, moment).toStdString());
        EXPECT_TRUE(session.Driver().Cancel());
        return words;
    };
    using hostsim::FrameDriver;
    constexpr unsigned long left = FrameDriver::LeftButton;
    constexpr unsigned long control = FrameDriver::LeftButton | FrameDriver::Control;
    EXPECT_EQ(
        said({"garage", "shelf", "lamp"},
             {{"", 0, left, std::nullopt},
              {"bicycle/frame", DROPEFFECT_MOVE, left, std::nullopt},
              {"bicycle/frame", DROPEFFECT_COPY, control, std::nullopt},
              {"bicycle/frame", DROPEFFECT_COPY, left, std::nullopt},
              {"garage/catalogue", 0, left, hostsim::ProductModel::ReadOnly},
              {"bicycle/frame", 0, left, S_OK}}),
        (std::vector<std::string>{"No node here: a release drops nothing", "Move lamp onto frame",
                                  "Copy lamp onto frame (Control held)", "Copy lamp onto frame",
                                  "No drop: catalogue is read-only", "No drop onto frame"}));
    EXPECT_EQ(said({"garage", "catalogue", "pump"},
                   {{"bicycle/frame", DROPEFFECT_COPY, control, std::nullopt}}),
              std::vector<std::string>{
                  "Copy only: pump sits in a read-only component. Release to copy pump onto frame"})
        << "Control changes nothing where only a copy can be made";
}

// What a person selects, opens and folds in a view, its editor keeps.
TEST_F(EngineTest, TheEditorsKeepWhatIsSelectedOpenedAndFoldedInTheViews)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    EditorView& left = ViewOf(window, QStringLiteral("left"));
    auto* nodes = static_cast<NodeModel*>(left.model());
    const hostsim::NavigationEditor& editor = workbench.Session()->FindEditor("left")->Editor();

    left.selectionModel()->select(nodes->IndexOf("bicycle/frame"),
                                  QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(editor.SelectedPaths(), std::vector<std::string>{"bicycle/frame"});
    left.selectionModel()->select(nodes->IndexOf("bicycle/saddle"),
                                  QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(editor.SelectedPaths(), std::vector<std::string>{"bicycle/saddle"});

    const QModelIndex wheel = nodes->IndexOf("bicycle/front-wheel");
    ASSERT_FALSE(editor.IsExpanded("bicycle/front-wheel"));
    left.expand(wheel);
    EXPECT_TRUE(editor.IsExpanded("bicycle/front-wheel")) << "opened in the view";
    left.collapse(wheel);
    EXPECT_FALSE(editor.IsExpanded("bicycle/front-wheel")) << "folded in the view";
}

// Only the studio's own drags reach the drop target under the pointer, at
// the pointer's point on the screen, and what the target answers is the
// action proposed to Qt.
TEST_F(EngineTest, TheViewsPassOnlyTheStudiosDragsToTheTarget)
{
    Workbench workbench;
    ScriptRun ran;
    ASSERT_TRUE(workbench.Open({}, ran));
    navsim::Session& session = *workbench.Session();
    ASSERT_FALSE(session.Select("left", {{"bicycle", "saddle"}}));
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    window.resize(kWindowSize);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
    EditorView& right = ViewOf(window, QStringLiteral("right"));
    auto* nodes = static_cast<NodeModel*>(right.model());
    const auto at = [&](const char* path) {
        return right.visualRect(nodes->IndexOf(path)).center();
    };
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    ASSERT_TRUE(session.StartDrag(*session.FindEditor("left")));
    // The host's calls, as the window shows them.
    const auto lastDragOver = [&window] {
        const QStringList calls =
            window.Trace().CallText().filter(QStringLiteral("ZORFrmDropTarget::DragOver "));
        return calls.isEmpty() ? std::string() : calls.back().toStdString();
    };

    QMimeData foreign;
    foreign.setText(QStringLiteral("saddle"));
    QDragEnterEvent other(at("garage/shelf"), offered, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right.viewport(), &other);
    EXPECT_FALSE(other.isAccepted()) << "another application's drag was taken";
    EXPECT_EQ(session.Driver().CurrentPhase(), hostsim::FrameDriver::Phase::Dragging);

    QMimeData own;
    own.setData(QStringLiteral("application/x-navdnd-drag"), QByteArray());
    QDragEnterEvent enter(at("garage/shelf"), offered, &own, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(session.Driver().CurrentPhase(), hostsim::FrameDriver::Phase::OverTarget);
    const struct {
        const char* node;
        Qt::KeyboardModifiers keys;
        Qt::DropAction action;
    } moves[] = {{"garage/shelf", Qt::NoModifier, Qt::MoveAction},
                 {"garage/shelf", Qt::ControlModifier, Qt::CopyAction},
                 {"garage/catalogue", Qt::NoModifier, Qt::IgnoreAction}};
    for (const auto& row : moves) {
        QDragMoveEvent move(at(row.node), offered, &own, Qt::LeftButton, row.keys);
        QApplication::sendEvent(right.viewport(), &move);
        EXPECT_EQ(move.dropAction(), row.action)
            << "over " << row.node << ", keys " << row.keys.toInt();
        EXPECT_EQ(move.isAccepted(), row.action != Qt::IgnoreAction) << "over " << row.node;
        const QPoint screen = right.viewport()->mapToGlobal(at(row.node));
        const std::string point =
            " x=" + std::to_string(screen.x()) + " y=" + std::to_string(screen.y()) + " ";
        EXPECT_NE(lastDragOver().find(point), std::string::npos)
            << lastDragOver() << ": not at the screen point" << point;
    }
    EXPECT_TRUE(session.Driver().Cancel());
}

TEST_F(EngineTest, AFailedStartStartsNoToolkitDrag)
{
    hostsim::control::FailOp(hostsim::control::Op::StartUIDrag);
    Drag(nullptr, {QStringLiteral("left bicycle/saddle")}, [](const Nodes& nodes) {
        const auto from = nodes.find("left bicycle/saddle");
        if (from == nodes.end())
            return std::vector<Action>();
        const ScreenPoint at = from->second;
        return std::vector<Action>{{Action::Move, at, {}},
                                   {Action::Press, {}, {}},
                                   {Action::Move, {at.x + 10, at.y}, {}},
                                   {Action::Move, {at.x + 20, at.y}, {}},
                                   {Action::Move, {at.x + 30, at.y}, {}},
                                   {Action::Release, {}, {}}};
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(HasEvent("StartDrag left effect 0"));
    EXPECT_TRUE(HasEvent("outcome not-started"));
    EXPECT_FALSE(HasEvent("DragEnter")) << "a toolkit drag ran";
    EXPECT_FALSE(HasEvent("CancelDrag"));
    EXPECT_TRUE(std::find(trace_.begin(), trace_.end(), texts::StartDrag) != trace_.end());
    EXPECT_TRUE(std::none_of(trees_.begin(), trees_.end(), [](const std::string& line) {
        return StartsWith(line, "+ ") || StartsWith(line, "- ");
    }));
}

} // namespace

int main(int argc, char** argv)
{
    // The minimal platform delivers drags within the application; "offscreen" delivers none.
    qputenv("QT_QPA_PLATFORM", "minimal");
    // Qt wants a private runtime folder, and warns on every start without one,
    // even when CTest only lists the cases.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // The window's settings go to a folder of the run's own, never the user's.
    QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
