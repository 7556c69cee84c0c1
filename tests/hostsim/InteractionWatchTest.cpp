// The watch over a late type's approval objects: what it records, and that it
// leaves every fallible operation as it was, so that a sweep counts alike.
#include <gtest/gtest.h>

#include "HostTest.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "ZORObject.h"
#include "control/DocumentApproval.h"
#include "control/Interactions.h"

using namespace hostsim;

namespace {

const char* const Document = "PLMDocumentCCPApproval";

class InteractionWatchTest : public HostTest {
protected:
    static PLMIEditorCCPDragInteraction_var LookUp()
    {
        ZORObject* object = new ZORObject(Document, nullptr);
        PLMIEditorCCPDragInteraction_var interaction = object;
        object->Release();
        return interaction;
    }
};

TEST_F(InteractionWatchTest, UnwatchedTheServedObjectComesAsItIs)
{
    PLMIEditorCCPDragInteraction_var interaction = LookUp();
    ASSERT_NE(static_cast<PLMIEditorCCPDragInteraction*>(interaction), nullptr);
    EXPECT_STREQ(interaction->IsA(), "PLMEDocumentCCPApproval");
    ZORListPtrZORIPLMNavOccurrence occurrences;
    EXPECT_EQ(interaction->DoCut(occurrences), S_OK);
    EXPECT_TRUE(control::InteractionCalls().empty());
}

TEST_F(InteractionWatchTest, WatchedEveryCallIsRecordedWithItsAnswerAndNothingMoreIsFallible)
{
    control::ClearFaults();
    LookUp();
    const std::size_t unwatched = control::PerformedOps().size();

    control::WatchInteractions(Document);
    control::ClearFaults();
    PLMIEditorCCPDragInteraction_var interaction = LookUp();
    EXPECT_EQ(control::PerformedOps().size(), unwatched);
    ASSERT_NE(static_cast<PLMIEditorCCPDragInteraction*>(interaction), nullptr);
    EXPECT_STREQ(interaction->IsA(), "hostsim::WatchedInteraction");

    ZORListPtrZORIPLMNavOccurrence occurrences;
    unsigned long effects = DROPEFFECT_COPY;
    control::FailOp(control::Op::Cut);
    EXPECT_EQ(interaction->GetApprovedDragEffects(occurrences, effects), S_OK);
    EXPECT_TRUE(FAILED(interaction->DoCut(occurrences)));
    const std::vector<control::InteractionCall>& calls = control::InteractionCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].lateType, Document);
    EXPECT_EQ(calls[0].operation, "GetApprovedDragEffects");
    EXPECT_EQ(calls[1].operation, "DoCut");
    EXPECT_EQ(calls[1].result, control::DocumentApproval().cutAnswers.back());
    EXPECT_TRUE(FAILED(calls[1].result));
}

// A module that gives its approval object back twice is caught, as with any
// other component, while the watch wraps that object.
TEST_F(InteractionWatchTest, AWatchedObjectReleasedTwiceIsCaught)
{
    control::WatchInteractions(Document);
    ZORObject* object = new ZORObject(Document, nullptr);
    PLMIEditorCCPDragInteraction* interaction = nullptr;
    object->QueryInterface(IID_PLMIEditorCCPDragInteraction,
                           reinterpret_cast<void**>(&interaction));
    object->Release();
    ASSERT_NE(interaction, nullptr);
    interaction->Release();
    interaction->Release();
    ASSERT_EQ(control::ReferenceErrors().size(), 1u);
    control::Reset(); // the test made that error on purpose
}

} // namespace
