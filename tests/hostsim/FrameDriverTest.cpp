// The frame driver: the order of the callbacks of one drag, their arguments,
// and the steps a frame would not take.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Dialog.h"
#include "FrameDriver.h"
#include "HostTest.h"
#include "Object.h"
#include "Occurrence.h"
#include "PLMCCPDragServices.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "PathElement.h"
#include "ZORFrmDropSource.h"
#include "ZORFrmDropTarget.h"
#include "ZORIPLMComponent.h"
#include "ZORObject.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

using Calls = std::vector<std::string>;

/// Every call the fakes receive, as "name(arguments)".
Calls calls;

// The path is reduced to "node" or "none", so two different nodes give the same text. Which node
// was hit has to be checked through `RecordingTarget::current`. Recorded and expected calls both
// pass through here, so they agree whatever the exact format of `control::Call`.
std::string Describe(const char* name, unsigned long keys, unsigned long allowed,
                     unsigned long effect, const void* path)
{
    return control::Call(name, keys, allowed, effect, path ? "node" : "none");
}

/// Starts when told to, as a source does through the user-interface drag,
/// or, with `startsOnItsOwn`, without it.
struct RecordingSource : ZORFrmDropSource {
    RecordingSource() : ZORFrmDropSource(nullptr) {}
    void StartDrag() override
    {
        calls.push_back("StartDrag");
        // The source counts as dragged only if the host accepts the start. With `startEffects`
        // empty the host is not asked at all, and `dragged` stays 0 unless `startsOnItsOwn` is
        // set.
        if (startEffects && SUCCEEDED(PLMCCPDragServices::StartUIDrag(*startEffects)))
            dragged = 1;
        if (startsOnItsOwn)
            dragged = 1;
    }
    void EndDrop(unsigned long effect) override
    {
        calls.push_back(control::Call("EndDrop", effect));
        dragged = 0;
    }
    void CancelDrag() override
    {
        calls.push_back("CancelDrag");
        dragged = 0;
    }
    // Answers 1 only from a start that took hold until EndDrop or CancelDrag.
    int IsDragged() override { return dragged; }

    std::optional<unsigned long> startEffects = 3ul;
    bool startsOnItsOwn = false;
    int dragged = 0;
};

/// Records each callback with the effect on entry and the path element the
/// frame's hit test left current, then answers `reply`.
struct RecordingTarget : ZORFrmDropTarget {
    RecordingTarget() : ZORFrmDropTarget(nullptr) {}
    void DragEnter(ZORDialog* dialog, unsigned long keys, POINTL point, unsigned long allowed,
                   unsigned long& effect) override
    {
        // Noted before the base runs, so the text holds the effect as the driver passed it in,
        // untouched by the base or by `Answer`. The path is null because this callback is given
        // none.
        Note("DragEnter", keys, allowed, effect, nullptr);
        // The base must be called: its hit test sets `_currentPathElement`, and its journal entry
        // is what a step's `journalFrom` points at.
        ZORFrmDropTarget::DragEnter(dialog, keys, point, allowed, effect);
        Answer(effect);
    }
    void DragOver(ZORDialog* dialog, unsigned long keys, POINTL point, unsigned long allowed,
                  unsigned long& effect) override
    {
        Note("DragOver", keys, allowed, effect, nullptr);
        ZORFrmDropTarget::DragOver(dialog, keys, point, allowed, effect);
        Answer(effect);
    }
    void Drop(ZORDialog* dialog, unsigned long keys, POINTL point, unsigned long allowed,
              unsigned long& effect) override
    {
        Note("Drop", keys, allowed, effect, nullptr);
        ZORFrmDropTarget::Drop(dialog, keys, point, allowed, effect);
        Answer(effect);
    }
    // A leave has no effect to answer, so it adds nothing to `current`; that list has entries only
    // for the enter, over and drop callbacks.
    void DragLeave(ZORDialog* dialog) override
    {
        calls.push_back("DragLeave");
        ZORFrmDropTarget::DragLeave(dialog);
    }
    void DragOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                     unsigned long allowed, unsigned long& effect) override
    {
        Note("DragOverRep", keys, allowed, effect, path);
        ZORFrmDropTarget::DragOverRep(dialog, keys, path, allowed, effect);
        Answer(effect);
    }
    void DropOverRep(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                     unsigned long allowed, unsigned long& effect) override
    {
        Note("DropOverRep", keys, allowed, effect, path);
        ZORFrmDropTarget::DropOverRep(dialog, keys, path, allowed, effect);
        Answer(effect);
    }

    void Note(const char* name, unsigned long keys, unsigned long allowed, unsigned long effect,
              ZORPathElement* path)
    {
        calls.push_back(Describe(name, keys, allowed, effect, path));
        beforeBase.push_back(_currentPathElement);
    }
    // Overwrites whatever effect the base left with `reply`. Tests also call it directly after a
    // base callback of their own, just to log the element that callback left current. The logged
    // pointers hold no reference and serve for comparison only.
    void Answer(unsigned long& effect)
    {
        current.push_back(_currentPathElement); // after the base's hit test
        effect = reply;
    }

    unsigned long reply = 2;
    std::vector<ZORPathElement*> beforeBase;
    std::vector<ZORPathElement*> current;
};

class FrameDriverTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // `calls` is shared by the whole file, so the calls of an earlier test would otherwise
        // stand in front of this one's.
        calls.clear();
        source_ = new RecordingSource;
        target_ = new RecordingTarget;
        node_ = Node("garage/rack");
        other_ = Node("garage/shelf");
    }
    /// A path element ending in an occurrence, named as the editors name their nodes.
    static PathElement* Node(const char* name)
    {
        auto* occurrence = new Occurrence(name, nullptr);
        auto* path = new PathElement({occurrence});
        // Gives back the creator's reference; the path element keeps the occurrence alive from
        // here on.
        occurrence->Release();
        return path;
    }
    void ReleaseAll() override
    {
        // Balances the four `new` of the set-up, one release each, through the base type the four
        // classes share.
        for (ZORBaseUnknown* object : std::vector<ZORBaseUnknown*>{source_, target_, node_, other_})
            object->Release();
    }

    // Sets only source, target and pointers. The rest keeps its defaults, which the tests rely on:
    // keys 1, an ending by drop, and no `allowed`, so that the effects come from the source's
    // start.
    DragRequest Request(std::vector<Pointer> pointers)
    {
        DragRequest request;
        request.source = source_;
        request.target = target_;
        request.pointers = std::move(pointers);
        return request;
    }
    // A null path stands for a pointer over the target but over no node.
    Pointer At(ZORPathElement* path, int y = 10) { return Pointer{POINTL{5, y}, path}; }

    RecordingSource* source_ = nullptr;
    RecordingTarget* target_ = nullptr;
    PathElement* node_ = nullptr;
    PathElement* other_ = nullptr;
    FrameDriver driver_;
};

// Three pointer positions, shelf, nothing and rack, give one enter, a DragOver for each position
// and a DragOverRep only for the two with a node. The drop happens at the last position. Keys are
// 1 | 8 = 9, and allowed is the 3 the source started with.
TEST_F(FrameDriverTest, DropOverANodeTakesTheWholeRoadWithEffectZeroOnEntry)
{
    DragRequest request = Request({At(other_), At(nullptr), At(node_)});
    request.keys = FrameDriver::LeftButton | FrameDriver::Control;
    target_->reply = 1;

    DragOutcome outcome = driver_.Run(request);

    // The effect on entry is 0 in every target call although the target answered 1 to the one
    // before: no answer is carried into the next call. A drop over a node goes to DropOverRep
    // alone, without a Drop.
    EXPECT_EQ(
        calls,
        (Calls{"StartDrag", Describe("DragEnter", 9, 3, 0, nullptr),
               Describe("DragOver", 9, 3, 0, nullptr), Describe("DragOverRep", 9, 3, 0, other_),
               Describe("DragOver", 9, 3, 0, nullptr), Describe("DragOver", 9, 3, 0, nullptr),
               Describe("DragOverRep", 9, 3, 0, node_), Describe("DropOverRep", 9, 3, 0, node_),
               "EndDrop(1)"}));
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.allowed, 3u);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(outcome.dropEffect, 1u);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.finalEffect, 1u);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.node, "garage/rack");
    // One step for each of the nine calls. Step 0 carries the effects the start gave, 3, where the
    // target's steps carry the answer, 1.
    ASSERT_EQ(outcome.steps.size(), 9u);
    EXPECT_EQ(outcome.steps[0].callback, "StartDrag");
    EXPECT_EQ(outcome.steps[0].effect, 3u);
    EXPECT_EQ(outcome.steps[7].callback, "DropOverRep");
    // Each target step keeps what it was given and what it answered, and
    // where the host's journal stood when it began: at its base call.
    const DragStep& overShelf = outcome.steps[3];
    EXPECT_EQ(overShelf.callback, "DragOverRep");
    EXPECT_EQ(overShelf.node, "garage/shelf");
    EXPECT_EQ(overShelf.keys, 9u);
    EXPECT_EQ(overShelf.allowed, 3u);
    EXPECT_EQ(overShelf.effect, 1u);
    EXPECT_EQ(outcome.steps[4].node, "") << "over no node";
    // Steps 1 to 7 are the target's; 0 and 8 belong to the source, which has no base call to find
    // in the journal. The index is checked first because the next line reads the journal with it.
    // `rfind` from position 0 is a prefix test, so the arguments are not compared.
    for (std::size_t i = 1; i < 8; ++i) {
        SCOPED_TRACE(outcome.steps[i].callback + " at step " + std::to_string(i));
        ASSERT_LT(outcome.steps[i].journalFrom, control::Journal().size());
        EXPECT_EQ(control::Journal()[outcome.steps[i].journalFrom].rfind(
                      "ZORFrmDropTarget::" + outcome.steps[i].callback + "(", 0),
                  0u);
    }
    // The hit test: each base callback leaves the node under the pointer current.
    EXPECT_EQ(target_->current,
              (std::vector<ZORPathElement*>{other_, other_, other_, nullptr, node_, node_, node_}));
    EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Idle);
}

TEST_F(FrameDriverTest, EachEndingEndsTheDragAsTheEngineWould)
{
    // One driver runs all the rows in turn, so each row also needs the one before to have ended in
    // Idle. In each row exactly one of `dropped`, `released` and `cancelled` is true.
    struct {
        const char* name;
        std::vector<Pointer> pointers;
        Ending ending;
        unsigned long reply; ///< every target callback's answer
        Calls tail;          ///< the last calls
        bool dropped, released, cancelled;
    } cases[] = {
        {"drop over no node",
         {At(nullptr)},
         Ending::Drop,
         2,
         {Describe("Drop", 1, 3, 0, nullptr), "EndDrop(2)"},
         true,
         false,
         false},
        // No drop reaches a target whose last feedback was 0.
        {"drop where the feedback was 0",
         {At(node_)},
         Ending::Drop,
         0,
         {Describe("DragOverRep", 1, 3, 0, node_), "DragLeave", "EndDrop(0)"},
         false,
         true,
         false},
        {"released outside",
         {At(node_)},
         Ending::Outside,
         2,
         {"DragLeave", "EndDrop(0)"},
         false,
         true,
         false},
        {"cancelled",
         {At(node_)},
         Ending::Cancel,
         2,
         {"DragLeave", "CancelDrag"},
         false,
         false,
         true},
        {"cancelled before any target",
         {},
         Ending::Cancel,
         2,
         {"StartDrag", "CancelDrag"},
         false,
         false,
         true},
        {"never reached a target",
         {},
         Ending::Drop,
         2,
         {"StartDrag", "EndDrop(0)"},
         false,
         true,
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        target_->reply = c.reply;
        DragRequest request = Request(c.pointers);
        request.ending = c.ending;
        DragOutcome outcome = driver_.Run(request);
        // Guards the iterator arithmetic of the next line, which would step before the beginning
        // if fewer calls came than the tail holds.
        ASSERT_GE(calls.size(), c.tail.size());
        EXPECT_EQ(Calls(calls.end() - c.tail.size(), calls.end()), c.tail);
        EXPECT_EQ(outcome.dropped, c.dropped);
        EXPECT_EQ(outcome.released, c.released);
        EXPECT_EQ(outcome.cancelled, c.cancelled);
        // A release also ends with EndDrop, with effect 0; only a cancel goes through CancelDrag
        // and leaves `ended` false.
        EXPECT_EQ(outcome.ended, !c.cancelled);
        // Without a pointer no target was ever asked, so the feedback stays 0 whatever `reply`
        // says.
        EXPECT_EQ(outcome.feedback, c.pointers.empty() ? 0 : c.reply);
        // A target that was entered gets either a drop or a leave, not both, and one never entered
        // gets neither.
        EXPECT_EQ(control::CountCalls("ZORFrmDropTarget::DragLeave"),
                  !c.dropped && !c.pointers.empty() ? 1 : 0);
        EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Idle);
        // The count of leaves above is taken over the whole journal. Uncleared, the "released
        // outside" row would find 2 instead of 1, its own and the one from the row before.
        control::ClearJournal();
    }
}

TEST_F(FrameDriverTest, AllowedEffectsComeFromTheStartUnlessToldOtherwise)
{
    source_->startEffects = 1;
    DragRequest request = Request({At(node_)});
    EXPECT_EQ(driver_.Run(request).allowed, 1u);
    // The request's value wins over the start's, even where it is wider: 7 against the 1 the
    // source gave.
    request.allowed = 7;
    // The indexes below count from this run's StartDrag: 1 is the enter, 2 the DragOver, 3 the
    // DragOverRep.
    calls.clear();
    EXPECT_EQ(driver_.Run(request).allowed, 7u);
    EXPECT_EQ(driver_.Allowed(), 7u);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[1], Describe("DragEnter", 1, 7, 0, nullptr));
    EXPECT_EQ(calls[3], Describe("DragOverRep", 1, 7, 0, node_));

    // A source that drags without the user-interface drag gave no effects:
    // what an earlier start received does not count.
    source_->startEffects.reset();
    // Both settings matter: the source now drags without asking the host, and the request no
    // longer brings its 7. Nothing is left to supply effects, so the result is 0, not the 1 of the
    // earlier starts.
    source_->startsOnItsOwn = true;
    request.allowed.reset();
    EXPECT_EQ(driver_.Run(request).allowed, 0u);
    EXPECT_EQ(driver_.Allowed(), 0u);
}

TEST_F(FrameDriverTest, StartThatFailsCallsNothingElse)
{
    // The first pass has a source that never asks for a drag, the second one that asks and is
    // turned down by the fault rule. Either way neither EndDrop nor CancelDrag may follow, since
    // no drag came into being.
    for (bool viaFault : {false, true}) {
        SCOPED_TRACE(viaFault ? "StartUIDrag fails" : "source never drags");
        if (viaFault)
            control::FailOp(control::Op::StartUIDrag);
        else
            source_->startEffects.reset();
        calls.clear();
        DragOutcome outcome = driver_.Run(Request({At(node_)}));
        EXPECT_EQ(calls, Calls{"StartDrag"});
        EXPECT_FALSE(outcome.started);
        EXPECT_FALSE(outcome.ended);
        EXPECT_FALSE(driver_.End());
        EXPECT_FALSE(driver_.Cancel());
        EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Idle);
        // Needed for the second pass: with the effects still empty the source would not call
        // StartUIDrag, and the fault would go untested.
        source_->startEffects = 3;
    }
}

TEST_F(FrameDriverTest, StepsOutOfOrderCallNothing)
{
    // Tries each step in the phases that do not permit it: first Idle, then Dragging, OverTarget
    // and Dropped. A refused step returns a false result, reaches neither source nor target and
    // leaves the phase alone, so the accepted steps in between still work.
    Pointer at = At(node_);
    EXPECT_FALSE(driver_.Over(1, at));
    EXPECT_FALSE(driver_.Enter(*target_, 1, at));
    EXPECT_FALSE(driver_.Drop(1, at));
    EXPECT_FALSE(driver_.Leave());
    EXPECT_FALSE(driver_.End());
    EXPECT_FALSE(driver_.End(1ul)); // not even with an effect
    EXPECT_FALSE(driver_.Cancel());
    DragRequest noTarget = Request({at});
    noTarget.target = nullptr;
    // The missing target is noticed before the source is told to start, as the empty `calls` below
    // shows.
    EXPECT_FALSE(driver_.Run(noTarget).started);
    EXPECT_TRUE(calls.empty());

    ASSERT_TRUE(driver_.Start(*source_));
    EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Dragging);
    EXPECT_FALSE(driver_.Start(*source_));
    // The refused run leaves the drag in progress untouched; the enter below still belongs to the
    // first start.
    DragOutcome busy = driver_.Run(Request({at}));
    EXPECT_FALSE(busy.started) << "a whole drag while another is on";
    EXPECT_TRUE(busy.steps.empty());
    EXPECT_FALSE(driver_.Over(1, at)); // not entered yet
    EXPECT_FALSE(driver_.Drop(1, at));
    EXPECT_FALSE(driver_.Leave());
    ASSERT_EQ(driver_.Enter(*target_, 1, at), 2u);
    EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::OverTarget);
    EXPECT_FALSE(driver_.Enter(*target_, 1, at)); // leave first
    // A drop needs an enter before it but no over in between. Its answer, 2, is what `End` without
    // an argument passes to the source.
    EXPECT_EQ(driver_.Drop(1, at), 2u);
    EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Dropped);
    EXPECT_FALSE(driver_.Over(1, at));
    EXPECT_FALSE(driver_.Drop(1, at));
    EXPECT_FALSE(driver_.Cancel()); // dropped: only the end remains
    EXPECT_FALSE(driver_.Release());
    EXPECT_TRUE(driver_.End());
    // Only the four accepted steps show up; one call from any refused step would break the
    // equality.
    EXPECT_EQ(calls, (Calls{"StartDrag", Describe("DragEnter", 1, 3, 0, nullptr),
                            Describe("DropOverRep", 1, 3, 0, node_), "EndDrop(2)"}));
}

// The steps a frame off the road takes are made whatever the phase, and are
// recorded as steps; a drop without an enter sets the hit test for its call
// only, and leaves the drag to its end.
TEST_F(FrameDriverTest, StepsOutOfTheRoadsOrderAreMadeAndRecorded)
{
    const Pointer at = At(node_);
    EXPECT_FALSE(driver_.DropWithoutEnter(*target_, 1, at)); // no drag on
    ASSERT_TRUE(driver_.Start(*source_));
    // A standing hit test on another node, so that the check after the drop can tell the driver's
    // temporary one from the frame's own.
    control::SetBasePath(other_);
    EXPECT_EQ(driver_.DropWithoutEnter(*target_, 1, at), 2u);
    ASSERT_FALSE(target_->current.empty());
    EXPECT_EQ(target_->current.back(), node_) << "the base's hit test found the node";
    EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Dropped);
    EXPECT_FALSE(driver_.DropWithoutEnter(*target_, 1, at)); // dropped already
    EXPECT_TRUE(driver_.End());
    // By now the drag is over and the phase Idle, so source and target are handed over explicitly.
    // These calls change neither the phase nor the outcome.
    driver_.CancelOutOfOrder(*source_);
    driver_.EndOutOfOrder(*source_, 0);
    driver_.LeaveOutOfOrder(*target_);
    EXPECT_EQ(driver_.CurrentPhase(), FrameDriver::Phase::Idle);
    EXPECT_EQ(driver_.Outcome().finalEffect, 2u) << "the first end's effect stays";
    EXPECT_EQ(calls, (Calls{"StartDrag", Describe("DropOverRep", 1, 3, 0, node_), "EndDrop(2)",
                            "CancelDrag", "EndDrop(0)", "DragLeave"}));
    std::vector<std::string> steps;
    for (const DragStep& step : driver_.Steps())
        steps.push_back(step.callback);
    // The three late calls are appended to the list of the drag that has ended, so it grows from
    // three steps to six.
    EXPECT_EQ(steps,
              (Calls{"StartDrag", "DropOverRep", "EndDrop", "CancelDrag", "EndDrop", "DragLeave"}));

    // The frame's own setting is back after the drop: a base callback now leaves `other_`.
    unsigned long effect = 0;
    // The qualified name skips the recording override, so nothing is added to `calls`; `Answer`
    // then logs the element the base left current.
    target_->ZORFrmDropTarget::DragOver(&driver_.DragDialog(), 1, POINTL{0, 0}, 1, effect);
    target_->Answer(effect);
    EXPECT_EQ(target_->current.back(), other_);
}

TEST_F(FrameDriverTest, EndWhileOverATargetLeavesItFirstAndAGivenEffectWins)
{
    // Four drags on one driver, each ended without a drop of its own. `End` without an effect
    // means a release with 0; a given nonzero effect reports a drop made elsewhere, so `released`
    // must be false then, even though the first drag had set it.
    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(node_));
    EXPECT_TRUE(driver_.End()); // no drop: a release
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"DragLeave", "EndDrop(0)"}));
    EXPECT_TRUE(driver_.Outcome().released);

    ASSERT_TRUE(driver_.Start(*source_));
    EXPECT_TRUE(driver_.End(1ul)); // a drop on a target that is not ours
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "EndDrop(1)");

    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(node_));
    // The leave comes before the end here too, and the given 1 goes to the source rather than the
    // 2 the target last answered.
    EXPECT_TRUE(driver_.End(1ul)); // dropped elsewhere while still over ours
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"DragLeave", "EndDrop(1)"}));
    EXPECT_FALSE(driver_.Outcome().released);

    ASSERT_TRUE(driver_.Start(*source_));
    EXPECT_TRUE(driver_.End(0ul)); // ended elsewhere without an effect: a release
    EXPECT_EQ(calls.back(), "EndDrop(0)");
    EXPECT_TRUE(driver_.Outcome().released);
}

TEST_F(FrameDriverTest, EachStepKeepsItsOwnFeedbackAndTheDropItsOwnEffect)
{
    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(other_));
    EXPECT_EQ(driver_.Outcome().node, "garage/shelf") << "the enter's own feedback";
    EXPECT_EQ(driver_.Outcome().feedback, 2u);
    ASSERT_EQ(driver_.Over(1, At(other_)), 2u);
    target_->reply = 1; // the drop does less than the feedback promised
    // The drop is made over the rack with no over there first. The outcome's node follows the
    // drop, while `feedback` keeps the 2 from the over, and `End` passes on the drop's 1.
    EXPECT_EQ(driver_.Drop(1, At(node_)), 1u);
    EXPECT_EQ(driver_.Outcome().node, "garage/rack");
    EXPECT_EQ(driver_.Outcome().feedback, 2u);
    EXPECT_EQ(driver_.Outcome().dropEffect, 1u);
    EXPECT_TRUE(driver_.End());
    EXPECT_EQ(calls.back(), "EndDrop(1)");
}

/// Asks the host's document-level approval over a node, as the module's
/// target does, and answers what it approved.
struct ApprovalAskingTarget : RecordingTarget {
    // Replaces the recording override altogether: it notes nothing, does not call the base and
    // ignores `reply`. The enter and DragOver callbacks are still the inherited ones.
    void DragOverRep(ZORDialog*, unsigned long, ZORPathElement*, unsigned long allowed,
                     unsigned long& effect) override
    {
        ZORObject* document = new ZORObject("PLMDocumentCCPApproval", nullptr);
        PLMIEditorCCPDragInteraction_var approval(document);
        // Only after `approval` has taken its own reference may the creator's be given back;
        // earlier, the object would be gone before it is asked.
        document->Release();
        ZORIPLMNavOccurrence_var none;
        ZORListPtrZORIPLMComponent components;
        unsigned long requested = allowed;
        unsigned long approved = 0;
        effect = SUCCEEDED(approval->GetApprovedDropEffects(none, components, requested, approved))
                     ? approved
                     : 0;
    }
};

// The step that asked the approval keeps its answer, so that a frame can say
// why a drop is refused there; the others, and every step while journaling is
// off, keep none.
TEST_F(FrameDriverTest, StepKeepsWhatTheDropApprovalAnswered)
{
    auto* asking = new ApprovalAskingTarget;
    // The cast is needed because the value does not fit a signed 32-bit HRESULT as a positive
    // number. With the top bit set it is negative, so `SUCCEEDED` is false and the target answers
    // 0.
    const HRESULT refusal = static_cast<HRESULT>(0x80070005L);
    control::DocumentApproval().dropResult = refusal;
    for (bool journaling : {true, false}) {
        SCOPED_TRACE(journaling ? "journaling" : "not journaling");
        control::SetJournaling(journaling);
        ASSERT_TRUE(driver_.Start(*source_));
        driver_.Enter(*asking, 1, At(node_));
        // Over makes two calls: the inherited DragOver answers 2, then DragOverRep answers 0 on
        // the refusal. The last answer counts. It is 0 in both passes, so journaling affects only
        // what the step remembers, not the drag.
        EXPECT_EQ(driver_.Over(1, At(node_)), 0u);
        // Cancelling over a target adds two steps, the leave and the cancel, which makes the six
        // compared below.
        driver_.Cancel();
        std::vector<std::optional<HRESULT>> answers;
        // `Steps` holds only the latest drag, so the second pass again finds six and not twelve.
        for (const DragStep& step : driver_.Steps())
            answers.push_back(step.dropApproval);
        const std::optional<HRESULT> asked =
            journaling ? std::optional<HRESULT>(refusal) : std::nullopt;
        // StartDrag, DragEnter, DragOver, DragOverRep, DragLeave, CancelDrag
        EXPECT_EQ(answers,
                  (std::vector<std::optional<HRESULT>>{std::nullopt, std::nullopt, std::nullopt,
                                                       asked, std::nullopt, std::nullopt}));
    }
    asking->Release();
}

TEST_F(FrameDriverTest, HitTestIsUndoneAfterTheVisitAndReferencesAreHeldMeanwhile)
{
    control::SetBasePath(other_);
    // Counts are taken before the start, so that any difference is the driver's own doing. It
    // holds one reference more on node and target from the enter to the leave, and gives both back
    // at the leave, not only at the end.
    unsigned long nodeCount = control::RefCount(node_);
    unsigned long targetCount = control::RefCount(target_);
    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(node_));
    EXPECT_EQ(control::RefCount(node_), nodeCount + 1);
    EXPECT_EQ(control::RefCount(target_), targetCount + 1);
    driver_.Leave();
    EXPECT_EQ(control::RefCount(node_), nodeCount);
    EXPECT_EQ(control::RefCount(target_), targetCount);
    driver_.End();

    // The frame's own setting is back: a base callback now leaves `other_`.
    unsigned long effect = 0;
    target_->ZORFrmDropTarget::DragOver(&driver_.DragDialog(), 1, POINTL{0, 0}, 1, effect);
    target_->Answer(effect);
    ASSERT_FALSE(target_->current.empty());
    EXPECT_EQ(target_->current.back(), other_);

    // When the frame had set nothing, nothing is set after the visit either:
    // a base callback leaves the target's current element as it was.
    control::ClearBaseActions();
    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(node_));
    driver_.Leave();
    driver_.End();
    effect = 0;
    target_->ZORFrmDropTarget::DragOver(&driver_.DragDialog(), 1, POINTL{0, 0}, 1, effect);
    target_->Answer(effect);
    // `node_` became current at the visit's enter and survives this base call. Putting back a null
    // path instead of no setting would have cleared it, as a pointer over no node does.
    EXPECT_EQ(target_->current.back(), node_) << "the visit left a hit test behind";
}

TEST_F(FrameDriverTest, FinishEndsWhateverIsInProgress)
{
    // With nothing in progress `Finish` reports false and calls nothing.
    EXPECT_FALSE(driver_.Finish());

    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(node_));
    ASSERT_EQ(driver_.Drop(1, At(node_)), 2u);
    // After a drop a cancel is no longer possible, so `Finish` has to take the way of `End`. In
    // the second drag, over the target but not dropped, it leaves and cancels instead.
    EXPECT_TRUE(driver_.Finish()); // after a drop: the end, with the effect the drop reported
    EXPECT_EQ(calls.back(), "EndDrop(2)");

    ASSERT_TRUE(driver_.Start(*source_));
    driver_.Enter(*target_, 1, At(node_));
    EXPECT_TRUE(driver_.Finish());
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"DragLeave", "CancelDrag"}));
    EXPECT_TRUE(driver_.Outcome().cancelled);
    EXPECT_FALSE(driver_.Release()); // nothing left to end
}

TEST_F(FrameDriverTest, DriverDestroyedMidDragFinishesIt)
{
    {
        // A driver of its own in an inner scope, so that its destructor runs at the closing brace
        // while source, target and node are still alive. Nothing in the scope ends the drag; the
        // leave and cancel can come only from the destructor.
        FrameDriver driver;
        ASSERT_TRUE(driver.Start(*source_));
        driver.Enter(*target_, 1, At(node_));
    }
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"DragLeave", "CancelDrag"}));
    {
        // The same after a drop: the destructor must tell the source the drop's effect, 2, and not
        // cancel what the target has already carried out.
        FrameDriver driver;
        ASSERT_TRUE(driver.Start(*source_));
        driver.Enter(*target_, 1, At(node_));
        driver.Drop(1, At(node_));
    }
    EXPECT_EQ(calls.back(), "EndDrop(2)");
}

} // namespace
