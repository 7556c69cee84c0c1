// The navigation paste approval: its delegate, its four operations, its
// identity, and the drop target reaching the document-level approval through it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DropFixture.h"
#include "PLMCCPDragServices.h"
#include "PLMENavCCPApproval.h"
#include "ZORMetaClass.h"
#include "ZORObject.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

// Gives the tests the approval as a client gets it, by asking an object of the late type for the
// interface rather than constructing the extension directly.
class ApprovalTest : public DropFixture {
protected:
    // The extension as the runtime makes it for the late type "PLMNavCCPApproval".
    PLMIEditorCCPDragInteraction* Resolve()
    {
        ZORObject* object = new ZORObject("PLMNavCCPApproval", nullptr);
        void* interaction = nullptr;
        object->QueryInterface(IID_PLMIEditorCCPDragInteraction, &interaction);
        // Gives back the reference from creation. When the query succeeded, the interface keeps
        // the object alive and the test must release it; when it failed, the object goes here and
        // the result is null.
        object->Release();
        return static_cast<PLMIEditorCCPDragInteraction*>(interaction);
    }
};

// Checks the class description behind the interface and that one release takes down everything
// Resolve made.
TEST_F(ApprovalTest, LateTypeResolvesToTheExtensionRetrievedAtLoad)
{
    // Emptied so that the count below covers Resolve alone: zero calls show that the meta object
    // was there before the first query of this test.
    control::ClearJournal();
    PLMIEditorCCPDragInteraction* approval = Resolve();
    ASSERT_NE(approval, nullptr);
    ZORMetaClass* meta = approval->GetMetaObject();
    EXPECT_EQ(control::CountCalls("fct_RetrieveMetaObject"), 0);
    EXPECT_STREQ(approval->IsA(), "PLMENavCCPApproval");
    EXPECT_EQ(meta->GetKind(), Extension);
    EXPECT_EQ(meta->GetParent(), PLMIEditorCCPDragInteraction::MetaObject());
    EXPECT_STREQ(meta->GetLateType(), "PLMNavCCPApproval");
    EXPECT_STREQ(meta->GetFramework(), "ZORImmHLXFrame");
    EXPECT_EQ(meta->GetSize(), static_cast<long>(sizeof(PLMENavCCPApproval)));
    EXPECT_TRUE(approval->IsAKindOf("PLMIEditorCCPDragInteraction"));
    EXPECT_EQ(control::LiveCount("PLMEDocumentCCPApproval"), 1); // its delegate
    // The only reference the test holds. The extension, its delegate and the object it serves must
    // all go with it, hence the three zero counts.
    approval->Release();
    EXPECT_EQ(control::LiveCount("PLMENavCCPApproval"), 0);
    EXPECT_EQ(control::LiveCount("PLMEDocumentCCPApproval"), 0);
    EXPECT_EQ(control::LiveCount("ZORObject"), 0);
}

// The drag side gives the same answers with and without a delegate, which shows that it does not
// depend on one.
TEST_F(ApprovalTest, DragSideIsAnsweredAloneWithOrWithoutDelegate)
{
    for (bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "without delegate" : "with delegate");
        // Set before Resolve, because the extension looks for its delegate while it is
        // constructed.
        control::DocumentApproval().absent = absent;
        PLMIEditorCCPDragInteraction* approval = Resolve();
        ASSERT_NE(approval, nullptr);
        ZORListPtrZORIPLMNavOccurrence occurrences;
        occurrences.Append(World::OccurrenceOf(targetPath_));
        // No bit, one bit, two bits and all 32 bits: whatever comes in, the approved effects come
        // out as 0 with S_OK.
        for (unsigned long incoming : {0ul, 1ul, 3ul, 0xFFFFFFFFul}) {
            unsigned long effects = incoming;
            EXPECT_EQ(approval->GetApprovedDragEffects(occurrences, effects), S_OK);
            EXPECT_EQ(effects, 0u);
        }
        control::ClearJournal();
        // A cut is refused without side effects: the list still holds its one occurrence and the
        // journal, emptied just before, stays empty.
        EXPECT_EQ(approval->DoCut(occurrences), E_FAIL);
        EXPECT_EQ(occurrences.Size(), 1);
        EXPECT_TRUE(control::Journal().empty());
        approval->Release();
    }
}

// Compares addresses rather than values, so a copy made on the way to the delegate would fail the
// test even if it were equal.
TEST_F(ApprovalTest, ForwardsTheVeryReferencesAndTheDelegatesResults)
{
    PLMIEditorCCPDragInteraction* approval = Resolve();
    ZORIPLMNavOccurrence_var target = World::OccurrenceOf(targetPath_);
    ZORListPtrZORIPLMComponent components;
    components.Append(World::ComponentOf(targetPath_));
    // S_FALSE is in the list because it is a success code that differs from S_OK: it must come
    // back as it is, and the effects must still be delivered.
    const HRESULT codes[] = {S_OK, S_FALSE, E_FAIL, static_cast<HRESULT>(0x80070057)};
    for (HRESULT code : codes) {
        SCOPED_TRACE(code);
        control::DocumentApprovalScript& document = control::DocumentApproval();
        // A fresh script each round empties the recorded addresses; otherwise the lists below
        // would grow with every code.
        document = control::DocumentApprovalScript();
        document.dropResult = code;
        document.approvedEffect = 3;
        document.pasteResult = code;
        document.pasteEffect = 2;
        // Three separate variables, so that their addresses tell them apart. Both outputs start at
        // 0, which is also what they must hold after a failing code.
        unsigned long requested = 1, approved = 0, effect = 0;
        EXPECT_EQ(approval->GetApprovedDropEffects(target, components, requested, approved), code);
        EXPECT_EQ(approval->DoPaste(target, components, approved, effect), code);
        // Two entries, as the drop approval and the paste each receive the target. The component
        // list and `approved` also go to both, while `requested` goes only to the first call and
        // `effect` only to the second.
        EXPECT_EQ(document.targetHandles, (std::vector<const void*>{&target, &target}));
        EXPECT_EQ(document.componentLists, (std::vector<const void*>{&components, &components}));
        EXPECT_EQ(document.requestedAddresses, std::vector<const unsigned long*>{&requested});
        EXPECT_EQ(document.approvedAddresses,
                  (std::vector<const unsigned long*>{&approved, &approved}));
        EXPECT_EQ(document.effectAddresses, std::vector<const unsigned long*>{&effect});
        // The scripted 3 and 2 arrive for S_OK and S_FALSE; for the two failing codes both
        // variables stay 0.
        EXPECT_EQ(approved, SUCCEEDED(code) ? 3u : 0u);
        EXPECT_EQ(effect, SUCCEEDED(code) ? 2u : 0u);
    }
    approval->Release();
}

// One way for the extension to end up without its delegate: the document approval is absent, or an
// allocation fails on the way to it. A null class name means that no allocation fails.
struct NoDelegate {
    const char* name;
    bool absent;
    const char* failingCreation; ///< the extension class whose creation lacks storage
    int failingAllocation;       ///< which of that creation's allocations
};

// The extension's creation allocates the extension, then in its constructor
// the temporary object of the document-level late type, whose query creates
// the document approval's extension.
const NoDelegate noDelegates[] = {
    {"document approval absent", true, nullptr, 0},
    {"temporary object not allocated", false, "PLMENavCCPApproval", 2},
    {"document approval not allocated", false, "PLMEDocumentCCPApproval", 1},
};

// The extension must still be created when its delegate cannot be. Its drop side then answers
// E_FAIL and leaves the caller's variables alone.
TEST_F(ApprovalTest, WithoutDelegateForwardsNothingAndTouchesNothing)
{
    for (const NoDelegate& row : noDelegates) {
        SCOPED_TRACE(row.name);
        control::DocumentApproval().absent = row.absent;
        // The fault is armed just before Resolve and cleared right after it, so that the
        // allocations of the test itself are not hit.
        if (row.failingCreation)
            control::FailAllocationInCreationOf(row.failingCreation, row.failingAllocation);
        PLMIEditorCCPDragInteraction* approval = Resolve();
        control::ClearFaults();
        ASSERT_NE(approval, nullptr);
        // The temporary object went back whatever the query gave; the object
        // the extension serves is the only one left.
        EXPECT_EQ(control::LiveCount("ZORObject"), 1);

        ZORIPLMNavOccurrence_var target = World::OccurrenceOf(targetPath_);
        ZORListPtrZORIPLMComponent components;
        // Three different values, none of them 0, so that a cleared or exchanged variable shows in
        // the checks below.
        unsigned long requested = 1, approved = 2, effect = 3;
        control::ClearJournal();
        EXPECT_EQ(approval->GetApprovedDropEffects(target, components, requested, approved),
                  E_FAIL);
        EXPECT_EQ(approval->DoPaste(target, components, approved, effect), E_FAIL);
        EXPECT_EQ(requested, 1u);
        EXPECT_EQ(approved, 2u);
        EXPECT_EQ(effect, 3u);
        EXPECT_TRUE(control::Journal().empty());
        approval->Release();
        // The first row switches the document approval off; it is put back before anything else
        // uses it.
        control::DocumentApproval().absent = false;
    }
}

// Here the extension itself gets no storage, unlike the rows above, so the query gives null.
TEST_F(ApprovalTest, CreationCallbackMakesNothingWhenTheAllocationFails)
{
    // The total is compared before and after, which also catches a leak of the object that Resolve
    // made for the query.
    int before = control::LiveCount();
    control::FailAllocationInCreationOf("PLMENavCCPApproval"); // the extension itself
    EXPECT_EQ(Resolve(), nullptr);
    EXPECT_EQ(control::LiveCount(), before);
    // The creation callback did run once; the null result comes from the failed allocation and not
    // from a callback that was skipped.
    EXPECT_EQ(control::CountCalls("ToCreateBOA"), 1);
}

// Follows a drag and a drop through the target to the document approval, then calls HandlePaste
// directly to check which variables arrive there.
TEST_F(ApprovalTest, PlainDropTargetPastesThroughTheDocumentApproval)
{
    ZORPLMNavDropTarget target(&world_->target);
    FillClipboard(2);
    control::DocumentApprovalScript& document = control::DocumentApproval();

    unsigned long effect = 0;
    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    EXPECT_EQ(effect, 2u); // MOVE requested and granted
    ASSERT_EQ(document.requested, std::vector<unsigned long>{2});
    EXPECT_EQ(document.targets[0], World::OccurrenceOf(targetPath_));
    EXPECT_EQ(document.componentCounts, std::vector<int>{2});

    document.pasteEffect = 1;
    effect = 0;
    // With Control held the request changes from 2, a move, to 1, a copy. The approved effect
    // handed to the paste has to follow it.
    target.DropOverRep(&world_->dialog, MK_CONTROL, targetPath_, 3, effect);
    EXPECT_EQ(effect, 1u);
    EXPECT_EQ(document.requested.back(), 1u);
    EXPECT_EQ(document.approvedAtPaste, std::vector<unsigned long>{1});

    // The caller's own variables reach the document approval.
    ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(targetPath_);
    ZORListPtrZORIPLMComponent components;
    unsigned long requested = 2;
    unsigned long pasted = 0;
    document.approvedEffect = 2;
    document.pasteEffect = 2;
    // Called with the test's own variables, as DragOverRep and DropOverRep do not let their inner
    // ones be compared.
    EXPECT_EQ(target.HandlePaste(occurrence, components, requested, pasted), S_OK);
    EXPECT_EQ(pasted, 2u);
    // The checks below call back() on these lists, which is undefined on an empty vector, so the
    // test stops here if one of them is empty.
    ASSERT_FALSE(document.requestedAddresses.empty() || document.effectAddresses.empty() ||
                 document.targetHandles.empty() || document.componentLists.empty());
    EXPECT_EQ(document.requestedAddresses.back(), &requested);
    EXPECT_EQ(document.effectAddresses.back(), &pasted);
    EXPECT_EQ(document.targetHandles.back(), &occurrence);
    EXPECT_EQ(document.componentLists.back(), &components);
}

// The two steps report failure differently. A failed drop approval comes back with its own code,
// 0x80070057, while a failed paste with 0x8000FFFF comes back as E_FAIL and leaves the effect at
// 0.
TEST_F(ApprovalTest, DocumentApprovalFailuresComeBackUnchanged)
{
    ZORPLMNavDropTarget target(&world_->target);
    ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(targetPath_);
    ZORListPtrZORIPLMComponent components;
    unsigned long requested = 1, effect = 0;
    control::DocumentApproval().dropResult = static_cast<HRESULT>(0x80070057);
    EXPECT_EQ(target.HandlePaste(occurrence, components, requested, effect),
              static_cast<HRESULT>(0x80070057));
    // The approval has to succeed again, or HandlePaste would not get as far as the failing paste.
    control::DocumentApproval().dropResult = S_OK;
    control::DocumentApproval().pasteResult = static_cast<HRESULT>(0x8000FFFF);
    EXPECT_EQ(target.HandlePaste(occurrence, components, requested, effect), E_FAIL);
    EXPECT_EQ(effect, 0u);
}

// With no document approval, both the drag over the node and the drop on it end with effect 0. The
// clipboard holds one component, so an empty clipboard is not the cause.
TEST_F(ApprovalTest, WithoutDocumentApprovalTheDropTargetReportsNoDrop)
{
    control::DocumentApproval().absent = true;
    ZORPLMNavDropTarget target(&world_->target);
    FillClipboard(1);
    unsigned long effect = 0;
    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    EXPECT_EQ(effect, 0u);
    effect = 0;
    target.DropOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    EXPECT_EQ(effect, 0u);
    // The name is a prefix shared by the document approval's operations, so zero covers the drag
    // and the drop together.
    EXPECT_EQ(control::CountCalls("PLMDocumentCCPApproval::"), 0);
}

} // namespace
