/*
 * Answers with one fixed late type and S_OK, whatever is dragged.
 */
#include "EditorDropSource.h"

namespace navsim {

HRESULT EditorDropSource::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = "PLMDocumentCCPApproval";
    return S_OK;
}

} // namespace navsim
