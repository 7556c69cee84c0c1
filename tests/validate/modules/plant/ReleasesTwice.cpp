// The plant module with a drop target that gives back, after each paste, a
// reference to the target occurrence that only the handle it was lent holds.
#include "PlantDescription.h"
#include "PlantDropSource.h"
#include "PlantDropTarget.h"

namespace {

class ReleasesTwice : public PlantDropTarget {
public:
    using PlantDropTarget::PlantDropTarget;
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override
    {
        const HRESULT rc =
            PlantDropTarget::HandlePaste(target, components, requestedEffect, effect);
        if (ZORIPLMNavOccurrence* occurrence = target)
            occurrence->Release();
        return rc;
    }
};

} // namespace

ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(PlantDropSource, ReleasesTwice, "plant-releases-twice",
                                    "PLMDocumentCCPApproval", PlantStructure, PlantExpectations)
