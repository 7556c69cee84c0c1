// A drag source whose approval object is the test approval (TestApproval.h),
// through the late type SourceTestLateType, which the test registers.
#pragma once

#include "ZORPLMNavDropSource.h"

inline const char* const SourceTestLateType = "SourceTestApproval";

class ApprovedSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        lateType = SourceTestLateType;
        return S_OK;
    }
};
