// Real drags through ole32's DoDragDrop loop (Wine's, under the tests): a
// second thread moves the pointer, presses and releases the button, holds
// Control and presses Escape, while the test's thread runs the OLE frame
// over the simulator's demonstration session: a bicycle in the left editor,
// a garage (a shelf, and a read-only catalogue) in the right one, each with
// the module's drag source and drop target.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComObject.h"
#include "DragData.h"
#include "DropSource.h"
#include "ExpectedTexts.h"
#include "FrameScenarios.h"
#include "HostTest.h"
#include "OleFrame.h"
#include "ProductTree.h"
#include "Session.h"
#include "User.h"
#include "Watchdog.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

using namespace hostsim;
using oleframe::EditorWindow;
using oleframe::OleFrame;

namespace {

using Lines = std::vector<std::string>;

/// Another application's data object: it offers nothing the frame knows.
class ForeignData : public oleframe::DragData {
public:
    ForeignData() : DragData("") {}
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
};

bool Contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// A callback line without its arguments' details: the callback, the window
/// it came to, and for the drop source its answer ("IDropTarget::DragOver(right)",
/// "IDropSource::QueryContinueDrag -> DRAGDROP_S_DROP").
std::string Summary(const std::string& line)
{
    std::string head = line.substr(0, line.find_first_of(",);"));
    if (line.rfind("IDropSource::", 0) == 0)
        return head.substr(0, head.find('(')) + line.substr(line.find(" ->"));
    if (line.rfind("DoDragDrop", 0) == 0)
        return head;
    return head + (head.find('(') != std::string::npos ? ")" : "");
}

/// The summaries in order, each run of equal ones (ole32 repeats DragOver at
/// every tick of its loop) written once.
Lines Sequence(const Lines& lines)
{
    Lines sequence;
    for (const std::string& line : lines) {
        std::string summary = Summary(line);
        if (sequence.empty() || sequence.back() != summary)
            sequence.push_back(summary);
    }
    return sequence;
}

std::string Joined(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "    " + line + "\n";
    return text;
}

POINT Beside(POINT point, int dx)
{
    return POINT{point.x + dx, point.y};
}

class OleDragTest : public HostTest {
protected:
    /// A point of the desktop outside both windows.
    static constexpr POINT Outside{350, 600};

    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        session_ = std::make_unique<navsim::Session>();
        ASSERT_FALSE(session_->BuildDemonstration());
        left_ = session_->FindEditor("left");
        right_ = session_->FindEditor("right");
        // Rows that fit the screen: the wheels folded.
        for (const char* wheel : {"bicycle/front-wheel", "bicycle/rear-wheel"})
            left_->Editor().SetExpanded(wheel, false);

        frame_ = std::make_unique<OleFrame>(*session_);
        leftWindow_ = &Open(*left_, RECT{0, 0, 300, 400});
        rightWindow_ = &Open(*right_, RECT{400, 0, 700, 400});
        for (EditorWindow* window : {leftWindow_, rightWindow_})
            ASSERT_EQ(window->Registration(), S_OK)
                << "RegisterDragDrop refused: the tests need a Wine prefix on the null "
                   "graphics driver (scripts/wine-prefix)";
        SetForegroundWindow(leftWindow_->Handle());
        Remember();
    }

    void ReleaseAll() override
    {
        frame_.reset();
        session_.reset();
        OleUninitialize();
        EXPECT_EQ(oleframe::ComObjectsAlive(), 0)
            << "ole32 kept a reference to the frame's objects";
    }

    EditorWindow& Open(navsim::SessionEditor& editor, RECT area)
    {
        return frame_->Open(editor, area);
    }

    /// Runs the frame until the user's script has ended, under a watchdog.
    /// With `elsewhere`, the frame first runs until `cue` is signalled, then
    /// `elsewhere` runs on this thread (another application's drag).
    void Play(const std::function<void(User&)>& script, HANDLE cue = nullptr,
              const std::function<void()>& elsewhere = {})
    {
        User user(frame_->Log());
        Watchdog watchdog(frame_->Log(), std::chrono::seconds(30));
        user.Start(script);
        if (elsewhere) {
            frame_->RunUntil(cue);
            elsewhere();
        }
        frame_->RunUntil(user.Finished());
        watchdog.Disarm();
        EXPECT_FALSE(watchdog.Fired());
        for (const std::string& failure : user.Failures())
            ADD_FAILURE() << "the user saw " << failure;
        // What the frame received, for the test's output.
        std::printf("%s", Joined(frame_->Log().Lines()).c_str());
    }

    POINT On(const EditorWindow& window, const std::string& path) const
    {
        std::optional<POINT> point = window.PointOf(path);
        EXPECT_TRUE(point.has_value()) << window.Name() << " shows no " << path;
        return point.value_or(Outside);
    }

    /// Presses on `path` in the left editor and moves on until ole32's drag
    /// loop has passed the pointer over the left editor.
    void PickUp(User& user, const std::string& path)
    {
        POINT at = On(*leftWindow_, path);
        user.MoveTo(at);
        user.PressButton();
        user.Await("WM_LBUTTONDOWN(left, over " + path + ")");
        user.MoveTo(Beside(at, 10));
        user.Await("IDropTarget::DragOver(left, keys 1,");
    }

    /// Moves onto `path` in the right editor and waits for a DragOver there
    /// with `keys`.
    void Hover(User& user, const std::string& path, unsigned long keys)
    {
        user.MoveTo(On(*rightWindow_, path));
        std::string over = "keys " + std::to_string(keys) + ", allowed 3, over " + path + ")";
        user.Await("a DragOver on " + path, [over](const std::string& line) {
            return line.rfind("IDropTarget::DragOver(right", 0) == 0 &&
                   line.find(over) != std::string::npos;
        });
    }

    EditorWindow& Window(const std::string& editor) const
    {
        return editor == "left" ? *leftWindow_ : *rightWindow_;
    }

    /// Takes the trees both editors show as the state before the drag.
    void Remember()
    {
        bicycle_ = session_->Snapshot("left");
        garage_ = session_->Snapshot("right");
    }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(session_->Snapshot("left"), bicycle_);
        EXPECT_EQ(session_->Snapshot("right"), garage_);
    }
    Lines Added(const char* editor, const ProductTree& before) const
    {
        return session_->Snapshot(editor).Added(before);
    }
    Lines Removed(const char* editor, const ProductTree& before) const
    {
        return session_->Snapshot(editor).Removed(before);
    }

    void ExpectOle(HRESULT result, DWORD effect) const
    {
        ASSERT_TRUE(frame_->LastDrag().has_value()) << "DoDragDrop never ran";
        EXPECT_EQ(frame_->LastDrag()->result, result);
        EXPECT_EQ(frame_->LastDrag()->effect, effect);
    }
    void ExpectSequence(const Lines& expected) const
    {
        EXPECT_EQ(Sequence(frame_->Log().Lines()), expected) << "the frame received:\n"
                                                             << Joined(frame_->Log().Lines());
    }
    /// The module's drop-target line for the right editor.
    std::string RightLine(const std::string& text) const { return Xln(text, &right_->Target()); }

    std::unique_ptr<navsim::Session> session_;
    navsim::SessionEditor* left_ = nullptr;
    navsim::SessionEditor* right_ = nullptr;
    std::unique_ptr<OleFrame> frame_;
    EditorWindow* leftWindow_ = nullptr;
    EditorWindow* rightWindow_ = nullptr;
    ProductTree bicycle_;
    ProductTree garage_;
};

/// What every drag from the left editor onto the right one receives before
/// its end: the press, the gesture, the drag loop's first question, the pass
/// over the left editor (where the drag starts) and the arrival on the right.
const Lines Approach = {
    "WM_LBUTTONDOWN(left)",
    "gesture(left)",
    "IDropSource::QueryContinueDrag -> S_OK",
    "IDropTarget::DragEnter(left)",
    "IDropTarget::DragOver(left)",
    "IDropTarget::DragLeave(left)",
    "IDropTarget::DragEnter(right)",
    "IDropTarget::DragOver(right)",
};

Lines Then(Lines lines, const Lines& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST_F(OleDragTest, MoveBetweenEditorsCutsTheOriginal)
{
    Play([this](User& user) {
        PickUp(user, "bicycle/saddle");
        Hover(user, "garage/shelf", MK_LBUTTON);
        user.ReleaseButton();
        user.Await("DoDragDrop");
    });

    ExpectOle(DRAGDROP_S_DROP, DROPEFFECT_MOVE);
    EXPECT_EQ(Added("right", garage_), Lines{"garage/shelf/saddle"});
    EXPECT_EQ(Removed("left", bicycle_), Lines{"bicycle/saddle"});
    EXPECT_EQ(Added("left", bicycle_), Lines{});
    ExpectSequence(Then(Approach, {"IDropSource::QueryContinueDrag -> DRAGDROP_S_DROP",
                                   "IDropTarget::Drop(right)", "DoDragDrop -> DRAGDROP_S_DROP"}));
    EXPECT_TRUE(Contains(TargetLines(), RightLine(texts::DropOverRep)));
    EXPECT_TRUE(Contains(SourceLines(), std::string(texts::DropEffects) + texts::MoveName));
    EXPECT_TRUE(Contains(SourceLines(), texts::Cut));
}

TEST_F(OleDragTest, CopyWithControlHeldKeepsTheOriginal)
{
    Play([this](User& user) {
        PickUp(user, "bicycle/saddle");
        user.HoldControl();
        user.Await("IDropTarget::DragOver(left, keys 9,");
        Hover(user, "garage/shelf", MK_LBUTTON | MK_CONTROL);
        user.ReleaseButton();
        user.Await("DoDragDrop");
    });

    ExpectOle(DRAGDROP_S_DROP, DROPEFFECT_COPY);
    EXPECT_EQ(Added("right", garage_), Lines{"garage/shelf/saddle"});
    EXPECT_EQ(session_->Snapshot("left"), bicycle_);
    // Control goes down while the pointer is still over the left editor.
    Lines expected = Approach;
    expected.insert(expected.begin() + 5,
                    {"IDropSource::QueryContinueDrag -> S_OK", "IDropTarget::DragOver(left)"});
    ExpectSequence(Then(expected, {"IDropSource::QueryContinueDrag -> DRAGDROP_S_DROP",
                                   "IDropTarget::Drop(right)", "DoDragDrop -> DRAGDROP_S_DROP"}));
    // The drop gets the frame's own data, and Control without the button, as
    // OLE gives the keys.
    EXPECT_NE(
        frame_->Log().WaitFor("IDropTarget::Drop(right, \"left: bicycle/saddle\", keys 8,", 0, {}),
        -1);
    EXPECT_TRUE(Contains(TargetLines(), RightLine(texts::DropOverRep)));
    EXPECT_TRUE(Contains(SourceLines(), std::string(texts::DropEffects) + texts::CopyName));
    EXPECT_FALSE(Contains(SourceLines(), texts::Cut));
}

TEST_F(OleDragTest, DropOntoReadOnlyNodeIsRefused)
{
    Play([this](User& user) {
        PickUp(user, "bicycle/saddle");
        user.MoveTo(On(*rightWindow_, "garage/catalogue"));
        user.Await("the refusal", [](const std::string& line) {
            return line.rfind("IDropTarget::DragOver(right", 0) == 0 &&
                   line.find("over garage/catalogue) -> 0") != std::string::npos;
        });
        user.ReleaseButton();
        user.Await("DoDragDrop");
    });

    // ole32 does not drop where the target last answered no effect: it
    // leaves the target and reports a drop with effect 0.
    ExpectOle(DRAGDROP_S_DROP, DROPEFFECT_NONE);
    ExpectUnchanged();
    ExpectSequence(
        Then(Approach, {"IDropSource::QueryContinueDrag -> DRAGDROP_S_DROP",
                        "IDropTarget::DragLeave(right)", "DoDragDrop -> DRAGDROP_S_DROP"}));
    EXPECT_TRUE(Contains(TargetLines(), RightLine(texts::DragLeave)));
    EXPECT_FALSE(Contains(TargetLines(), RightLine(texts::DropOverRep)));
    EXPECT_TRUE(Contains(SourceLines(), texts::EndDrop));
    EXPECT_TRUE(Contains(SourceLines(), texts::DropEffects));
    EXPECT_FALSE(Contains(SourceLines(), texts::Cut));
}

TEST_F(OleDragTest, DragLeavingTheTargetAndReleasedOutsideChangesNothing)
{
    Play([this](User& user) {
        PickUp(user, "bicycle/saddle");
        Hover(user, "garage/shelf", MK_LBUTTON);
        user.MoveTo(Outside);
        user.Await("IDropTarget::DragLeave(right)");
        user.ReleaseButton();
        user.Await("DoDragDrop");
    });

    ExpectOle(DRAGDROP_S_DROP, DROPEFFECT_NONE);
    ExpectUnchanged();
    ExpectSequence(Then(Approach, {"IDropTarget::DragLeave(right)",
                                   "IDropSource::QueryContinueDrag -> DRAGDROP_S_DROP",
                                   "DoDragDrop -> DRAGDROP_S_DROP"}));
    EXPECT_TRUE(Contains(TargetLines(), RightLine(texts::DragLeave)));
    EXPECT_FALSE(Contains(TargetLines(), RightLine(texts::DropOverRep)));
    EXPECT_TRUE(Contains(SourceLines(), texts::DropEffects));
    EXPECT_FALSE(Contains(SourceLines(), texts::Cut));
}

TEST_F(OleDragTest, DragCancelledWithEscapeChangesNothing)
{
    Play([this](User& user) {
        PickUp(user, "bicycle/saddle");
        Hover(user, "garage/shelf", MK_LBUTTON);
        user.PressEscape();
        user.Await("DoDragDrop");
    });

    ExpectOle(DRAGDROP_S_CANCEL, DROPEFFECT_NONE);
    ExpectUnchanged();
    ExpectSequence(
        Then(Approach, {"IDropSource::QueryContinueDrag -> DRAGDROP_S_CANCEL",
                        "IDropTarget::DragLeave(right)", "DoDragDrop -> DRAGDROP_S_CANCEL"}));
    EXPECT_TRUE(Contains(TargetLines(), RightLine(texts::DragLeave)));
    EXPECT_TRUE(Contains(SourceLines(), texts::CancelDrag));
    EXPECT_FALSE(Contains(SourceLines(), texts::EndDrop));
    EXPECT_FALSE(Contains(SourceLines(), texts::Cut));
}

// A gesture whose drag the module does not start (the host's user-interface
// drag fails): the frame runs no DoDragDrop.
TEST_F(OleDragTest, GestureWithoutAStartedDragRunsNoDoDragDrop)
{
    control::FailOp(control::Op::StartUIDrag);
    Play([this](User& user) {
        POINT at = On(*leftWindow_, "bicycle/saddle");
        user.MoveTo(at);
        user.PressButton();
        user.Await("WM_LBUTTONDOWN(left, over bicycle/saddle)");
        user.MoveTo(Beside(at, 10));
        user.Await("gesture(left); module: StartDrag 0");
        user.ReleaseButton();
    });

    EXPECT_FALSE(frame_->LastDrag().has_value());
    ExpectSequence({"WM_LBUTTONDOWN(left)", "gesture(left)"});
    EXPECT_FALSE(Contains(SourceLines(), texts::EndDrop));
    EXPECT_EQ(session_->Driver().CurrentPhase(), FrameDriver::Phase::Idle);
    ExpectUnchanged();
}

// Another application's drag passing over an editor: the frame answers no
// effect and never calls the module.
TEST_F(OleDragTest, DragOfAnotherApplicationNeverReachesTheModule)
{
    auto* foreign = new ForeignData;
    oleframe::CallbackLog sourceLog;
    auto* source = new oleframe::DropSource(sourceLog);
    HANDLE pressed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD effect = 0;
    HRESULT result = S_OK;
    Play(
        [&](User& user) {
            user.MoveTo(POINT{550, 350}); // below the rows
            user.PressButton();
            user.Await("WM_LBUTTONDOWN(right, over no node)");
            SetEvent(pressed);
            user.MoveTo(On(*rightWindow_, "garage/shelf"));
            user.Await("IDropTarget::DragOver(right, keys 1, allowed 3, over garage/shelf) -> 0");
            user.ReleaseButton();
            user.Await("IDropTarget::DragLeave(right)");
        },
        pressed,
        [&] { result = DoDragDrop(foreign, source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect); });
    source->Release();
    foreign->Release();
    CloseHandle(pressed);

    EXPECT_EQ(result, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_NE(frame_->Log().WaitFor("IDropTarget::DragEnter(right, a drag not the frame's,", 0, {}),
              -1);
    // No line of the frame mentions a module call, and the module wrote none.
    for (const std::string& line : frame_->Log().Lines())
        EXPECT_EQ(line.find("module:"), std::string::npos) << line;
    EXPECT_FALSE(Contains(TargetLines(), RightLine(texts::DragEnter)));
    EXPECT_EQ(session_->Driver().CurrentPhase(), FrameDriver::Phase::Idle);
    ExpectUnchanged();
}

// The frame closed between the drop and the end of its drag loop: the drag
// ends before any window goes, so the move that pasted also cuts.
TEST_F(OleDragTest, ClosingTheFrameAfterTheDropEndsTheDrag)
{
    left_->Editor().ClearSelection();
    ASSERT_TRUE(left_->Editor().Select("bicycle/saddle"));
    Pointer over{{0, 0}, right_->Editor().Find("garage/shelf")->element};
    ASSERT_TRUE(session_->StartDrag(*left_));
    session_->Driver().Enter(right_->Target(), MK_LBUTTON, over);
    session_->Driver().Over(MK_LBUTTON, over);
    ASSERT_EQ(session_->Driver().Drop(MK_LBUTTON, over), 2ul);

    frame_.reset();
    EXPECT_EQ(session_->Driver().CurrentPhase(), FrameDriver::Phase::Idle);
    EXPECT_EQ(Added("right", garage_), Lines{"garage/shelf/saddle"});
    EXPECT_EQ(Removed("left", bicycle_), Lines{"bicycle/saddle"});
}

class OleFrameScenarioTest : public OleDragTest,
                             public ::testing::WithParamInterface<FrameScenario> {};

// The drags every frame plays: the same calls end them as in the simulator.
TEST_P(OleFrameScenarioTest, OleGivesTheRowsCalls)
{
    const FrameScenario& row = GetParam();
    hostsim::NavigationEditor& source = session_->FindEditor(row.from)->Editor();
    source.ClearSelection();
    for (const std::string& path : row.dragged)
        ASSERT_TRUE(source.Select(path)) << path;
    const Trees before = TreesOf(*session_);
    const std::string keys = row.control ? "keys 9," : "keys 1,";
    const std::string onto = std::string(row.onto) == "-" ? "no node" : row.onto;
    Play([&](User& user) {
        EditorWindow& from = Window(row.from);
        EditorWindow& to = Window(row.to);
        POINT at = On(from, row.dragged.front());
        user.MoveTo(at);
        user.PressButton();
        user.Await("WM_LBUTTONDOWN(" + from.Name() + ", over " + row.dragged.front() + ")");
        user.MoveTo(Beside(at, 10));
        user.Await("IDropTarget::DragOver(" + from.Name() + ", keys 1,");
        if (row.control) {
            user.HoldControl();
            user.Await("IDropTarget::DragOver(" + from.Name() + ", keys 9,");
        }
        user.MoveTo(onto == "no node" ? to.PointBelowRows() : On(to, row.onto));
        const std::string over = "IDropTarget::DragOver(" + to.Name() + ", " + keys;
        user.Await("a DragOver on " + onto, [&](const std::string& line) {
            return line.rfind(over, 0) == 0 && line.find("over " + onto + ")") != std::string::npos;
        });
        if (row.ending == hostsim::Ending::Cancel) {
            user.PressEscape();
        } else {
            if (row.leaveEveryEditor) {
                user.MoveTo(Outside);
                user.Await("IDropTarget::DragLeave(" + to.Name() + ")");
            }
            user.ReleaseButton();
        }
        user.Await("DoDragDrop");
    });
    const FrameRun run = RunOf(*session_, before);
    EXPECT_FRAME_RUN(row, run, "OLE frame");
}

INSTANTIATE_TEST_SUITE_P(Frames, OleFrameScenarioTest, ::testing::ValuesIn(FrameScenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
