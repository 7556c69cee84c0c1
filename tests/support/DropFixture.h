// A drop-target test world: the product world, a drag clipboard filled from
// it, and drop targets with and without an approval object.
#pragma once

#include <memory>

#include "HostTest.h"
#include "TestApproval.h"
#include "World.h"
#include "ZORPLMNavDropTarget.h"

/// The late type whose approval object is the test approval.
extern const char* const DropTestLateType;

/// A drop target whose approval object is the test approval.
class ApprovedTarget : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override;
};

/// A drop target that names no late type, so it finds no approval object.
class UnapprovedTarget : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override;
};

/// Counts the HandlePaste calls of CheckedTarget objects that failed but left
/// an effect other than 0.
extern int FailedPastesWithEffect;

/// A drop target that checks at every paste that a failing one reports no effect.
template <class Target>
class CheckedTarget : public Target {
public:
    using Target::Target;
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requested, unsigned long& effect) override
    {
        HRESULT rc = Target::HandlePaste(target, components, requested, effect);
        if (FAILED(rc) && effect != 0)
            ++FailedPastesWithEffect;
        return rc;
    }
};

class DropFixture : public HostTest {
protected:
    void SetUp() override;
    void ReleaseAll() override;

    /// Puts `count` new components on the drag clipboard.
    void FillClipboard(int count);

    std::unique_ptr<World> world_;
    hostsim::PathElement* targetPath_ = nullptr; ///< a path to a target occurrence
};
