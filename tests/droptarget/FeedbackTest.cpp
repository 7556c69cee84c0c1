// The drop target's drag feedback: construction, the key-modifier rule through
// each of its users, DragEnter, DragOver, DragOverRep and DragLeave.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DropFixture.h"
#include "ExpectedTexts.h"
#include "PLMCCPDragServices.h"
#include "ZORMetaClass.h"

using namespace hostsim;
using Lines = std::vector<std::string>;
using Calls = std::vector<control::TraceCall>;

namespace {

class FeedbackTest : public DropFixture {};

const POINTL Point = {10, 20};
const unsigned long Control = MK_CONTROL;

TEST_F(FeedbackTest, EveryLineCarriesTheObjectsAddress)
{
    // Made with new because the Release below ends its life. Afterwards the pointer serves only as
    // an address in the expected texts and is not dereferenced.
    ZORPLMNavDropTarget* target = new ZORPLMNavDropTarget(&world_->target);
    unsigned long effect = 0;
    target->DragEnter(&world_->dialog, 0, Point, 3, effect);
    target->DragLeave(&world_->dialog);
    target->Drop(&world_->dialog, 0, Point, 3, effect);
    // A null path element does not suppress the entry line.
    target->DropOverRep(&world_->dialog, 0, nullptr, 3, effect);
    target->Release();
    EXPECT_EQ(TargetLines(),
              (Lines{Xln(texts::TargetMade, target), Xln(texts::DragEnter, target),
                     Xln(texts::DragLeave, target), Xln(texts::Drop, target),
                     Xln(texts::DropOverRep, target), Xln(texts::TargetDestroyed, target)}));
    EXPECT_TRUE(SourceLines().empty());
    // Each line is one TraPutXLN with the object's address.
    EXPECT_EQ(
        TargetCalls(),
        (Calls{TargetXln(texts::TargetMade, target), TargetXln(texts::DragEnter, target),
               TargetXln(texts::DragLeave, target), TargetXln(texts::Drop, target),
               TargetXln(texts::DropOverRep, target), TargetXln(texts::TargetDestroyed, target)}));
    // DragEnter and DragLeave write their line before they call the base.
    for (const char* callback : {"DragEnter", "DragLeave"}) {
        SCOPED_TRACE(callback);
        int line = control::FindCall(std::string("trace: ZORPLMNavDropTarget::") + callback);
        int base = control::FindCall(std::string("ZORFrmDropTarget::") + callback);
        // The base call must be present in the journal before the two positions can be compared.
        ASSERT_GE(base, 0);
        EXPECT_LT(line, base);
    }
}

// Each base callback gets the callback's own arguments and the very effect
// variable: what the base writes is what the frame is told.
TEST_F(FeedbackTest, BaseCallbacksGetTheCallbacksOwnArgumentsAndEffect)
{
    UnapprovedTarget target(&world_->target); // no approval, empty clipboard: nothing vetoes
    ZORDialog* dialog = &world_->dialog;
    const unsigned long keys = Control | 0x30;
    const unsigned long allowed = 7;
    const POINTL point = {7, -9};
    void* d = dialog;
    void* p = targetPath_;
    control::SetBasePath(targetPath_);
    // The base writes 4 into the effect. The key-modifier rule leaves a nonzero effect alone, so 4
    // must still be there when the callback returns.
    control::SetBaseEffect(4);

    struct Callback {
        const char* name;
        std::function<void(unsigned long&)> call;
        std::string entry;
    };
    // Each entry is the journal line expected from the base, built from the same arguments as the
    // call. The closing 0 is the effect on entry, before the base writes its 4.
    const Callback callbacks[] = {
        {"DragEnter", [&](unsigned long& e) { target.DragEnter(dialog, keys, point, allowed, e); },
         control::Call("ZORFrmDropTarget::DragEnter", d, keys, point.x, point.y, allowed, 0)},
        {"DragOver", [&](unsigned long& e) { target.DragOver(dialog, keys, point, allowed, e); },
         control::Call("ZORFrmDropTarget::DragOver", d, keys, point.x, point.y, allowed, 0)},
        {"DragOverRep",
         [&](unsigned long& e) { target.DragOverRep(dialog, keys, targetPath_, allowed, e); },
         control::Call("ZORFrmDropTarget::DragOverRep", d, keys, p, allowed, 0)},
        {"Drop", [&](unsigned long& e) { target.Drop(dialog, keys, point, allowed, e); },
         control::Call("ZORFrmDropTarget::Drop", d, keys, point.x, point.y, allowed, 0)},
        {"DropOverRep",
         [&](unsigned long& e) { target.DropOverRep(dialog, keys, targetPath_, allowed, e); },
         control::Call("ZORFrmDropTarget::DropOverRep", d, keys, p, allowed, 0)},
    };
    for (const Callback& callback : callbacks) {
        SCOPED_TRACE(callback.name);
        // Cleared for each callback, so a count of 1 means that this callback called its base
        // exactly once.
        control::ClearJournal();
        unsigned long effect = 0;
        callback.call(effect);
        EXPECT_EQ(control::CountCalls(callback.entry), 1)
            << ::testing::PrintToString(control::Journal());
        EXPECT_EQ(effect, 4u);
    }
    // DragLeave has no effect argument, so it does not fit the table and is checked on its own.
    control::ClearJournal();
    target.DragLeave(dialog);
    EXPECT_EQ(control::CountCalls(control::Call("ZORFrmDropTarget::DragLeave", d)), 1);
}

TEST_F(FeedbackTest, IdentityIsTheTargetsOwn)
{
    ZORPLMNavDropTarget target;
    ZORMetaClass* meta = ZORPLMNavDropTarget::MetaObject();
    EXPECT_EQ(target.GetMetaObject(), meta);
    EXPECT_STREQ(target.IsA(), "ZORPLMNavDropTarget");
    EXPECT_EQ(meta->GetParent(), ZORFrmDropTarget::MetaObject());
    EXPECT_EQ(meta->GetSize(), static_cast<long>(sizeof(ZORPLMNavDropTarget)));
    EXPECT_TRUE(target.IsAKindOf("ZORFrmDropTarget"));
    EXPECT_EQ(ZORPLMNavDropTarget::CreateItself(), nullptr);
    ZORString lateType;
    // The target names a late type itself, unlike the drag source, whose plain class fails the
    // same query.
    EXPECT_EQ(target.GetEditorCCPDragLatetype(lateType), S_OK);
    EXPECT_STREQ(lateType, "PLMNavCCPApproval");
}

// One case of the key-modifier rule; path says whether there is a path element under the pointer.
struct Rule {
    bool path;
    unsigned long effectIn;
    unsigned long allowed;
    unsigned long keys;
    unsigned long expected;
};

// Without a path, or with a nonzero effect already set, the effect stays as it is. Otherwise COPY
// (1) must be allowed, or the result is 0, even when MOVE (2) is allowed. With COPY allowed, the
// control key gives COPY; without it MOVE wins if allowed, else COPY. So allowed 3 gives 2 without
// the key and 1 with it, and allowed 2 gives 0. The keys 0xFFFFFFF7 have every bit set except
// MK_CONTROL, and allowed 5 lacks MOVE, so COPY results.
const Rule rules[] = {
    {false, 0, 3, 0, 0},      {false, 2, 3, Control, 2},   {true, 1, 3, 0, 1},
    {true, 4, 3, 0, 4},       {true, 0, 2, 0, 0},          {true, 0, 2, Control, 0},
    {true, 0, 3, Control, 1}, {true, 0, 1, Control, 1},    {true, 0, 3, 0, 2},
    {true, 0, 1, 0, 1},       {true, 0, 0xFFFFFFFF, 0, 2}, {true, 0, 5, 0xFFFFFFF7, 1},
    {true, 0, 4, 0, 0},       {true, 0, 3, 0xFFFFFFFF, 1},
};

// Names the failing row, since the loops run all rows inside one test.
std::string Describe(const Rule& rule)
{
    return "path " + std::to_string(rule.path) + ", effect " + std::to_string(rule.effectIn) +
           ", allowed " + std::to_string(rule.allowed) + ", keys " + std::to_string(rule.keys);
}

TEST_F(FeedbackTest, KeyModifierRuleInDragOver)
{
    UnapprovedTarget target(&world_->target);
    for (const Rule& rule : rules) {
        SCOPED_TRACE(Describe(rule));
        control::SetBasePath(rule.path ? targetPath_ : nullptr); // read after the base returns
        unsigned long effect = rule.effectIn;
        // Cleared after the base path is set, so the journal holds only what DragOver itself
        // causes.
        control::ClearJournal();
        target.DragOver(&world_->dialog, rule.keys, Point, rule.allowed, effect);
        EXPECT_EQ(effect, rule.expected);
        // DragOver runs at every pointer move: the base (its call, with its
        // answer) and the rule, nothing else.
        EXPECT_EQ(control::Journal().size(), 1u);
        EXPECT_TRUE(TargetLines().empty());
    }
}

TEST_F(FeedbackTest, KeyModifierRuleInDragOverRepWithoutApprovalObject)
{
    UnapprovedTarget target(&world_->target);
    // The clipboard is filled although nobody may read it: without an approval object the rule's
    // result stands, and the count below must stay 0.
    FillClipboard(1);
    for (const Rule& rule : rules) {
        SCOPED_TRACE(Describe(rule));
        unsigned long effect = rule.effectIn;
        control::ClearJournal();
        // Here the path comes in as an argument, whereas DragOver asks the base for it.
        target.DragOverRep(&world_->dialog, rule.keys, rule.path ? targetPath_ : nullptr,
                           rule.allowed, effect);
        EXPECT_EQ(effect, rule.expected);
        EXPECT_EQ(control::CountCalls("PLMCCPDragServices::GetPLMClipboardObjects"), 0);
    }
}

TEST_F(FeedbackTest, KeyModifierRuleGivesHandleDropItsRequestedEffect)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    for (const Rule& rule : rules) {
        // Only the rows with a path and a zero effect apply.
        if (!rule.path || rule.effectIn != 0)
            continue; // HandleDrop works the requested effect out from 0 on its target
        SCOPED_TRACE(Describe(rule));
        // Empties the list of recorded requests, so each row sees its own single request.
        ResetApprovalScript();
        unsigned long effect = 0;
        target.HandleDrop(&world_->dialog, rule.keys, targetPath_, rule.allowed, effect);
        // The approval is asked even when the rule yields 0, as it does for allowed 2.
        EXPECT_EQ(Script().requested, std::vector<unsigned long>{rule.expected});
    }
    ResetApprovalScript();
    // The incoming 1 must not reach the approval: starting from 0 with allowed 3 and no control
    // key, the rule requests 2.
    unsigned long incoming = 1;
    target.HandleDrop(&world_->dialog, 0, targetPath_, 3, incoming);
    EXPECT_EQ(Script().requested, std::vector<unsigned long>{2});
}

// An empty optional makes the test approval succeed without writing an effect.
struct Mapping {
    const char* name;
    HRESULT result;
    std::optional<unsigned long> approved;
    unsigned long expected;
};

// A failing result gives 0 whatever was approved. On success only the MOVE bit counts: approved 3
// contains it and gives 2, while 0 and 4 lack it and both give COPY, 1.
const Mapping mappings[] = {
    {"approved 0", S_OK, 0, 1},
    {"approved 1", S_OK, 1, 1},
    {"approved 2", S_OK, 2, 2},
    {"approved 3", S_OK, 3, 2},
    {"approved 4", S_OK, 4, 1},
    {"approved all", S_OK, 0xFFFFFFFF, 2},
    {"writes nothing", S_OK, std::nullopt, 2}, // the rule's MOVE comes back approved
    {"refused", E_FAIL, 3, 0},
    {"refused otherwise", static_cast<HRESULT>(0x80070057), 3, 0},
};

TEST_F(FeedbackTest, DragOverRepMapsTheApprovalOnMoveAlone)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(2);
    for (const Mapping& mapping : mappings) {
        SCOPED_TRACE(mapping.name);
        ResetApprovalScript();
        Script().dropResult = mapping.result;
        Script().approvedEffect = mapping.approved;
        Script().requestedEffect = 4; // discarded
        unsigned long effect = 0;
        target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
        EXPECT_EQ(effect, mapping.expected);
        ASSERT_EQ(Script().requested.size(), 1u);
        EXPECT_EQ(Script().requested[0], 2u);
        // The approved effect is preset to the requested one before the call, which is why an
        // approval that writes nothing comes out as MOVE.
        EXPECT_EQ(Script().approvedOnEntry[0], 2u);
        // The approval receives the occurrence found through the path element, not the path
        // element itself.
        EXPECT_EQ(Script().targets[0], World::OccurrenceOf(targetPath_));
        EXPECT_EQ(Script().components[0].size(), 2u);
    }
    EXPECT_TRUE(TargetLines().size() == 1u); // the construction line only
}

TEST_F(FeedbackTest, DragOverRepPassesTheIncomingEffectAsRequested)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    // A nonzero effect from the base bypasses the rule, so 4 is requested. The approval then
    // carries no MOVE bit and is reported as COPY.
    control::SetBaseEffect(4);
    unsigned long effect = 0;
    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    EXPECT_EQ(Script().requested, std::vector<unsigned long>{4});
    EXPECT_EQ(effect, 1u);

    ResetApprovalScript();
    control::SetBaseEffect(0);
    target.DragOverRep(&world_->dialog, 0, targetPath_, 2, effect); // MOVE alone: rule leaves 0
    EXPECT_EQ(Script().requested, std::vector<unsigned long>{0});
    EXPECT_EQ(effect, 1u);

    // The rule reads the effect the base left, whatever the frame passed in.
    ResetApprovalScript();
    // The frame passes 4, but the base overwrites it with 0. The rule therefore applies and
    // requests 2; had it used the incoming value, 4 would be requested.
    effect = 4;
    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    EXPECT_EQ(Script().requested, std::vector<unsigned long>{2});
}

// One reason for which DragOverRep must answer 0 before it asks the approval object.
struct Veto {
    const char* name;
    // Number of components put on the clipboard; 0 leaves it empty.
    int clipboard;
    bool unreadable;
    int path;        ///< 0 the target, 1 none, 2 no occurrence, 3 not a path element
    bool nullHandle; ///< the occurrence is found but the target handle stays null
};

const Veto vetoes[] = {
    {"empty clipboard", 0, false, 0, false},
    {"unreadable clipboard", 2, true, 0, false},
    {"null path", 1, false, 1, false},
    {"path without occurrence", 1, false, 2, false},
    {"path that is no path element", 1, false, 3, false},
    {"resolves to a null handle", 1, false, 0, true},
};

TEST_F(FeedbackTest, DragOverRepReportsNoDropWithoutComponentsOrTarget)
{
    ApprovedTarget target(&world_->target);
    unsigned long warmUp =
        0; // looks the approval object up, so that no row's fault meets the lookup
    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, warmUp);
    for (const Veto& veto : vetoes) {
        SCOPED_TRACE(veto.name);
        // Clears what the previous row left, so the clipboard holds just this row's components.
        PLMCCPDragServices::ClearClipboard(1);
        ResetApprovalScript();
        FillClipboard(veto.clipboard);
        // Indexed by the row's path field. The last entry is a component passed off as a path
        // element, so the target has to find out by querying that it is none.
        ZORPathElement* paths[] = {
            targetPath_, nullptr, world_->PathWithoutOccurrence("x"),
            reinterpret_cast<ZORPathElement*>(World::ComponentOf(world_->Node("not a path")))};
        // The fault is armed after the clipboard is filled and the paths are built, so it meets
        // the read inside DragOverRep.
        if (veto.unreadable)
            control::FailOp(control::Op::ClipboardRead);
        if (veto.nullHandle) // the search's query succeeds, the handle's own fails
            control::FailOp(control::Op::Query, 2);
        unsigned long effect = 0;
        target.DragOverRep(&world_->dialog, 0, paths[veto.path], 3, effect);
        EXPECT_EQ(effect, 0u);
        // A veto is decided before the approval is asked; an effect of 0 alone could also come
        // from a refusal.
        EXPECT_TRUE(Script().requested.empty());
        // Disarms a fault that the row may not have used up, so it cannot strike in the next one.
        control::ClearFaults();
    }
}

TEST_F(FeedbackTest, DragOverRepGivesBackEveryClipboardComponent)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(3);
    // The clipboard's components are watched directly: a reference that DragOverRep kept would
    // show as a raised count.
    std::vector<ZORBaseUnknown*> held = control::ClipboardComponents();
    std::vector<unsigned long> before;
    for (ZORBaseUnknown* component : held)
        before.push_back(control::RefCount(component));
    // Covers three ways out of DragOverRep: approved, refused, and left early because the path has
    // no occurrence.
    for (HRESULT approval : {S_OK, E_FAIL}) {
        Script().dropResult = approval;
        unsigned long effect = 0;
        target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
        target.DragOverRep(&world_->dialog, 0, world_->PathWithoutOccurrence("x"), 3, effect);
        for (size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(control::RefCount(held[i]), before[i]);
    }
}

// Each lookup makes a new approval object (ToCreateBOA) and gives back the
// last, so counting creations shows a lookup repeated where live counts cannot.
TEST_F(FeedbackTest, ApprovalObjectIsLookedUpOnceAndKept)
{
    FillClipboard(1);
    // Each order gets its own target, so an approval object kept by the first cannot hide a lookup
    // in the second.
    for (bool feedbackFirst : {true, false}) {
        SCOPED_TRACE(feedbackFirst ? "feedback first" : "drop first");
        ApprovedTarget target(&world_->target);
        control::ClearJournal();
        for (int i = 0; i < 2; ++i) {
            // Visits both values, starting with feedbackFirst, so feedback and drop alternate and
            // each runs twice per target.
            for (bool feedback : {feedbackFirst, !feedbackFirst}) {
                unsigned long effect = 0;
                if (feedback)
                    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
                else
                    target.HandleDrop(&world_->dialog, 0, targetPath_, 3, effect);
            }
        }
        // DragOverRep and HandleDrop share the kept object: whichever comes first creates it, and
        // the other three calls reuse it.
        EXPECT_EQ(control::CountCalls("ToCreateBOA"), 1);
        // Two rounds of one feedback and one drop make four approval calls, so keeping the object
        // does not mean keeping its answer.
        EXPECT_EQ(control::CountCalls("TestApproval::GetApprovedDropEffects"), 4);
    }
}

TEST_F(FeedbackTest, TargetWithoutEditorAnswersLikeAnyOther)
{
    UnapprovedTarget target;
    control::SetBasePath(targetPath_);
    unsigned long effect = 0;
    target.DragOver(&world_->dialog, 0, Point, 3, effect);
    // The rule needs only the base's path and the arguments: allowed 3 without the control key
    // gives MOVE, with or without an editor.
    EXPECT_EQ(effect, 2u);
}

} // namespace
