// The plant module with a drop target that means to override HandlePaste but
// takes the requested effect by value: a new virtual in a slot of its own,
// which the frame never calls. The compilers that warn of it are told not to:
// the kit must find it in a module built without.
#include "PlantDescription.h"
#include "PlantDropSource.h"
#include "PlantDropTarget.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
class HidesHandlePaste : public PlantDropTarget {
public:
    using PlantDropTarget::PlantDropTarget;
    virtual HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target,
                                ZORListPtrZORIPLMComponent& components,
                                unsigned long requestedEffect, unsigned long& effect)
    {
        return PlantDropTarget::HandlePaste(target, components, requestedEffect, effect);
    }
};
#pragma GCC diagnostic pop

} // namespace

ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(PlantDropSource, HidesHandlePaste, "plant-hides-handle-paste",
                                    "PLMDocumentCCPApproval", PlantStructure, PlantExpectations)
