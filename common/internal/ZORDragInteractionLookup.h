// The interaction lookup shared by the drag source and the drop target: the
// approval object is a late-typed object of the late type the owner names,
// asked for PLMIEditorCCPDragInteraction.
#pragma once

#include "PLMIEditorCCPDragInteraction.h"
#include "ZORString.h"

/// When `namingResult` succeeded and `lateType` is not empty, creates a
/// ZORObject of that late type and leaves `handle` holding its drag
/// interaction, or null when the object does not answer it. The handle alone
/// keeps the object alive.
void ZORCreateDragInteraction(PLMIEditorCCPDragInteraction_var& handle, HRESULT namingResult,
                              const ZORString& lateType);

/// Empties `handle`, asks `owner` for its late type through the virtual
/// GetEditorCCPDragLatetype, and fills the handle from it. Silent: a lookup
/// that finds nothing leaves the handle null.
template <class Owner>
void ZORLookUpDragInteraction(Owner& owner, PLMIEditorCCPDragInteraction_var& handle)
{
    handle = nullptr;
    ZORString lateType;
    HRESULT rc = owner.GetEditorCCPDragLatetype(lateType);
    ZORCreateDragInteraction(handle, rc, lateType);
}
