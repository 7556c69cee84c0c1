/*
 * Makes the late-typed object and lets the handle take its reference before the creating one is
 * released, since releasing first could destroy it.
 */
#include "ZORDragInteractionLookup.h"

#include "ZORObject.h"

void ZORCreateDragInteraction(PLMIEditorCCPDragInteraction_var& handle, HRESULT namingResult,
                              const ZORString& lateType)
{
    if (FAILED(namingResult) || lateType.GetLengthInChar() <= 0)
        return;
    ZORObject* object = new ZORObject(lateType, nullptr);
    if (!object)
        return;
    handle = object;
    object->Release();
}
