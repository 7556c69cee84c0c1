// The plant module with a drop target that refuses frozen- nodes in the
// feedback only and forgets the paste: a frame that drops after a refused
// feedback pastes onto them.
#include "PlantDescription.h"
#include "PlantDropSource.h"
#include "PlantDropTarget.h"

namespace {

class RefusesOnlyInFeedback : public PlantDropTarget {
public:
    using PlantDropTarget::PlantDropTarget;
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override
    {
        return PasteByTheCopyRule(target, components, requestedEffect, effect);
    }
};

} // namespace

ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(PlantDropSource, RefusesOnlyInFeedback,
                                    "plant-refuses-only-in-feedback", "PLMDocumentCCPApproval",
                                    PlantStructure, PlantExpectations)
