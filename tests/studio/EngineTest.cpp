// The studio's scenarios in this process on Qt's "minimal" platform, without
// an X server: the same gestures as the real-pointer test, given to the
// studio's window as QTest events. Each step is queued on its own single-shot
// timer before it is played, since the step that starts the drag returns only
// when QDrag::exec's nested event loop ends. Afterwards the host must have
// every reference back.
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "Component.h"
#include "EditorView.h"
#include "ExpectedTexts.h"
#include "FrameScenarios.h"
#include "HostTest.h"
#include "MainWindow.h"
#include "NodeModel.h"
#include "QtDragMapping.h"
#include "Scenario.h"
#include "ScriptRunner.h"
#include "Session.h"
#include "TestProbe.h"
#include "TreeChanges.h"
#include "control/Faults.h"

namespace {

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

/// Gives the steps of a gesture to Qt one event-loop turn after another.
class Player {
public:
    Player(QWidget& window, const std::vector<Action>& gesture) : _window(window), _gesture(gesture)
    {
    }

    void Start()
    {
        QTimer::singleShot(0, &_window, [this] { Step(); });
    }
    bool Done() const { return _done; }

private:
    void Step()
    {
        // The events to await are checked afterwards: each step here comes
        // only after the one before has been handled.
        while (_next < _gesture.size() && _gesture[_next].kind == Action::Await)
            ++_next;
        if (_next == _gesture.size()) {
            _done = true;
            return;
        }
        const Action& action = _gesture[_next++];
        Start();
        Play(action);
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
        case Action::Await: break;
        }
    }

    QWidget& _window;
    const std::vector<Action>& _gesture;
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
    /// for the nodes placed, those `asked` ("<editor> <path>"). What the drag gave, against the row
    /// of the frame scenarios, is in run_.
    void Drag(const char* script, const QStringList& asked,
              const std::function<std::vector<Action>(const Nodes&)>& make,
              const std::string& lines = "")
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string eventsFile = dir.filePath(QStringLiteral("events")).toStdString();
        ErrorCapture errors;
        std::ostringstream trees;
        {
            navsim::Session session;
            std::ostringstream scriptOutput;
            navsim::ScriptRunner runner(session, scriptOutput, std::cerr);
            ASSERT_TRUE(script ? runner.RunFile(std::string(ZOR_STUDIO_SCRIPTS) + "/" + script)
                               : !session.BuildDemonstration());
            ASSERT_TRUE(runner.RunText(lines, "setup"));
            const TreeChanges changes(session);
            const Trees before = TreesOf(session);

            TestProbe probe(QString::fromStdString(eventsFile), asked);
            // The window goes before the editors it shows.
            {
                MainWindow window(session, probe);
                window.resize(kWindowSize);
                window.move(0, 0);
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
                window.ReportNodes();
                gesture_ = make(NodePositions(LinesOf(std::ifstream(eventsFile))));
                ASSERT_FALSE(gesture_.empty());

                bool ended = false;
                QObject::connect(&window, &MainWindow::dragEnded, [&ended] { ended = true; });
                Player player(window, gesture_);
                player.Start();
                EXPECT_TRUE(QTest::qWaitFor([&] { return ended && player.Done(); }, kTimeoutMs))
                    << "the drag did not end";
            }
            changes.Print(trees, session);
            run_ = RunOf(session, before);
            runner.Close();
        }
        events_ = LinesOf(std::ifstream(eventsFile));
        trees_ = LinesOf(std::istringstream(trees.str()));
        trace_ = errors.Lines();
    }

    bool HasEvent(const std::string& prefix) const
    {
        return std::any_of(events_.begin(), events_.end(),
                           [&](const std::string& event) { return StartsWith(event, prefix); });
    }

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
    const std::string from = std::string(row.from) + " " + row.dragged.front();
    const std::string onto = std::string(row.to) + " " + row.onto;
    Scenario scenario{row.name,    from.c_str(), onto.c_str(), row.control, row.ending,
                      row.outcome, {},           {},           {}};
    std::string select = std::string("select ") + row.from;
    for (const std::string& path : row.dragged)
        select += " " + path;
    Drag(
        nullptr, {QString::fromStdString(from), QString::fromStdString(onto)},
        [&](const Nodes& nodes) {
            return Gesture(scenario, nodes, row.leaveEveryEditor ? kOutside : ScreenPoint{});
        },
        row.dragged.size() > 1 ? select + "\n" : "");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FRAME_RUN(row, run_, "navdnd-studio");
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameScenarioEngineTest, ::testing::ValuesIn(FrameScenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

// The window closed between the drop and the end of the drag loop: the drag
// ends before the window goes, so the move that pasted also cuts.
TEST_F(EngineTest, ClosingTheWindowAfterTheDropEndsTheDrag)
{
    navsim::Session session;
    ASSERT_FALSE(session.BuildDemonstration());
    ASSERT_TRUE(session.Select("right", {{"garage", "shelf", "lamp"}}) == std::nullopt);
    navsim::SessionEditor& to = *session.FindEditor("left");
    {
        TestProbe probe(QString{});
        MainWindow window(session, probe);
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
    navsim::Session session;
    ASSERT_FALSE(session.BuildDemonstration());
    ASSERT_FALSE(session.Generate("big", 20'000, 10));
    ASSERT_FALSE(session.OpenEditor("big", "big"));
    {
        TestProbe probe(QString{});
        MainWindow window(session, probe);
        const hostsim::NavigationEditor& bicycle = session.FindEditor("left")->Editor();
        EXPECT_TRUE(bicycle.IsExpanded("bicycle"));
        EXPECT_FALSE(bicycle.IsExpanded("bicycle/front-wheel")) << "32 spokes";
        const hostsim::NavigationEditor& big = session.FindEditor("big")->Editor();
        EXPECT_TRUE(big.IsExpanded("big/n1/n1"));
        EXPECT_FALSE(big.IsExpanded("big/n1/n1/n1")) << "ten thousand rows more";
        EXPECT_FALSE(big.IsExpanded("big/n10/n10/n10"));
    }
    session.CloseEditors();
}

// The view selects what the editor has selected, and follows a change that
// takes a selected node away.
TEST_F(EngineTest, TheViewsShowTheEditorsSelection)
{
    navsim::Session session;
    ASSERT_FALSE(session.BuildDemonstration());
    ASSERT_FALSE(session.Select(
        "left", {{"bicycle", "saddle"}, {"bicycle", "frame"}, {"bicycle", "front-wheel"}}));
    {
        TestProbe probe(QString{});
        MainWindow window(session, probe);
        const auto views = window.findChildren<EditorView*>();
        const auto left = std::find_if(views.begin(), views.end(), [](const EditorView* view) {
            return view->Name() == QStringLiteral("left");
        });
        ASSERT_NE(left, views.end());
        const auto* nodes = static_cast<const NodeModel*>((*left)->model());
        const auto selected = [&] {
            std::vector<std::string> paths;
            for (const QModelIndex& index : (*left)->selectionModel()->selectedIndexes())
                paths.push_back(nodes->RowOf(index)->path);
            std::sort(paths.begin(), paths.end());
            return paths;
        };
        EXPECT_EQ(selected(), (std::vector<std::string>{"bicycle/frame", "bicycle/front-wheel",
                                                        "bicycle/saddle"}));
        EXPECT_EQ((*left)->selectionModel()->selection().size(), 2) << "neighbours, one range";

        hostsim::Component* bicycle = session.Model().Find("bicycle");
        ASSERT_EQ(session.Model().Cut({{bicycle, bicycle->FindInstance("saddle")->id}}), S_OK);
        EXPECT_EQ(selected(), (std::vector<std::string>{"bicycle/frame", "bicycle/front-wheel"}));
        EXPECT_EQ(session.FindEditor("left")->Editor().SelectedPaths(), selected());
    }
    session.CloseEditors();
}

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
    EXPECT_EQ(
        KeyStateOf(Held{Qt::ControlModifier | Qt::ShiftModifier, Qt::LeftButton | Qt::RightButton}),
        FrameDriver::Control | FrameDriver::LeftButton);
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
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
