// A drop target that keeps a reference to the first component it pastes and
// never gives it back: a broken module of the kit's and the validator's tests.
#pragma once

#include "ZORIPLMComponent.h"
#include "ZORPLMNavDropTarget.h"

/// Keeps a reference to the first component it pastes, and never gives it back.
class LeaksAComponent : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override
    {
        if (components.Size() > 0 && components[1])
            components[1]->AddRef();
        return ZORPLMNavDropTarget::HandlePaste(target, components, requestedEffect, effect);
    }
};
