// A drag source that records what its overridable steps gave back, and whose
// approval object records every call it answers.
#pragma once

#include <vector>

#include "ListItems.h"
#include "RecordingApproval.h"
#include "ZORPLMNavDropSource.h"
#include "ZORString.h"

/// Names the approval object of `approval`, with a recorder before it, or with
/// null none, as the module's own class does.
class ObservedSource : public ZORPLMNavDropSource {
public:
    ObservedSource(ZORFrmEditor* editor, const char* approval)
        : ZORPLMNavDropSource(editor),
          _approval(approval)
    {
    }

    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        if (!_approval)
            return ZORPLMNavDropSource::GetEditorCCPDragLatetype(lateType);
        lateType = RecordingLateType(_approval);
        return S_OK;
    }

    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        ++gatherings;
        gatherResult = ZORPLMNavDropSource::GetSelectedObjects(components);
        gathered = ListItems(components);
        return gatherResult;
    }

    ZORBoolean CanDrag(ZORListPtrZORIPLMComponent& components, unsigned long& effects) override
    {
        ++canDrags;
        canDragAnswer = ZORPLMNavDropSource::CanDrag(components, effects);
        canDragEffects = effects;
        return canDragAnswer;
    }

    void UpdateAfterDrop(unsigned long finalEffects) override
    {
        updates.push_back(finalEffects);
        ZORPLMNavDropSource::UpdateAfterDrop(finalEffects);
    }

    void CancelDrag() override
    {
        ++cancels;
        ZORPLMNavDropSource::CancelDrag();
    }

    /// Forgets what the steps gave, but not the last gathering's components.
    void ClearCalls()
    {
        gatherings = canDrags = cancels = 0;
        updates.clear();
    }

    int gatherings = 0;
    HRESULT gatherResult = E_FAIL;
    std::vector<ZORBaseUnknown*> gathered; ///< by the last gathering
    int canDrags = 0;
    ZORBoolean canDragAnswer = FALSE;
    unsigned long canDragEffects = 0;
    std::vector<unsigned long> updates;
    int cancels = 0;

private:
    const char* _approval;
};
