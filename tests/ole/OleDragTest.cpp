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
#include <utility>
#include <vector>

#include "CallbackLog.h"
#include "ComObject.h"
#include "DragData.h"
#include "DropSource.h"
#include "ExpectedTexts.h"
#include "FrameScenarios.h"
#include "HostTest.h"
#include "OleFrame.h"
#include "OleNames.h"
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

// The frame's COM objects and its log, on their own: what ole32 or a waiting
// thread may ask of them beyond what a drag under Wine happens to ask.
class OleObjectTest : public HostTest {
protected:
    void ReleaseAll() override
    {
        EXPECT_EQ(oleframe::ComObjectsAlive(), 0) << "a COM object of the frame was not released";
    }
};

struct FormatCase {
    const char* name;
    FORMATETC format;
    HRESULT offered;
};

TEST_F(OleObjectTest, DragDataOffersOnlyItsFormatAsGlobalMemory)
{
    const CLIPFORMAT own = oleframe::DragData::Format();
    const FormatCase cases[] = {
        {"the own format", {own, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
        {"global memory among other media",
         {own, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM},
         S_OK},
        {"text", {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
        {"a stream", {own, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM}, DV_E_FORMATETC},
        {"an icon", {own, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL}, DV_E_FORMATETC},
    };
    auto* data = new oleframe::DragData("left: bicycle/saddle");
    for (const FormatCase& row : cases) {
        FORMATETC format = row.format;
        EXPECT_EQ(data->QueryGetData(&format), row.offered) << row.name;
        STGMEDIUM medium{};
        HRESULT given = data->GetData(&format, &medium);
        EXPECT_EQ(given, row.offered) << row.name;
        if (given != S_OK)
            continue;
        EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL)) << row.name;
        EXPECT_EQ(medium.pUnkForRelease, nullptr) << row.name;
        const char* text = static_cast<const char*>(GlobalLock(medium.hGlobal));
        EXPECT_STREQ(text, "left: bicycle/saddle") << row.name;
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
    }
    STGMEDIUM medium{};
    EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);
    EXPECT_EQ(data->GetData(nullptr, &medium), E_INVALIDARG);
    data->Release();
}

TEST_F(OleObjectTest, DragDataEnumeratesItsFormatForReadingOnly)
{
    auto* data = new oleframe::DragData("left: bicycle/saddle");
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    ASSERT_NE(formats, nullptr);
    FORMATETC format[2]{};
    ULONG fetched = 0;
    formats->Next(2, format, &fetched);
    formats->Release();
    ASSERT_EQ(fetched, 1ul) << "one format, the frame's own";
    EXPECT_EQ(format[0].cfFormat, oleframe::DragData::Format());
    EXPECT_EQ(format[0].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    EXPECT_EQ(format[0].dwAspect, static_cast<DWORD>(DVASPECT_CONTENT));

    formats = reinterpret_cast<IEnumFORMATETC*>(data); // any non-null value
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
    data->Release();
}

TEST_F(OleObjectTest, ObjectsAnswerOnlyTheirInterfaceAndIUnknown)
{
    oleframe::CallbackLog log;
    auto* source = new oleframe::DropSource(log);
    struct {
        const char* name;
        IID iid;
        HRESULT answer;
    } const cases[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"IDropSource", IID_IDropSource, S_OK},
        {"IDataObject", IID_IDataObject, E_NOINTERFACE},
        {"IDropTarget", IID_IDropTarget, E_NOINTERFACE},
    };
    for (const auto& row : cases) {
        void* object = source; // any non-null value
        HRESULT answer = source->QueryInterface(row.iid, &object);
        EXPECT_EQ(answer, row.answer) << row.name;
        if (answer != S_OK) {
            EXPECT_EQ(object, nullptr) << row.name;
            continue;
        }
        EXPECT_EQ(object, static_cast<IDropSource*>(source)) << row.name;
        EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 1ul)
            << row.name << ": the answer did not hold a reference of its own";
        // The source is not used once it is gone.
        ASSERT_EQ(oleframe::ComObjectsAlive(), 1)
            << row.name << ": the source went before its last reference";
    }
    EXPECT_EQ(source->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(source->Release(), 0ul);
}

TEST_F(OleObjectTest, ResultsAreNamedOrWrittenInFullHex)
{
    const std::pair<HRESULT, const char*> cases[] = {
        {S_OK, "S_OK"},
        {DRAGDROP_S_DROP, "DRAGDROP_S_DROP"},
        {DRAGDROP_S_CANCEL, "DRAGDROP_S_CANCEL"},
        {E_UNEXPECTED, "E_UNEXPECTED"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_FAIL, "E_FAIL"},
        {DRAGDROP_S_USEDEFAULTCURSORS, "0x00040102"},
    };
    for (const auto& [result, name] : cases)
        EXPECT_EQ(oleframe::ResultName(result), name);
}

TEST_F(OleObjectTest, LogFindsTheFirstLineFromAPositionThatBeginsWithThePrefix)
{
    oleframe::CallbackLog log;
    for (const char* line : {"IDropTarget::DragOver(left)", "IDropTarget::DragLeave(left)",
                             "IDropTarget::DragOver(right)"})
        log.Add(line);
    ASSERT_EQ(log.Size(), 3u);
    const struct {
        const char* prefix;
        std::size_t from;
        long found;
    } cases[] = {
        {"IDropTarget::DragOver", 0, 0},
        {"IDropTarget::DragOver", 1, 2},
        {"IDropTarget::DragOver", 2, 2},
        {"IDropTarget::DragOver", 3, -1},
        {"DragLeave", 0, -1},
        {"IDropTarget::Drop", 0, -1},
    };
    for (const auto& row : cases)
        EXPECT_EQ(log.WaitFor(row.prefix, row.from, std::chrono::milliseconds(0)), row.found)
            << row.prefix << " from " << row.from;
    // In order with the host calls and the module's trace lines.
    EXPECT_NE(control::FindCall("frame: IDropTarget::DragLeave(left)"), -1);
}

class OleDragTest : public HostTest {
protected:
    /// A point of the desktop outside both windows.
    static constexpr POINT Outside{350, 600};

    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        session_ = std::make_unique<navsim::Session>(options_);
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

    /// Drags the saddle onto the shelf and drops it there.
    void MoveSaddleOntoShelf(User& user)
    {
        PickUp(user, "bicycle/saddle");
        Hover(user, "garage/shelf", MK_LBUTTON);
        user.ReleaseButton();
        user.Await("DoDragDrop");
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

    navsim::SessionOptions options_; ///< the session's, set before SetUp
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
    Play([this](User& user) { MoveSaddleOntoShelf(user); });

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
    // Control reaches the drop source, and the module with every call onto the shelf;
    // its feedback there is a copy.
    EXPECT_NE(
        frame_->Log().WaitFor("IDropSource::QueryContinueDrag(escape 0, keys 9) -> S_OK", 0, {}),
        -1);
    for (const DragStep& step : session_->Driver().Steps()) {
        if (step.node != "garage/shelf")
            continue;
        const bool dropping = step.callback.rfind("Drop", 0) == 0;
        EXPECT_EQ(step.keys, dropping ? MK_CONTROL : MK_LBUTTON | MK_CONTROL) << step.callback;
        if (step.callback.rfind("DragOver", 0) == 0) {
            EXPECT_EQ(step.effect, static_cast<unsigned long>(DROPEFFECT_COPY)) << step.callback;
        }
    }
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

// A press selects the row under it, unless it is selected already, and
// activates its window; a press below the rows selects nothing.
TEST_F(OleDragTest, PressSelectsTheRowUnderItAndActivatesItsWindow)
{
    const struct {
        const char* editor;
        Lines selected;
        const char* pressed;
        Lines after;
    } cases[] = {
        {"right", {"garage/catalogue"}, "garage/shelf", {"garage/shelf"}},
        {"left",
         {"bicycle/saddle", "bicycle/frame"},
         "bicycle/frame",
         {"bicycle/frame", "bicycle/saddle"}},
    };
    for (const auto& row : cases) {
        EditorWindow& window = Window(row.editor);
        NavigationEditor& editor = window.Editor();
        editor.ClearSelection();
        for (const std::string& path : row.selected)
            ASSERT_TRUE(editor.Select(path)) << path;
        Play([&](User& user) {
            user.MoveTo(On(window, row.pressed));
            user.PressButton();
            user.Await("WM_LBUTTONDOWN(" + window.Name() + ", over " + row.pressed + ")");
            user.ReleaseButton();
        });
        Lines selected = editor.SelectedPaths();
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, row.after) << "pressed on " << row.pressed;
        EXPECT_EQ(session_->WindowLayout().ActiveWindow(), &editor.OwnWindow())
            << "pressed on " << row.pressed;
    }
    EXPECT_FALSE(frame_->LastDrag().has_value());
}

// The pointer moved with the button held after a press below the rows is no
// drag gesture, even when a click on a row came before it.
TEST_F(OleDragTest, PressBelowTheRowsStartsNoDrag)
{
    Play([this](User& user) {
        user.MoveTo(On(*leftWindow_, "bicycle/saddle"));
        user.PressButton();
        user.Await("WM_LBUTTONDOWN(left, over bicycle/saddle)");
        user.ReleaseButton();
        POINT below = leftWindow_->PointBelowRows();
        user.MoveTo(below);
        user.PressButton();
        user.Await("WM_LBUTTONDOWN(left, over no node)");
        user.MoveTo(Beside(below, 10));
        user.ReleaseButton();
        // The window handles its messages in order: once this press is
        // logged, the move before it has been handled.
        user.MoveTo(On(*leftWindow_, "bicycle/frame"));
        user.PressButton();
        user.Await("WM_LBUTTONDOWN(left, over bicycle/frame)");
        user.ReleaseButton();
    });

    EXPECT_FALSE(frame_->LastDrag().has_value());
    ExpectSequence({"WM_LBUTTONDOWN(left)"});
    ExpectUnchanged();
}

// A row is found only within the window that shows it.
TEST_F(OleDragTest, RowsAreFoundOnlyWithinTheirWindow)
{
    POINT saddle = On(*leftWindow_, "bicycle/saddle");
    const hostsim::NavigationEditor::Row* row = leftWindow_->RowAt(POINTL{saddle.x, saddle.y});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Path(), "bicycle/saddle");
    // Right of the left window, at the saddle's height, before the right one.
    EXPECT_EQ(leftWindow_->RowAt(POINTL{350, saddle.y}), nullptr);
}

// Two drags in a row: the second reports its own module calls.
TEST_F(OleDragTest, SecondDragReportsItsOwnCalls)
{
    Play([this](User& user) {
        PickUp(user, "bicycle/saddle");
        user.PressEscape();
        user.Await("DoDragDrop");
        user.ReleaseButton();
        MoveSaddleOntoShelf(user);
    });

    ExpectOle(DRAGDROP_S_DROP, DROPEFFECT_MOVE);
    EXPECT_EQ(Added("right", garage_), Lines{"garage/shelf/saddle"});
    int reported = 0;
    for (const std::string& line : frame_->Log().Lines())
        if (line.rfind("gesture(", 0) == 0) {
            EXPECT_EQ(line.rfind("gesture(left); module: StartDrag ", 0), 0u) << line;
            ++reported;
        }
    EXPECT_EQ(reported, 2);
}

/// The same windows over editors with the classes of the test module whose
/// drop target makes a move a copy, loaded from its library beside the test.
class OleModuleDragTest : public OleDragTest {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(navsim::EditorClasses::Load(ZOR_COPIES_LIBRARY, "ole_drag_test",
                                                options_.classes, error))
            << error;
        OleDragTest::SetUp();
    }
};

// ole32's drag plays the module's rule: the move ends as a copy.
TEST_F(OleModuleDragTest, AMoveEndsAsTheModulesRuleSays)
{
    Play([this](User& user) { MoveSaddleOntoShelf(user); });

    ExpectOle(DRAGDROP_S_DROP, DROPEFFECT_COPY);
    EXPECT_EQ(Added("right", garage_), Lines{"garage/shelf/saddle"});
    EXPECT_EQ(Removed("left", bicycle_), Lines{});
    EXPECT_EQ(session_->LastDrag().outcome, navsim::Outcome::Copied);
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
