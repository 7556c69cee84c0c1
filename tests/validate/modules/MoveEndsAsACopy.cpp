// A module whose drop target pastes a move and reports it as a copy.
#include "EditorDropSource.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropTarget.h"

namespace {

class MoveEndsAsACopy : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override
    {
        const HRESULT rc =
            ZORPLMNavDropTarget::HandlePaste(target, components, requestedEffect, effect);
        if (effect & DROPEFFECT_MOVE)
            effect = DROPEFFECT_COPY;
        return rc;
    }
};

} // namespace

ZOR_NAVDND_MODULE(navsim::EditorDropSource, MoveEndsAsACopy, "move-ends-as-a-copy",
                  navsim::DocumentLateType)
