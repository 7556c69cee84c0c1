// A drag source whose approval object is the host's document-level approval,
// which cuts the dragged instances from the product model after a move.
#pragma once

#include "ZORPLMNavDropSource.h"

inline const char* const DocumentLateType = "PLMDocumentCCPApproval";

class DocumentSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        lateType = DocumentLateType;
        return S_OK;
    }
};
