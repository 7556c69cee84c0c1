// The drag source's drag lifecycle: StartDrag, CanDrag, EndDrop,
// UpdateAfterDrop, CancelDrag, IsDragged and the put-back of the drop target's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ApprovedSource.h"
#include "ExpectedTexts.h"
#include "HostTest.h"
#include "PLMCCPDragServices.h"
#include "SameLines.h"
#include "TestApproval.h"
#include "World.h"
#include "ZORFrmEditor.h"
#include "ZORFrmWindow.h"
#include "ZORPLMNavDropSource.h"

using namespace hostsim;
using Lines = std::vector<std::string>;
using Calls = std::vector<control::TraceCall>;

namespace {

// The names of the COPY, MOVE and LINK bits of `effects`, in the order they are written.
std::vector<const char*> EffectNames(unsigned long effects)
{
    // Each bit is tested by itself: 3 gives the copy and move names, 8 gives none, and 0xFFFFFFFF
    // gives all three.
    std::vector<const char*> names;
    if (effects & DROPEFFECT_COPY)
        names.push_back(texts::CopyName);
    if (effects & DROPEFFECT_MOVE)
        names.push_back(texts::MoveName);
    if (effects & DROPEFFECT_LINK)
        names.push_back(texts::LinkName);
    return names;
}

// The line `start` followed by the effect names of `effects`.
std::string NamedEffectsLine(const char* start, unsigned long effects)
{
    // With none of the three bits set, as for 0 or 8, the line is `start` alone.
    std::string line = start;
    for (const char* name : EffectNames(effects))
        line += name;
    return line;
}

// The TraPut calls that name the effects and end the line.
Calls EffectNameCalls(unsigned long effects)
{
    // For 3 this gives three calls: the copy name, the move name and the line end. For 0 the line
    // end alone is left.
    Calls calls;
    for (const char* name : EffectNames(effects))
        calls.push_back(Put(name));
    calls.push_back(Put("\n"));
    return calls;
}

Calls Joined(Calls first, const Calls& second)
{
    // `first` is a copy, so the caller's list stays as it was and calls to Joined can be nested.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Fixture of the drag tests: a fresh world, the drag source under test and the paths selected so
// far. A test selects nodes, makes its source, calls Start and then reads the journal, the
// clipboard and the approval script.
class DragTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        RegisterTestApproval(SourceTestLateType);
        // Results, effects and recorded cuts go back to their defaults, so a test sets only what
        // it wants changed.
        ResetApprovalScript();
        world_ = std::make_unique<World>();
    }
    void ReleaseAll() override
    {
        // The source goes first: it was given the world's editor and may still hold references to
        // occurrences of a finished drag.
        source_.reset();
        world_.reset();
    }

    // Selects `count` nodes and remembers each component's count before the drag.
    void SelectNodes(int count)
    {
        // Paths are appended and what is kept is the path element, not a number. A second call
        // makes another "n0" and paths_ then spans both selections.
        for (int i = 0; i < count; ++i) {
            PathElement* path = world_->Node("n" + std::to_string(i));
            world_->Select(path);
            paths_.push_back(path);
        }
    }
    void Start()
    {
        // The journal then begins with this start, so tests can find a trace line by its index.
        control::ClearJournal();
        source_->StartDrag();
    }
    // Starts the drag of a plain source over one selected node; true when it runs.
    bool StartRunningDrag()
    {
        SelectNodes(1);
        source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
        Start();
        // IsDragged writes a trace line too, so the journal holds one more line after this check.
        return source_->IsDragged() == 1;
    }
    bool ComponentsBalanced() const
    {
        // The comparison yields 0 or 1: each component must count 2 while the clipboard is empty
        // and 3 while it is filled. This fits only while the clipboard holds all the nodes in
        // paths_ or none of them.
        for (PathElement* path : paths_) // creator and occurrence, plus the clipboard's own
            if (control::RefCount(World::ComponentOf(path)) !=
                2 + static_cast<unsigned long>(control::ClipboardComponents().size() > 0))
                return false;
        return true;
    }
    std::vector<ZORBaseUnknown*> Occurrences() const
    {
        // Kept in selection order, because the tests compare this list element by element with
        // what the approval object was handed.
        std::vector<ZORBaseUnknown*> occurrences;
        for (PathElement* path : paths_)
            occurrences.push_back(World::OccurrenceOf(path));
        return occurrences;
    }

    // Declared before source_ and so destroyed after it, should ReleaseAll not have run.
    std::unique_ptr<World> world_;
    std::unique_ptr<ZORPLMNavDropSource> source_;
    // Borrowed pointers: world_ owns the references, so they are valid only as long as it lives.
    std::vector<PathElement*> paths_;
};

TEST_F(DragTest, PlainDragWritesItsWholeTraceAndStartsWithCopy)
{
    SelectNodes(2);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    Start();
    EXPECT_PRED_FORMAT2(SameLines, SourceLines(),
                        (Lines{texts::StartDrag, texts::GetSelectedObjects,
                               Xln(texts::SelectionSize, 2), texts::Gathered, texts::CanDrag,
                               texts::CanDragEnabled, texts::Placed, texts::Started}));
    // The lines show the text, the calls show which trace function wrote it. Both are compared
    // whole, so an extra or missing line fails the test.
    EXPECT_PRED_FORMAT2(
        SameLines, SourceCalls(),
        (Calls{PutLN(texts::StartDrag), PutLN(texts::GetSelectedObjects),
               PutXLN(texts::SelectionSize, 2), PutLN(texts::Gathered), PutLN(texts::CanDrag),
               PutLN(texts::CanDragEnabled), PutLN(texts::Placed), PutLN(texts::Started)}));
    EXPECT_EQ(control::CountCalls(control::Call(texts::SetClipboardCall, 2, 2, 1)), 1);
    // A plain source names no approval object, and the drag then offers copy alone, which is 1.
    EXPECT_EQ(control::LastUIDragEffects(), 1u);
    EXPECT_EQ(control::ClipboardComponents().size(), 2u);
    EXPECT_EQ(control::ClipboardPaths().size(), 2u);
    EXPECT_TRUE(ComponentsBalanced());
    // Emptied so that the line IsDragged writes can be checked alone.
    control::ClearJournal();
    EXPECT_EQ(source_->IsDragged(), 1);
    EXPECT_PRED_FORMAT2(SameLines, SourceCalls(), Calls{PutLN(texts::IsDragged)});
}

// Drag sources of the failure table: gathering may be made to succeed empty,
// or to fail once it has gathered.
class EmptyGatheringSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    // Success with an untouched list: the start has to treat the empty list itself as a failure.
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent&) override { return S_OK; }
};

class FailingGatheringSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    // The base call fills the list before the error is returned, so the start fails while it holds
    // components. ComponentsBalanced then shows whether their references were given back.
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        ZORPLMNavDropSource::GetSelectedObjects(components);
        return E_FAIL;
    }
};

// One way for StartDrag to fail, with the traces it must leave. At most one of the three source
// flags is set in a row; with none set the plain source is used.
struct FailedStart {
    const char* cause;
    int selected;
    bool emptyGathering;
    bool failingGathering;
    bool refusal;
    // Counts only when injectFault is set; the other rows carry Allocation as a filler.
    control::Op fault;
    bool injectFault;
    // The trace line expected directly before the closing StartFailed line.
    const char* lineBefore;
    bool clipboardTouched;
    bool clipboardCleared;
};

// GoogleTest finds this overload through the argument's namespace and prints the cause in a
// failure message instead of the row's bytes.
void PrintTo(const FailedStart& row, std::ostream* out)
{
    *out << row.cause;
}

// Rows follow the order of the start's steps: gathering, approval, clipboard, user-interface drag.
// The clipboard is touched only from the fifth row on, and cleared only in the last, where
// CancelDrag runs. A failed fill is therefore one SetClipboard call with no clearing after it.
const FailedStart failedStarts[] = {
    {"gathering fails", 0, false, false, false, control::Op::Allocation, false, texts::GatherFailed,
     false, false},
    {"gathering succeeds empty", 1, true, false, false, control::Op::Allocation, false,
     texts::GatherFailed, false, false},
    {"gathering fails with components", 2, false, true, false, control::Op::Allocation, false,
     texts::GatherFailed, false, false},
    {"approval refuses", 1, false, false, true, control::Op::Allocation, false, texts::CannotDrag,
     false, false},
    {"clipboard fill fails", 1, false, false, false, control::Op::ClipboardFill, true,
     texts::CanDragEnabled, true, false},
    {"StartUIDrag fails", 1, false, false, false, control::Op::StartUIDrag, true, texts::CancelDrag,
     true, true},
};

class FailedStartTest : public DragTest, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(FailedStartTest, EndsWithTheErrorLine)
{
    const FailedStart& row = GetParam();
    SelectNodes(row.selected);
    if (row.emptyGathering)
        source_ = std::make_unique<EmptyGatheringSource>(&world_->source);
    else if (row.failingGathering)
        source_ = std::make_unique<FailingGatheringSource>(&world_->source);
    else if (row.refusal)
        source_ = std::make_unique<ApprovedSource>(&world_->source);
    else
        source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    // Set for all rows but felt only by the refusal row, since only ApprovedSource names the
    // scripted approval. The clipboard row shows this: its CanDrag still enables the drag.
    Script().dragResult = E_FAIL;
    // Armed after the nodes and the source exist, so the fault meets the start and not their
    // making.
    if (row.injectFault)
        control::FailOp(row.fault);
    Start();

    Calls calls = SourceCalls();
    // Stops the test here when there are fewer than two calls, since `end() - 2` below would lie
    // before the beginning.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()),
              (Calls{PutLN(row.lineBefore), PutLN(texts::StartFailed)}));
    EXPECT_EQ(control::CountCalls(texts::SetClipboardCall), row.clipboardTouched ? 1 : 0);
    EXPECT_EQ(control::CountCalls(texts::ClearClipboardCall), row.clipboardCleared ? 1 : 0);
    // Shares the clipboardCleared column because in these rows the clearing comes from CancelDrag:
    // either both are seen once or neither is.
    EXPECT_EQ(control::CountCalls(texts::Traced(texts::CancelDrag)), row.clipboardCleared ? 1 : 0);
    // Compares pointers, not text. That works because the row was filled from this same constant.
    EXPECT_EQ(control::CountCalls(texts::StartUIDragCall),
              row.lineBefore == texts::CancelDrag ? 1 : 0);
    EXPECT_TRUE(control::ClipboardComponents().empty());
    // The clipboard is empty by now, so each component must be back at 2, also in the row that
    // failed with a filled list.
    EXPECT_TRUE(ComponentsBalanced());
    EXPECT_EQ(source_->IsDragged(), 0);
}

INSTANTIATE_TEST_SUITE_P(DragTest, FailedStartTest, ::testing::ValuesIn(failedStarts));

// An answer of the approval object and whether the drag starts on it.
struct Approval {
    const char* name;
    HRESULT result;
    unsigned long effects;
    bool started;
};

void PrintTo(const Approval& row, std::ostream* out)
{
    *out << row.name;
}

// The result code decides, not the effects: "nothing" permits no effect and the drag still starts.
// With "every bit" the value must reach StartUIDrag unmasked, though only three names are traced.
const Approval approvals[] = {
    {"copy and move", S_OK, 3, true},
    {"nothing", S_OK, 0, true},
    {"every bit", S_OK, 0xFFFFFFFF, true},
    {"refusal", E_FAIL, 3, false},
};

class DragApprovalTest : public DragTest, public ::testing::WithParamInterface<Approval> {};

TEST_P(DragApprovalTest, DecidesTheEffectsOnOneTraceLine)
{
    const Approval& row = GetParam();
    SelectNodes(2);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    Script().dragResult = row.result;
    Script().dragEffects = row.effects;
    Start();
    Lines lines = SourceLines();
    // Indexes 0 to 3 are StartDrag, GetSelectedObjects, the selection size and Gathered; CanDrag's
    // two lines are 4 and 5.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], texts::CanDrag);
    // CanDrag writes one line after its entry line: the question and the answer.
    EXPECT_EQ(lines[5], std::string(texts::Asking) +
                            (row.started ? NamedEffectsLine(texts::Permitted, row.effects)
                                         : std::string(texts::CannotDragRefused)));
    // One element means the approval was asked once, and its value that the effects held copy when
    // it was asked.
    EXPECT_EQ(Script().dragEffectsOnEntry, std::vector<unsigned long>{1});
    // The occurrences of the gathering, not the components, are asked about.
    EXPECT_EQ(Script().dragOccurrences, std::vector<std::vector<ZORBaseUnknown*>>{Occurrences()});
    // The single line is written in pieces: the question without a line end, then the answer. For
    // effects 3 that makes six calls, CanDrag, Asking, Permitted, copy, move and the line end; a
    // refusal makes three.
    Calls canDrag = {PutLN(texts::CanDrag), Put(texts::Asking)};
    canDrag = row.started
                  ? Joined(Joined(canDrag, {Put(texts::Permitted)}), EffectNameCalls(row.effects))
                  : Joined(canDrag, {PutLN(texts::CannotDragRefused)});
    Calls calls = SourceCalls();
    // Four calls come from the start and the gathering, so effects 3 needs at least ten in all
    // before the range below may be taken.
    ASSERT_GE(calls.size(), 4 + canDrag.size());
    EXPECT_EQ(Calls(calls.begin() + 4, calls.begin() + 4 + canDrag.size()), canDrag);
    // The last effects say something about this drag only if StartUIDrag was called; after a
    // refusal the missing call is checked instead.
    if (row.started) {
        EXPECT_EQ(control::LastUIDragEffects(), row.effects);
    } else {
        EXPECT_EQ(control::CountCalls(texts::StartUIDragCall), 0);
    }
    EXPECT_EQ(source_->IsDragged(), row.started ? 1 : 0);

    // Called by itself, CanDrag answers the same and leaves the effects it decided.
    ZORListPtrZORIPLMComponent none;
    // No row decides on 9, so any expected value seen below was written by CanDrag. A refusal must
    // write 0, not leave the 9.
    unsigned long effects = 9;
    EXPECT_EQ(source_->CanDrag(none, effects), row.started ? TRUE : FALSE);
    EXPECT_EQ(effects, row.started ? row.effects : 0u);
}

INSTANTIATE_TEST_SUITE_P(DragTest, DragApprovalTest, ::testing::ValuesIn(approvals));

// The effects a drop ended with and whether the source cuts after it.
struct Ending {
    unsigned long effects;
    bool cut;
};

void PrintTo(const Ending& row, std::ostream* out)
{
    *out << "final effects " << row.effects;
}

// The cut follows the move bit, whatever else is set: 2, 3 and 0xFFFFFFFF cut, while 0, copy, link
// and the unnamed 8 do not.
const Ending endings[] = {
    {0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {8, false}, {0xFFFFFFFF, true},
};

class EndDropTest : public DragTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndDropTest, CutsTheGatheredOccurrencesAfterAMoveOnly)
{
    const Ending& row = GetParam();
    SelectNodes(2);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    // The start permits copy and move in every row; the effects given to EndDrop are chosen apart
    // from that, so they alone make the difference.
    Script().dragEffects = 3;
    Start();
    // Drops the lines of the start, leaving those of EndDrop to be compared whole.
    control::ClearJournal();
    source_->EndDrop(row.effects);

    // For 0 and 8 the effects line is the bare heading. EndDrop also clears the clipboard, which
    // adds no line of the source's own.
    Lines expected = {texts::EndDrop, NamedEffectsLine(texts::DropEffects, row.effects),
                      texts::UpdateAfterDrop};
    if (row.cut)
        expected.push_back(texts::Cut);
    EXPECT_PRED_FORMAT2(SameLines, SourceLines(), expected);
    Calls calls =
        Joined({PutLN(texts::EndDrop), Put(texts::DropEffects)}, EffectNameCalls(row.effects));
    calls.push_back(PutLN(texts::UpdateAfterDrop));
    if (row.cut)
        calls.push_back(PutLN(texts::Cut));
    EXPECT_PRED_FORMAT2(SameLines, SourceCalls(), calls);
    // Must hold before cuts[0] is read, and catches a cut made twice.
    ASSERT_EQ(Script().cuts.size(), row.cut ? 1u : 0u);
    if (row.cut) {
        EXPECT_EQ(Script().cuts[0], Occurrences());
    }
    EXPECT_TRUE(control::ClipboardComponents().empty());
    EXPECT_EQ(source_->IsDragged(), 0);
}

INSTANTIATE_TEST_SUITE_P(DragTest, EndDropTest, ::testing::ValuesIn(endings));

TEST_F(DragTest, FailingCutIsOnlyTraced)
{
    SelectNodes(1);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    Script().dragEffects = 2;
    Script().cutResult = E_FAIL;
    Start();
    control::ClearJournal();
    source_->EndDrop(2);
    EXPECT_PRED_FORMAT2(
        SameLines, SourceLines(),
        (Lines{texts::EndDrop, NamedEffectsLine(texts::DropEffects, DROPEFFECT_MOVE),
               texts::UpdateAfterDrop, texts::Cut, texts::CutFailed}));
    ASSERT_FALSE(SourceCalls().empty());
    EXPECT_EQ(SourceCalls().back(), PutLN(texts::CutFailed));
    // The failed cut does not end EndDrop early: the clipboard is still cleared once and the flag
    // still goes down.
    EXPECT_EQ(control::CountCalls(texts::ClearClipboardCall), 1);
    EXPECT_EQ(source_->IsDragged(), 0);
}

TEST_F(DragTest, MoveWithoutApprovalObjectCutsNothing)
{
    SelectNodes(1);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    Start();
    // The move bit is set, but a plain source has no approval object to ask for the cut, so not
    // even the cut line is written.
    source_->EndDrop(2);
    EXPECT_EQ(control::CountCalls(texts::Traced(texts::Cut)), 0);
}

// Records which of its overridable steps the source's own operations called.
class OverridingSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        calls.push_back("GetSelectedObjects");
        return ZORPLMNavDropSource::GetSelectedObjects(components);
    }
    // Records the number of components it was handed, which shows that StartDrag passes on the
    // gathered list. It answers 2, since the plain source's own answer would be 1.
    ZORBoolean CanDrag(ZORListPtrZORIPLMComponent& components, unsigned long& effects) override
    {
        calls.push_back("CanDrag " + std::to_string(components.Size()));
        effects = 2;
        return TRUE;
    }
    // Leaves out the base call, so neither the clipboard nor the flag is touched from here.
    void CancelDrag() override { calls.push_back("CancelDrag"); }
    void UpdateAfterDrop(unsigned long effects) override
    {
        calls.push_back("UpdateAfterDrop " + std::to_string(effects));
    }
    std::vector<std::string> calls;
};

TEST_F(DragTest, StartDragAndEndDropCallTheOverrides)
{
    SelectNodes(2);
    auto source = std::make_unique<OverridingSource>(&world_->source);
    // Taken before the move, because source_ knows the object only by its base class, which has no
    // `calls`.
    OverridingSource* overriding = source.get();
    source_ = std::move(source);
    Start();
    EXPECT_EQ(control::LastUIDragEffects(), 2u);
    // The first start runs through; this makes the second one fail at its last step, the one that
    // leads to CancelDrag.
    control::FailOp(control::Op::StartUIDrag);
    Start();
    source_->EndDrop(3);
    // The first two entries are the first start, the next three the failed one, and the last is
    // EndDrop, which passes its effects on unchanged.
    EXPECT_EQ(overriding->calls,
              (std::vector<std::string>{"GetSelectedObjects", "CanDrag 2", "GetSelectedObjects",
                                        "CanDrag 2", "CancelDrag", "UpdateAfterDrop 3"}));
}

TEST_F(DragTest, EndDropWithTheEditorWindowActiveNeitherActivatesNorPutsBack)
{
    SelectNodes(1);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    Start();
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls(texts::WindowActiveCall), 1);
    EXPECT_EQ(control::CountCalls(texts::ActivateCall), 0);
    // Counted by the class name rather than one method: with the editor's window already active,
    // the layout is not even asked for its windows.
    EXPECT_EQ(control::CountCalls("ZORFrmLayout::"), 0);
}

TEST_F(DragTest, EndDropActivatesBeforeTheCutAndPutsBackAfterTheClear)
{
    SelectNodes(1);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    Script().dragEffects = 2;
    Start();
    // The drop made the target editor's window active.
    world_->layout.Activate(&world_->targetWindow);
    control::ClearJournal();
    source_->EndDrop(2);

    // Cast to the host's own types before `void*`, because an object with several bases can have a
    // different address for each, and the journal entries are matched by address.
    void* editor = static_cast<ZORFrmEditor*>(&world_->source);
    void* window = static_cast<ZORFrmWindow*>(&world_->targetWindow);
    // The order matters: the editor's window is active while the cut runs, the clipboard is
    // cleared after it, and only then is the drop target's window looked up and made active again.
    EXPECT_TRUE(CallsInOrder(
        {control::Call(texts::ActivateCall, editor), "TestApproval::DoCut",
         control::Call(texts::ClearClipboardCall, 1), control::Call(texts::WindowListCall, 1, 2),
         texts::Traced(texts::PutBack), control::Call(texts::SetWindowCall, window)}));
    EXPECT_EQ(control::CountCalls(control::Call(texts::WindowActiveCall, editor)), 1);
    ASSERT_FALSE(SourceCalls().empty());
    // The put-back line ends with the window's address written as a number and is the last thing
    // EndDrop traces.
    EXPECT_EQ(
        SourceCalls().back(),
        PutXLN(texts::PutBack, static_cast<long long>(reinterpret_cast<std::intptr_t>(window))));
    EXPECT_EQ(world_->layout.ActiveWindow(), &world_->targetWindow);
}

TEST_F(DragTest, EndDropWithoutEditorPassesNullAndTheAnswerAloneDecides)
{
    control::SetCurrentEditor(&world_->source); // not looked at by EndDrop
    source_ = std::make_unique<ZORPLMNavDropSource>();
    source_->EndDrop(1);
    // The missing editor is handed to the host as null. The host's answer that it is not active
    // leads to one activation, again with null, and then to the put-back.
    EXPECT_EQ(control::CountCalls(control::Call(texts::WindowActiveCall, 0)), 1);
    EXPECT_EQ(control::CountCalls(control::Call(texts::ActivateCall, 0)), 1);
    EXPECT_EQ(control::CountCalls(texts::SetWindowCall), 1);
}

TEST_F(DragTest, PutBackNeedsASecondWindow)
{
    // An editor without a window is never active and activating it changes nothing.
    world_->source.SetWindow(nullptr);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    ZORListPtrZORFrmWindow& windows = world_->layout.Windows();

    // Host lists count from 1, so this empties the second window's slot while the list keeps its
    // size of 2.
    windows[2] = nullptr;
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls(texts::SetWindowCall), 0);

    // Now the list is one element long. The target window stands first in it and still must not be
    // put back.
    windows.RemoveAll();
    windows.Append(&world_->targetWindow);
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls(texts::SetWindowCall), 0);

    // Without a current layout there is no list to ask for.
    control::SetCurrentLayout(nullptr);
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls(texts::WindowListCall), 0);
    // The three lines are EndDrop, its effects and UpdateAfterDrop; a put-back would have added a
    // fourth, and effects of 1 bring no cut.
    EXPECT_EQ(SourceLines().size(), 3u);
}

TEST_F(DragTest, EndDropAndCancelDragWithoutADragRunAllTheirSteps)
{
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    control::ClearJournal();
    // No drag was started, yet the line is written and the clipboard cleared: neither step depends
    // on the dragged flag.
    source_->CancelDrag();
    EXPECT_PRED_FORMAT2(SameLines, SourceCalls(), Calls{PutLN(texts::CancelDrag)});
    EXPECT_EQ(control::CountCalls(control::Call(texts::ClearClipboardCall, 1)), 1);
    source_->EndDrop(0);
    // The journal was not emptied in between, so the 2 is CancelDrag's clearing plus EndDrop's.
    EXPECT_EQ(control::CountCalls(control::Call(texts::ClearClipboardCall, 1)), 2);
    EXPECT_EQ(source_->IsDragged(), 0);
}

TEST_F(DragTest, CancelDragClearsTheClipboardAndTheFlag)
{
    ASSERT_TRUE(StartRunningDrag());
    source_->CancelDrag();
    EXPECT_TRUE(control::ClipboardComponents().empty());
    EXPECT_EQ(source_->IsDragged(), 0);
}

// A drag source whose CanDrag approves without writing the effects.
class SilentCanDragSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    // Leaves the reference it was given as it is, so whatever StartDrag put there goes on to
    // StartUIDrag.
    ZORBoolean CanDrag(ZORListPtrZORIPLMComponent&, unsigned long&) override { return TRUE; }
};

TEST_F(DragTest, EffectsStartAtZeroForACanDragThatWritesNone)
{
    SelectNodes(1);
    source_ = std::make_unique<SilentCanDragSource>(&world_->source);
    Start();
    // StartDrag has to set the effects before it asks; 0 is passed on as it is and does not stop
    // the drag.
    EXPECT_EQ(control::LastUIDragEffects(), 0u);
    EXPECT_EQ(source_->IsDragged(), 1);
}

// A drag source that starts over once when the user-interface drag fails,
// from its own CancelDrag, which leaves the dragged flag alone.
class RestartingSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    void CancelDrag() override
    {
        if (restarted)
            return;
        // Set before the new start, so that if that one failed too, its CancelDrag would return at
        // once instead of starting over without end.
        restarted = true;
        StartDrag();
    }
    bool restarted = false;
};

// The start that failed has the last word: its flag is down even though the
// drag started inside it is up.
TEST_F(DragTest, FailedStartUIDragLowersAFlagRaisedDuringTheStart)
{
    SelectNodes(1);
    source_ = std::make_unique<RestartingSource>(&world_->source);
    // Fails the first StartUIDrag only. CancelDrag then starts a second drag, which succeeds and
    // raises the flag, and control returns to the first start, which writes StartFailed and lowers
    // it.
    control::FailOp(control::Op::StartUIDrag);
    Start();
    EXPECT_EQ(control::CountCalls(texts::StartUIDragCall), 2); // the restart's drag runs
    ASSERT_FALSE(SourceLines().empty());
    EXPECT_EQ(SourceLines().back(), texts::StartFailed);
    EXPECT_EQ(source_->IsDragged(), 0);
}

// A drag source whose approval object is found by UpdateAfterDrop alone.
class OwnCanDragSource : public ApprovedSource {
public:
    using ApprovedSource::ApprovedSource;
    ZORBoolean CanDrag(ZORListPtrZORIPLMComponent&, unsigned long& effects) override
    {
        effects = 3;
        return TRUE;
    }
};

// Each lookup makes a new approval object (ToCreateBOA) and gives back the
// last, so counting creations shows a lookup repeated where live counts cannot.
TEST_F(DragTest, ApprovalObjectIsLookedUpOnceAndKept)
{
    SelectNodes(1);
    // The two passes place the first lookup differently: in CanDrag during the start, or in
    // UpdateAfterDrop during the first EndDrop.
    for (bool ownCanDrag : {false, true}) {
        SCOPED_TRACE(ownCanDrag ? "CanDrag overridden" : "CanDrag looks up");
        // Also empties the recorded cuts, so each pass counts its own two.
        ResetApprovalScript();
        if (ownCanDrag)
            source_ = std::make_unique<OwnCanDragSource>(&world_->source);
        else
            source_ = std::make_unique<ApprovedSource>(&world_->source);
        Script().dragEffects = 3;
        control::ClearJournal();
        // Two whole drags on one source: an approval object dropped after the first would have to
        // be made again for the second.
        for (int i = 0; i < 2; ++i) {
            source_->StartDrag();
            source_->EndDrop(2);
        }
        EXPECT_EQ(control::CountCalls("ToCreateBOA"), 1);
        // Two cuts show that the one object was used in both drags, not merely made once.
        EXPECT_EQ(Script().cuts.size(), 2u);
    }
}

// The second drag's approval and cut see its own occurrences only, and the
// clipboard its own path elements.
TEST_F(DragTest, SecondDragSeesOnlyItsOwnSelection)
{
    SelectNodes(2);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    Script().dragEffects = 3;
    Start();
    // Ends as a copy, so the first drag cuts nothing and the list of cuts below holds the second
    // drag's alone.
    source_->EndDrop(1);
    world_->source.Selection().Clear();
    PathElement* second = world_->Node("second");
    world_->Select(second);
    Start();
    source_->EndDrop(2);
    std::vector<ZORBaseUnknown*> own = {World::OccurrenceOf(second)};
    ASSERT_EQ(Script().dragOccurrences.size(), 2u);
    EXPECT_EQ(Script().dragOccurrences[1], own);
    EXPECT_EQ(Script().cuts, std::vector<std::vector<ZORBaseUnknown*>>{own});
    // The journal begins with the second start, and the clipboard then received one component and
    // one path, not three.
    EXPECT_EQ(control::CountCalls(control::Call(texts::SetClipboardCall, 1, 1, 1)), 1);
}

TEST_F(DragTest, GatheringThatMeetsANonComponentEndsARunningDrag)
{
    ASSERT_TRUE(StartRunningDrag());
    // The selection now holds a good node followed by a bad one.
    world_->Select(world_->PathToNonComponent("q"));
    ZORListPtrZORIPLMComponent components;
    EXPECT_EQ(source_->GetSelectedObjects(components), E_FAIL);
    // The good node's component must not stay behind in the list: a failed gathering leaves it
    // empty. GetSelectedObjects also lowers the flag itself, as no StartDrag is involved here.
    EXPECT_EQ(components.Size(), 0);
    EXPECT_EQ(source_->IsDragged(), 0);
}

// A real frame may call back into the source while StartUIDrag runs: the flag
// is still down then, also when an earlier drag of the source was running.
TEST_F(DragTest, DraggedFlagRisesOnlyAfterStartUIDragReturns)
{
    ASSERT_TRUE(StartRunningDrag());
    std::vector<int> during;
    // Runs inside StartUIDrag and notes the flag at that moment.
    control::SetStartUIDragHook([&] { during.push_back(source_->IsDragged()); });
    Start();
    // The earlier drag had raised the flag, so the 0 shows that the new start lowers it before
    // StartUIDrag and does not merely raise it late.
    EXPECT_EQ(during, std::vector<int>{0});
    EXPECT_EQ(source_->IsDragged(), 1);
}

// A drag source that answers its own steps with a positive success code.
class PositiveSource : public ApprovedSource {
public:
    using ApprovedSource::ApprovedSource;
    // 1 passes SUCCEEDED, which accepts any value from 0 up, but would not equal S_OK.
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        ApprovedSource::GetEditorCCPDragLatetype(lateType);
        return 1;
    }
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        // Failures of the base stay failures; only the success code is changed.
        return SUCCEEDED(ZORPLMNavDropSource::GetSelectedObjects(components)) ? 1 : E_FAIL;
    }
};

// A positive result code is a success wherever the drag source tests one.
TEST_F(DragTest, PositiveSuccessCodesAreSuccesses)
{
    SelectNodes(2);
    source_ = std::make_unique<PositiveSource>(&world_->source);
    // Each of these host operations still does its work but answers 1 in place of S_OK.
    for (control::Op op :
         {control::Op::Query, control::Op::RelatedObject, control::Op::ClipboardFill,
          control::Op::StartUIDrag, control::Op::WindowQuery})
        control::SucceedWith(op, 1);
    Script().dragResult = 1;
    Script().dragEffects = 3;
    Script().cutResult = 1;
    Start();
    EXPECT_EQ(control::LastUIDragEffects(), 3u);
    EXPECT_EQ(source_->IsDragged(), 1);
    source_->EndDrop(2);
    // The source window is active, so a positive answer to that question must not be taken for a
    // failed query, which would lead to an activation.
    EXPECT_EQ(control::CountCalls(texts::ActivateCall), 0);
    EXPECT_EQ(Script().cuts, std::vector<std::vector<ZORBaseUnknown*>>{Occurrences()});
    for (const std::string& line : SourceLines())
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

// Copies carry the dragged flag, the editor, the approval object and the path
// list, and write no line.
TEST_F(DragTest, CopyAndAssignmentCarryEveryMemberAndWriteNothing)
{
    SelectNodes(2);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    Script().dragEffects = 2;
    Start();
    std::vector<unsigned long> pathCounts;
    for (PathElement* path : paths_)
        pathCounts.push_back(control::RefCount(path));
    // Made before the journal is emptied, so that its own construction does not count among the
    // calls of the copying.
    ApprovedSource assigned;
    control::ClearJournal();
    ApprovedSource copy(static_cast<ApprovedSource&>(*source_));
    assigned = copy;
    EXPECT_TRUE(SourceCalls().empty());
    // One reference more for the path list of each copy, which shows that the lists hold
    // references of their own.
    for (size_t i = 0; i < paths_.size(); ++i)
        EXPECT_EQ(control::RefCount(paths_[i]), pathCounts[i] + 2);

    for (ZORPLMNavDropSource* carried :
         {static_cast<ZORPLMNavDropSource*>(&copy), static_cast<ZORPLMNavDropSource*>(&assigned)}) {
        SCOPED_TRACE(carried == &copy ? "copy" : "assigned");
        // Forgets the cut of the copy before checking the assigned source, which must make exactly
        // one itself.
        ResetApprovalScript();
        control::ClearJournal();
        // The flag belongs to each source: the copy's EndDrop in the first pass must not lower the
        // one read in the second.
        EXPECT_EQ(carried->IsDragged(), 1);
        carried->EndDrop(2);
        void* editor = static_cast<ZORFrmEditor*>(&world_->source);
        EXPECT_EQ(control::CountCalls(control::Call(texts::WindowActiveCall, editor)), 1);
        EXPECT_EQ(control::CountCalls("ToCreateBOA"), 0); // the approval object came along
        EXPECT_EQ(Script().cuts, std::vector<std::vector<ZORBaseUnknown*>>{Occurrences()});
    }
}

TEST_F(DragTest, OccurrencesOfAFinishedDragStayHeldUntilTheNextStart)
{
    SelectNodes(2);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    ZORBaseUnknown* first = World::OccurrenceOf(paths_[0]);
    // Read before the start, when the source has gathered nothing yet.
    unsigned long before = control::RefCount(first);
    Start();
    source_->EndDrop(1);
    // The extra reference is the source's list of gathered occurrences. EndDrop and CancelDrag
    // clear the clipboard but not this list, so the count stays one up after both.
    EXPECT_EQ(control::RefCount(first), before + 1);
    source_->CancelDrag();
    EXPECT_EQ(control::RefCount(first), before + 1);

    world_->source.Selection().Clear();
    Start(); // gathers nothing, but resets first
    EXPECT_EQ(control::RefCount(first), before);
    EXPECT_EQ(source_->IsDragged(), 0);
}

// A caller that starts again without ending the running drag: a start that
// stops before the clipboard takes the running drag's objects off it, so no
// drop pastes them as a move that nothing cuts; the trace stays a failed start's.
TEST_F(DragTest, FailedStartOverARunningDragEmptiesTheClipboard)
{
    // These are the two ways a start can fail before it fills the clipboard, which would otherwise
    // replace the old content.
    for (bool refusal : {false, true}) {
        SCOPED_TRACE(refusal ? "the approval refuses" : "nothing selected");
        ResetApprovalScript();
        // Removes what the first pass selected, so each pass drags a single node.
        world_->source.Selection().Clear();
        SelectNodes(1);
        source_ = std::make_unique<ApprovedSource>(&world_->source);
        Script().dragEffects = 3;
        Start();
        ASSERT_EQ(source_->IsDragged(), 1);
        ASSERT_FALSE(control::ClipboardComponents().empty());

        // For a refusal the selection must stay, or the gathering would fail first and the
        // approval would never be asked.
        if (refusal)
            Script().dragResult = E_FAIL;
        else
            world_->source.Selection().Clear();
        Start();
        Calls calls = SourceCalls();
        ASSERT_GE(calls.size(), 2u);
        // The same two closing calls as for a failed start with no drag running, so the extra
        // clearing leaves no line between or after them.
        EXPECT_EQ(Calls(calls.end() - 2, calls.end()),
                  (Calls{PutLN(refusal ? texts::CannotDrag : texts::GatherFailed),
                         PutLN(texts::StartFailed)}));
        // Start emptied the journal, so the running drag's fill is not counted; the one clearing
        // is the failed start's own.
        EXPECT_EQ(control::CountCalls(texts::SetClipboardCall), 0);
        EXPECT_EQ(control::CountCalls(texts::ClearClipboardCall), 1);
        EXPECT_TRUE(control::ClipboardComponents().empty());
        EXPECT_EQ(source_->IsDragged(), 0);
        source_->EndDrop(2);
    }
}

} // namespace
