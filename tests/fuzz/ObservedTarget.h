// A drop target that records what its HandleDrop and HandlePaste were given
// and gave back, and whose approval object records every call it answers.
#pragma once

#include <vector>

#include "ListItems.h"
#include "RecordingApproval.h"
#include "ZORPLMNavDropTarget.h"
#include "ZORPathElement.h"
#include "ZORString.h"

/// One HandleDrop or HandlePaste call of an observed drop target.
struct DropHandling {
    ZORPathElement* path = nullptr;          ///< HandleDrop
    ZORBaseUnknown* target = nullptr;        ///< HandlePaste
    std::vector<ZORBaseUnknown*> components; ///< HandlePaste
    unsigned long requested = 0;             ///< HandlePaste, on entry
    unsigned long effectIn = 0;
    unsigned long effectOut = 0;
    HRESULT result = S_OK;
    std::size_t firstApprovalCall = 0; ///< the approval calls made during it, by index
    std::size_t endApprovalCall = 0;
};

/// Names the approval object of `approval`, or with null the module's own
/// ("PLMNavCCPApproval"), or with "" none; a recorder stands before it.
class ObservedTarget : public ZORPLMNavDropTarget {
public:
    ObservedTarget(ZORFrmEditor* editor, const char* approval)
        : ZORPLMNavDropTarget(editor),
          _approval(approval)
    {
    }

    ZORPathElement* CurrentPath() const { return _currentPathElement; }

    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        HRESULT rc = ZORPLMNavDropTarget::GetEditorCCPDragLatetype(lateType);
        if (_approval)
            lateType = _approval;
        if (lateType.GetLengthInChar() == 0)
            return E_FAIL;
        lateType = RecordingLateType(static_cast<const char*>(lateType));
        return rc;
    }

    HRESULT HandleDrop(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                       unsigned long allowedEffects, unsigned long& effect) override
    {
        DropHandling drop;
        drop.path = path;
        drop.effectIn = effect;
        drop.firstApprovalCall = ApprovalCalls().size();
        drop.result =
            ZORPLMNavDropTarget::HandleDrop(dialog, keyState, path, allowedEffects, effect);
        drop.endApprovalCall = ApprovalCalls().size();
        drop.effectOut = effect;
        drops.push_back(drop);
        return drop.result;
    }

    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requested, unsigned long& effect) override
    {
        DropHandling paste;
        paste.target = static_cast<ZORIPLMNavOccurrence*>(target);
        paste.components = ListItems(components);
        paste.requested = requested;
        paste.effectIn = effect;
        paste.firstApprovalCall = ApprovalCalls().size();
        paste.result = ZORPLMNavDropTarget::HandlePaste(target, components, requested, effect);
        paste.endApprovalCall = ApprovalCalls().size();
        paste.effectOut = effect;
        pastes.push_back(paste);
        return paste.result;
    }

    std::vector<DropHandling> drops;
    std::vector<DropHandling> pastes;

private:
    const char* _approval;
};
