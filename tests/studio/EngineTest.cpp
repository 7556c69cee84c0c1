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

#include <fstream>
#include <iostream>
#include <sstream>

#include "HostTest.h"
#include "MainWindow.h"
#include "Scenario.h"
#include "ScriptRunner.h"
#include "Session.h"
#include "TestProbe.h"
#include "TreeChanges.h"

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

class EngineTest : public HostTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(EngineTest, DragsThroughQtsEngine)
{
    const Scenario& scenario = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString eventsFile = dir.filePath(QStringLiteral("events"));
    ErrorCapture errors;
    std::ostringstream trees;
    std::vector<Action> gesture;
    {
        navsim::Session session;
        std::ostringstream scriptOutput;
        navsim::ScriptRunner runner(session, scriptOutput, std::cerr);
        ASSERT_TRUE(scenario.script
                        ? runner.RunFile(std::string(ZOR_STUDIO_SCRIPTS) + "/" + scenario.script)
                        : !session.BuildDemonstration());
        const TreeChanges changes(session);

        TestProbe probe(eventsFile);
        MainWindow window(session, probe);
        window.resize(kWindowSize);
        window.move(0, 0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kTimeoutMs));
        window.ReportNodes();
        gesture = Gesture(scenario, NodePositions(LinesOf(std::ifstream(eventsFile.toStdString()))),
                          kOutside);
        ASSERT_FALSE(gesture.empty());

        bool ended = false;
        QObject::connect(&window, &MainWindow::dragEnded, [&ended] { ended = true; });
        Player player(window, gesture);
        player.Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended && player.Done(); }, kTimeoutMs))
            << "the drag did not end";
        changes.Print(trees, session);
        runner.Close();
    }
    ExpectResult(scenario, gesture, LinesOf(std::ifstream(eventsFile.toStdString())),
                 LinesOf(std::istringstream(trees.str())), errors.Lines(), "");
}

INSTANTIATE_TEST_SUITE_P(Studio, EngineTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace

int main(int argc, char** argv)
{
    // The minimal platform delivers drags within the application; "offscreen" delivers none.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
