/*
 * Prepares a product world and a target path for each drop test, and gives the two kinds of target
 * their late-type answers.
 */
#include "DropFixture.h"

#include <string>

#include "PLMCCPDragServices.h"

const char* const DropTestLateType = "DropTestApproval";

int FailedPastesWithEffect = 0;

HRESULT ApprovedTarget::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = DropTestLateType;
    return S_OK;
}

HRESULT UnapprovedTarget::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = "";
    return E_FAIL;
}

void DropFixture::SetUp()
{
    // Must come first: it resets the host and takes the baseline count, which has to precede the
    // objects made below.
    HostTest::SetUp();
    RegisterTestApproval(DropTestLateType);
    ResetApprovalScript();
    world_ = std::make_unique<World>();
    targetPath_ = world_->Node("target");
}

void DropFixture::ReleaseAll()
{
    // Runs from HostTest::TearDown before the balance check, so whatever the test still holds has
    // to be let go here.
    PLMCCPDragServices::ClearClipboard(1);
    world_.reset();
}

void DropFixture::FillClipboard(int count)
{
    ZORListPtrZORIPLMComponent components;
    // A count of 2 makes the nodes "dragged 0" and "dragged 1".
    for (int i = 0; i < count; ++i)
        components.Append(World::ComponentOf(world_->Node("dragged " + std::to_string(i))));
    ZORListValZORBaseUnknown_var paths;
    PLMCCPDragServices::SetPLMClipboardObjects(components, paths, 1);
}
