/*
 * Answers each request for the late type with DocumentLateType and S_OK.
 */
#include "EditorDropSource.h"

namespace navsim {

HRESULT EditorDropSource::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = DocumentLateType;
    return S_OK;
}

} // namespace navsim
