// The drag source as an editor module uses it: the module's drag source,
// asking the host's document-level approval for the drag effects and the cut.
#pragma once

#include "ZORPLMNavDropSource.h"

namespace navsim {

/// The late type of the host's document-level approval.
inline const char* const DocumentLateType = "PLMDocumentCCPApproval";

/// Names the late type "PLMDocumentCCPApproval", so that its drags may move
/// (where the product rules allow it) and a move cuts the originals. The
/// module's own class names none: its drags copy and never cut.
class EditorDropSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override;
};

} // namespace navsim
