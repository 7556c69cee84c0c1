/*
 * Only the late type differs from the base; its constant also names the approval's meta-class.
 */
#include "ZORPLMCatalogDropSource.h"

#include "PLMECatalogCCPApproval.h"

ZORPLMCatalogDropSource::ZORPLMCatalogDropSource(ZORFrmEditor* editor) : ZORPLMNavDropSource(editor)
{
}

HRESULT ZORPLMCatalogDropSource::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = CatalogLateType;
    return S_OK;
}
