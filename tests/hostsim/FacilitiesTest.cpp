// The host's facilities each give their state back: every one to a clean
// state at Reset, and their notes of earlier drags, not their settings, at
// ForgetRecords.
#include <gtest/gtest.h>

#include <string>

#include "Component.h"
#include "Editor.h"
#include "HostTest.h"
#include "Layout.h"
#include "PLMCCPDragServices.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORIPLMComponent.h"
#include "ZORObject.h"
#include "ZORTrace.h"
#include "control/DocumentApproval.h"
#include "control/Interactions.h"

using namespace hostsim;

namespace {

const char* const Document = "PLMDocumentCCPApproval";

class FacilitiesTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        control::SetTraceEcho(false);
        component_ = new Component("c");
    }
    void ReleaseAll() override
    {
        control::Reset();
        control::SetTraceEcho(true);
        component_->Release();
    }

    /// Puts every facility out of its clean state: a fault rule and a
    /// success code, the drag clipboard filled, a user-interface drag
    /// started, a current editor and layout with base actions, a trace line,
    /// a watched late type with a call on it, a scripted document approval
    /// that was asked, and a late-typed object made.
    void DirtyEveryFacility()
    {
        control::FailOp(control::Op::Selection);
        control::SucceedWith(control::Op::Query, S_FALSE);
        control::ShouldFail(control::Op::Selection);
        ZORListPtrZORIPLMComponent components;
        components.Append(component_);
        ZORListValZORBaseUnknown_var paths;
        PLMCCPDragServices::SetPLMClipboardObjects(components, paths, 1);
        PLMCCPDragServices::StartUIDrag(3);
        control::SetStartUIDragHook([] {});
        control::SetCurrentEditor(&editor_);
        control::SetCurrentLayout(&layout_);
        control::SetBaseEffect(1);
        char tag[] = "facilities";
        ZORTrace("facilities", tag, 0, "STDOUT", 0).TraPutLN("line");
        control::WatchInteractions(Document);
        control::DocumentApproval().dropResult = E_FAIL;
        ZORObject* document = new ZORObject(Document, nullptr);
        PLMIEditorCCPDragInteraction_var approval(document);
        document->Release();
        ZORIPLMNavOccurrence_var none;
        unsigned long requested = 1;
        unsigned long approved = 0;
        approval->GetApprovedDropEffects(none, components, requested, approved);
        components.RemoveAll();
    }

    Component* component_ = nullptr;
    Layout layout_;
    Editor editor_{"editor"};
};

TEST_F(FacilitiesTest, ResetGivesEveryFacilityItsCleanState)
{
    DirtyEveryFacility();
    const unsigned long held = control::RefCount(component_);
    control::Reset();

    EXPECT_EQ(control::SuccessCode(control::Op::Query), S_OK);
    EXPECT_FALSE(control::ShouldFail(control::Op::Selection));
    control::ClearFaults();
    EXPECT_TRUE(control::PerformedOps().empty());
    EXPECT_TRUE(control::ClipboardComponents().empty());
    EXPECT_EQ(control::RefCount(component_), held - 1) << "the clipboard's reference given back";
    EXPECT_FALSE(control::LastUIDragEffects());
    EXPECT_EQ(ZORFrmEditor::GetCurrentEditor(), nullptr);
    EXPECT_EQ(ZORFrmLayout::GetCurrentLayout(), nullptr);
    EXPECT_TRUE(control::TraceLines().empty());
    EXPECT_TRUE(control::InteractionCalls().empty());
    EXPECT_EQ(control::DocumentApproval().dropResult, S_OK);
    EXPECT_TRUE(control::DocumentApproval().requested.empty());
    EXPECT_TRUE(control::DocumentApproval().dropAnswers.empty());
    EXPECT_TRUE(control::LateTypedObjects().empty());
    EXPECT_TRUE(control::IsJournaling());
}

TEST_F(FacilitiesTest, ForgetRecordsForgetsTheNotesAndKeepsTheSettings)
{
    DirtyEveryFacility();
    control::ForgetRecords();

    EXPECT_TRUE(control::PerformedOps().empty());
    EXPECT_TRUE(control::InteractionCalls().empty());
    EXPECT_TRUE(control::LateTypedObjects().empty());
    EXPECT_TRUE(control::DocumentApproval().requested.empty());
    EXPECT_TRUE(control::DocumentApproval().dropAnswers.empty());

    EXPECT_EQ(control::DocumentApproval().dropResult, E_FAIL);
    EXPECT_EQ(control::SuccessCode(control::Op::Query), S_FALSE);
    EXPECT_EQ(control::ClipboardComponents().size(), 1u);
    EXPECT_EQ(control::LastUIDragEffects(), 3ul);
    EXPECT_FALSE(control::TraceLines().empty()) << "the journal's own, not a note";
}

} // namespace
