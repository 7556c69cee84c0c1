// The drag source's drag lifecycle: StartDrag, CanDrag, EndDrop,
// UpdateAfterDrop, CancelDrag, IsDragged and the put-back of the drop target's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ApprovedSource.h"
#include "HostTest.h"
#include "PLMCCPDragServices.h"
#include "TestApproval.h"
#include "World.h"
#include "ZORFrmEditor.h"
#include "ZORFrmWindow.h"
#include "ZORPLMNavDropSource.h"

using namespace hostsim;
using Lines = std::vector<std::string>;
using Calls = std::vector<control::TraceCall>;

namespace {

const char* const StartLine = "ZORPLMNavDropSource::StartDrag";
const char* const GatherFailed =
    "ZORPLMNavDropSource::StartDrag - !!! ERROR - getting selected object - ERROR !!!";
const char* const Gathered = "ZORPLMNavDropSource::StartDrag - Got the Selected Objects";
const char* const CannotDrag =
    "ZORPLMNavDropSource::StartDrag - Cannot be dragged or problem with editability";
const char* const CanDragEnabled = "ZORPLMNavDropSource::StartDrag - Can Drag enabled";
const char* const Placed = "ZORPLMNavDropSource::StartDrag - Objects placed into drag clipboard";
const char* const Started = "ZORPLMNavDropSource::StartDrag - Drag started successfully!";
const char* const StartFailed =
    "ZORPLMNavDropSource::StartDrag - !!! ERROR - starting drag - ERROR!!!";
const char* const CancelLine = "ZORPLMNavDropSource::CancelDrag";
const char* const CanDragLine = "PLMNavDropSource::CanDrag";
const char* const CutLine = "calling PLMIEditorCCPDragInteraction.DoCut";
const char* const CutFailed =
    "ZORPLMNavDropSource::UpdateAfterDrop - !!!ERROR - cannot DoCut - ERROR!!!";
const char* const Asking =
    "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects";
const char* const Permitted = "PLMNavDropSource::CanDrag - Drag permitted with effects: ";

// The TraPut calls that name the COPY, MOVE and LINK bits of `effects` and end the line.
Calls EffectNameCalls(unsigned long effects)
{
    Calls calls;
    if (effects & DROPEFFECT_COPY)
        calls.push_back(Put("DROPEFFECT_COPY "));
    if (effects & DROPEFFECT_MOVE)
        calls.push_back(Put("DROPEFFECT_MOVE "));
    if (effects & DROPEFFECT_LINK)
        calls.push_back(Put("DROPEFFECT_LINK "));
    calls.push_back(Put("\n"));
    return calls;
}

Calls Joined(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class DragTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        RegisterTestApproval(SourceTestLateType);
        ResetApprovalScript();
        world_ = std::make_unique<World>();
    }
    void ReleaseAll() override
    {
        source_.reset();
        world_.reset();
    }

    // Selects `count` nodes and remembers each component's count before the drag.
    void SelectNodes(int count)
    {
        for (int i = 0; i < count; ++i) {
            PathElement* path = world_->Node("n" + std::to_string(i));
            world_->Select(path);
            paths_.push_back(path);
        }
    }
    void Start()
    {
        control::ClearJournal();
        source_->StartDrag();
    }
    // Starts the drag of a plain source over one selected node; true when it runs.
    bool StartRunningDrag()
    {
        SelectNodes(1);
        source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
        Start();
        return source_->IsDragged() == 1;
    }
    bool ComponentsBalanced() const
    {
        for (PathElement* path : paths_) // creator and occurrence, plus the clipboard's own
            if (control::RefCount(World::ComponentOf(path)) !=
                2 + static_cast<unsigned long>(control::ClipboardComponents().size() > 0))
                return false;
        return true;
    }
    std::vector<ZORBaseUnknown*> Occurrences() const
    {
        std::vector<ZORBaseUnknown*> occurrences;
        for (PathElement* path : paths_)
            occurrences.push_back(World::OccurrenceOf(path));
        return occurrences;
    }

    std::unique_ptr<World> world_;
    std::unique_ptr<ZORPLMNavDropSource> source_;
    std::vector<PathElement*> paths_;
};

TEST_F(DragTest, PlainDragWritesItsWholeTraceAndStartsWithCopy)
{
    SelectNodes(2);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    Start();
    EXPECT_EQ(SourceLines(), (Lines{StartLine, "ZORPLMNavDropSource::GetSelectedObjects",
                                    Xln("ZORPLMNavDropSource::GetSelectedObjects - CSO size =", 2),
                                    Gathered, CanDragLine, CanDragEnabled, Placed, Started}));
    EXPECT_EQ(
        SourceCalls(),
        (Calls{PutLN(StartLine), PutLN("ZORPLMNavDropSource::GetSelectedObjects"),
               PutXLN("ZORPLMNavDropSource::GetSelectedObjects - CSO size =", 2), PutLN(Gathered),
               PutLN(CanDragLine), PutLN(CanDragEnabled), PutLN(Placed), PutLN(Started)}));
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::SetPLMClipboardObjects(2, 2, 1)"), 1);
    EXPECT_EQ(control::LastUIDragEffects(), 1u);
    EXPECT_EQ(control::ClipboardComponents().size(), 2u);
    EXPECT_EQ(control::ClipboardPaths().size(), 2u);
    EXPECT_TRUE(ComponentsBalanced());
    control::ClearJournal();
    EXPECT_EQ(source_->IsDragged(), 1);
    EXPECT_EQ(SourceCalls(), Calls{PutLN("ZORPLMNavDropSource::IsDragged")});
}

// Drag sources of the failure table: gathering may be made to succeed empty,
// or to fail once it has gathered.
class EmptyGatheringSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent&) override { return S_OK; }
};

class FailingGatheringSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        ZORPLMNavDropSource::GetSelectedObjects(components);
        return E_FAIL;
    }
};

struct FailedStart {
    const char* cause;
    int selected;
    bool emptyGathering;
    bool failingGathering;
    bool refusal;
    control::Op fault;
    bool injectFault;
    const char* lineBefore;
    bool clipboardTouched;
    bool clipboardCleared;
};

void PrintTo(const FailedStart& row, std::ostream* out)
{
    *out << row.cause;
}

const FailedStart failedStarts[] = {
    {"gathering fails", 0, false, false, false, control::Op::Allocation, false, GatherFailed, false,
     false},
    {"gathering succeeds empty", 1, true, false, false, control::Op::Allocation, false,
     GatherFailed, false, false},
    {"gathering fails with components", 2, false, true, false, control::Op::Allocation, false,
     GatherFailed, false, false},
    {"approval refuses", 1, false, false, true, control::Op::Allocation, false, CannotDrag, false,
     false},
    {"clipboard fill fails", 1, false, false, false, control::Op::ClipboardFill, true,
     CanDragEnabled, true, false},
    {"StartUIDrag fails", 1, false, false, false, control::Op::StartUIDrag, true, CancelLine, true,
     true},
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
    Script().dragResult = E_FAIL;
    if (row.injectFault)
        control::FailOp(row.fault);
    Start();

    Calls calls = SourceCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()),
              (Calls{PutLN(row.lineBefore), PutLN(StartFailed)}));
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::SetPLMClipboardObjects"),
              row.clipboardTouched ? 1 : 0);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::ClearClipboard"),
              row.clipboardCleared ? 1 : 0);
    EXPECT_EQ(control::CountCalls("trace: ZORPLMNavDropSource::CancelDrag"),
              row.clipboardCleared ? 1 : 0);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::StartUIDrag"),
              row.lineBefore == CancelLine ? 1 : 0);
    EXPECT_TRUE(control::ClipboardComponents().empty());
    EXPECT_TRUE(ComponentsBalanced());
    EXPECT_EQ(source_->IsDragged(), 0);
}

INSTANTIATE_TEST_SUITE_P(DragTest, FailedStartTest, ::testing::ValuesIn(failedStarts));

struct Approval {
    const char* name;
    HRESULT result;
    unsigned long effects;
    const char* canDragLine; ///< the one line CanDrag writes after its entry line
    bool started;
};

void PrintTo(const Approval& row, std::ostream* out)
{
    *out << row.name;
}

const Approval approvals[] = {
    {"copy and move", S_OK, 3,
     "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects"
     "PLMNavDropSource::CanDrag - Drag permitted with effects: DROPEFFECT_COPY DROPEFFECT_MOVE ",
     true},
    {"nothing", S_OK, 0,
     "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects"
     "PLMNavDropSource::CanDrag - Drag permitted with effects: ",
     true},
    {"every bit", S_OK, 0xFFFFFFFF,
     "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects"
     "PLMNavDropSource::CanDrag - Drag permitted with effects: DROPEFFECT_COPY DROPEFFECT_MOVE "
     "DROPEFFECT_LINK ",
     true},
    {"refusal", E_FAIL, 3,
     "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects"
     "PLMNavDropSource::CanDrag - CANNOT Drag",
     false},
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
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], CanDragLine);
    EXPECT_EQ(lines[5], row.canDragLine);
    EXPECT_EQ(Script().dragEffectsOnEntry, std::vector<unsigned long>{1});
    // The occurrences of the gathering, not the components, are asked about.
    EXPECT_EQ(Script().dragOccurrences, std::vector<std::vector<ZORBaseUnknown*>>{Occurrences()});
    Calls canDrag = {PutLN(CanDragLine), Put(Asking)};
    canDrag = row.started ? Joined(Joined(canDrag, {Put(Permitted)}), EffectNameCalls(row.effects))
                          : Joined(canDrag, {PutLN("PLMNavDropSource::CanDrag - CANNOT Drag")});
    Calls calls = SourceCalls();
    ASSERT_GE(calls.size(), 4 + canDrag.size());
    EXPECT_EQ(Calls(calls.begin() + 4, calls.begin() + 4 + canDrag.size()), canDrag);
    if (row.started) {
        EXPECT_EQ(control::LastUIDragEffects(), row.effects);
    } else {
        EXPECT_EQ(control::CountCalls("PLMCCPDragServices::StartUIDrag"), 0);
    }
    EXPECT_EQ(source_->IsDragged(), row.started ? 1 : 0);

    // Called by itself, CanDrag answers the same and leaves the effects it decided.
    ZORListPtrZORIPLMComponent none;
    unsigned long effects = 9;
    EXPECT_EQ(source_->CanDrag(none, effects), row.started ? TRUE : FALSE);
    EXPECT_EQ(effects, row.started ? row.effects : 0u);
}

INSTANTIATE_TEST_SUITE_P(DragTest, DragApprovalTest, ::testing::ValuesIn(approvals));

struct Ending {
    unsigned long effects;
    const char* names;
    bool cut;
};

void PrintTo(const Ending& row, std::ostream* out)
{
    *out << "final effects " << row.effects;
}

const Ending endings[] = {
    {0, "      DropEffects: ", false},
    {1, "      DropEffects: DROPEFFECT_COPY ", false},
    {2, "      DropEffects: DROPEFFECT_MOVE ", true},
    {3, "      DropEffects: DROPEFFECT_COPY DROPEFFECT_MOVE ", true},
    {4, "      DropEffects: DROPEFFECT_LINK ", false},
    {8, "      DropEffects: ", false},
    {0xFFFFFFFF, "      DropEffects: DROPEFFECT_COPY DROPEFFECT_MOVE DROPEFFECT_LINK ", true},
};

class EndDropTest : public DragTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndDropTest, CutsTheGatheredOccurrencesAfterAMoveOnly)
{
    const Ending& row = GetParam();
    SelectNodes(2);
    source_ = std::make_unique<ApprovedSource>(&world_->source);
    Script().dragEffects = 3;
    Start();
    control::ClearJournal();
    source_->EndDrop(row.effects);

    Lines expected = {"ZORPLMNavDropSource::EndDrop", row.names,
                      "ZORPLMNavDropSource::UpdateAfterDrop"};
    if (row.cut)
        expected.push_back(CutLine);
    EXPECT_EQ(SourceLines(), expected);
    Calls calls = Joined({PutLN("ZORPLMNavDropSource::EndDrop"), Put("      DropEffects: ")},
                         EffectNameCalls(row.effects));
    calls.push_back(PutLN("ZORPLMNavDropSource::UpdateAfterDrop"));
    if (row.cut)
        calls.push_back(PutLN(CutLine));
    EXPECT_EQ(SourceCalls(), calls);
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
    EXPECT_EQ(SourceLines(),
              (Lines{"ZORPLMNavDropSource::EndDrop", "      DropEffects: DROPEFFECT_MOVE ",
                     "ZORPLMNavDropSource::UpdateAfterDrop", CutLine, CutFailed}));
    ASSERT_FALSE(SourceCalls().empty());
    EXPECT_EQ(SourceCalls().back(), PutLN(CutFailed));
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::ClearClipboard"), 1);
    EXPECT_EQ(source_->IsDragged(), 0);
}

TEST_F(DragTest, MoveWithoutApprovalObjectCutsNothing)
{
    SelectNodes(1);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    Start();
    source_->EndDrop(2);
    EXPECT_EQ(control::CountCalls("trace: calling PLMIEditorCCPDragInteraction.DoCut"), 0);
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
    ZORBoolean CanDrag(ZORListPtrZORIPLMComponent& components, unsigned long& effects) override
    {
        calls.push_back("CanDrag " + std::to_string(components.Size()));
        effects = 2;
        return TRUE;
    }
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
    OverridingSource* overriding = source.get();
    source_ = std::move(source);
    Start();
    EXPECT_EQ(control::LastUIDragEffects(), 2u);
    control::FailOp(control::Op::StartUIDrag);
    Start();
    source_->EndDrop(3);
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
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::IsEditorWindowActive"), 1);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::FindAndActivateDNDWindow"), 0);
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

    void* editor = static_cast<ZORFrmEditor*>(&world_->source);
    void* window = static_cast<ZORFrmWindow*>(&world_->targetWindow);
    int activation =
        control::FindCall(control::Call("PLMCCPDragServices::FindAndActivateDNDWindow", editor));
    int cut = control::FindCall("TestApproval::DoCut");
    int clear = control::FindCall("PLMCCPDragServices::ClearClipboard(1)");
    int list = control::FindCall("ZORFrmLayout::GetWindowList(1, 2)");
    int line = control::FindCall("trace: ZORPLMNavDropSource::__PutBackToDropTargetWindow");
    int putBack = control::FindCall(control::Call("ZORFrmLayout::SetCurrentWindow", window));
    ASSERT_GE(activation, 0);
    ASSERT_GE(putBack, 0);
    EXPECT_LT(activation, cut);
    EXPECT_LT(cut, clear);
    EXPECT_LT(clear, list);
    EXPECT_LT(list, line);
    EXPECT_LT(line, putBack);
    EXPECT_EQ(
        control::CountCalls(control::Call("PLMCCPDragServices::IsEditorWindowActive", editor)), 1);
    ASSERT_FALSE(SourceCalls().empty());
    EXPECT_EQ(SourceCalls().back(),
              PutXLN("ZORPLMNavDropSource::__PutBackToDropTargetWindow - window = ",
                     static_cast<long long>(reinterpret_cast<std::intptr_t>(window))));
    EXPECT_EQ(world_->layout.ActiveWindow(), &world_->targetWindow);
}

TEST_F(DragTest, EndDropWithoutEditorPassesNullAndTheAnswerAloneDecides)
{
    control::SetCurrentEditor(&world_->source); // not looked at by EndDrop
    source_ = std::make_unique<ZORPLMNavDropSource>();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::IsEditorWindowActive(0)"), 1);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::FindAndActivateDNDWindow(0)"), 1);
    EXPECT_EQ(control::CountCalls("ZORFrmLayout::SetCurrentWindow"), 1);
}

TEST_F(DragTest, PutBackNeedsASecondWindow)
{
    // An editor without a window is never active and activating it changes nothing.
    world_->source.SetWindow(nullptr);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    ZORListPtrZORFrmWindow& windows = world_->layout.Windows();

    windows[2] = nullptr;
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls("ZORFrmLayout::SetCurrentWindow"), 0);

    windows.RemoveAll();
    windows.Append(&world_->targetWindow);
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls("ZORFrmLayout::SetCurrentWindow"), 0);

    control::SetCurrentLayout(nullptr);
    control::ClearJournal();
    source_->EndDrop(1);
    EXPECT_EQ(control::CountCalls("ZORFrmLayout::GetWindowList"), 0);
    EXPECT_EQ(SourceLines().size(), 3u);
}

TEST_F(DragTest, EndDropAndCancelDragWithoutADragRunAllTheirSteps)
{
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    control::ClearJournal();
    source_->CancelDrag();
    EXPECT_EQ(SourceCalls(), Calls{PutLN(CancelLine)});
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::ClearClipboard(1)"), 1);
    source_->EndDrop(0);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::ClearClipboard(1)"), 2);
    EXPECT_EQ(source_->IsDragged(), 0);
}

TEST_F(DragTest, CancelDragClearsTheClipboardAndTheFlag)
{
    ASSERT_TRUE(StartRunningDrag());
    source_->CancelDrag();
    EXPECT_TRUE(control::ClipboardComponents().empty());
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
    for (bool ownCanDrag : {false, true}) {
        SCOPED_TRACE(ownCanDrag ? "CanDrag overridden" : "CanDrag looks up");
        ResetApprovalScript();
        if (ownCanDrag)
            source_ = std::make_unique<OwnCanDragSource>(&world_->source);
        else
            source_ = std::make_unique<ApprovedSource>(&world_->source);
        Script().dragEffects = 3;
        control::ClearJournal();
        for (int i = 0; i < 2; ++i) {
            source_->StartDrag();
            source_->EndDrop(2);
        }
        EXPECT_EQ(control::CountCalls("ToCreateBOA"), 1);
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
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::SetPLMClipboardObjects(1, 1, 1)"), 1);
}

TEST_F(DragTest, GatheringThatMeetsANonComponentEndsARunningDrag)
{
    ASSERT_TRUE(StartRunningDrag());
    world_->Select(world_->PathToNonComponent("q"));
    ZORListPtrZORIPLMComponent components;
    EXPECT_EQ(source_->GetSelectedObjects(components), E_FAIL);
    EXPECT_EQ(components.Size(), 0);
    EXPECT_EQ(source_->IsDragged(), 0);
}

// A real frame may call back into the source while StartUIDrag runs: the flag
// is still down then, also when an earlier drag of the source was running.
TEST_F(DragTest, DraggedFlagRisesOnlyAfterStartUIDragReturns)
{
    ASSERT_TRUE(StartRunningDrag());
    std::vector<int> during;
    control::SetStartUIDragHook([&] { during.push_back(source_->IsDragged()); });
    Start();
    EXPECT_EQ(during, std::vector<int>{0});
    EXPECT_EQ(source_->IsDragged(), 1);
}

// A drag source that answers its own steps with a positive success code.
class PositiveSource : public ApprovedSource {
public:
    using ApprovedSource::ApprovedSource;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        ApprovedSource::GetEditorCCPDragLatetype(lateType);
        return 1;
    }
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        return SUCCEEDED(ZORPLMNavDropSource::GetSelectedObjects(components)) ? 1 : E_FAIL;
    }
};

// A positive result code is a success wherever the drag source tests one.
TEST_F(DragTest, PositiveSuccessCodesAreSuccesses)
{
    SelectNodes(2);
    source_ = std::make_unique<PositiveSource>(&world_->source);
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
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::FindAndActivateDNDWindow"), 0);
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
    ApprovedSource assigned;
    control::ClearJournal();
    ApprovedSource copy(static_cast<ApprovedSource&>(*source_));
    assigned = copy;
    EXPECT_TRUE(SourceCalls().empty());
    for (size_t i = 0; i < paths_.size(); ++i)
        EXPECT_EQ(control::RefCount(paths_[i]), pathCounts[i] + 2);

    for (ZORPLMNavDropSource* carried :
         {static_cast<ZORPLMNavDropSource*>(&copy), static_cast<ZORPLMNavDropSource*>(&assigned)}) {
        SCOPED_TRACE(carried == &copy ? "copy" : "assigned");
        ResetApprovalScript();
        control::ClearJournal();
        EXPECT_EQ(carried->IsDragged(), 1);
        carried->EndDrop(2);
        void* editor = static_cast<ZORFrmEditor*>(&world_->source);
        EXPECT_EQ(
            control::CountCalls(control::Call("PLMCCPDragServices::IsEditorWindowActive", editor)),
            1);
        EXPECT_EQ(control::CountCalls("ToCreateBOA"), 0); // the approval object came along
        EXPECT_EQ(Script().cuts, std::vector<std::vector<ZORBaseUnknown*>>{Occurrences()});
    }
}

TEST_F(DragTest, OccurrencesOfAFinishedDragStayHeldUntilTheNextStart)
{
    SelectNodes(2);
    source_ = std::make_unique<ZORPLMNavDropSource>(&world_->source);
    ZORBaseUnknown* first = World::OccurrenceOf(paths_[0]);
    unsigned long before = control::RefCount(first);
    Start();
    source_->EndDrop(1);
    EXPECT_EQ(control::RefCount(first), before + 1);
    source_->CancelDrag();
    EXPECT_EQ(control::RefCount(first), before + 1);

    world_->source.Selection().Clear();
    Start(); // gathers nothing, but resets first
    EXPECT_EQ(control::RefCount(first), before);
    EXPECT_EQ(source_->IsDragged(), 0);
}

} // namespace
