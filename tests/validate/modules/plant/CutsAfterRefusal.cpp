// The plant module with a drag source that asks for the cut after every end
// of the drag, refused drops and copies included.
#include "PlantDescription.h"
#include "PlantDropSource.h"
#include "PlantDropTarget.h"

namespace {

class CutsAfterRefusal : public PlantDropSource {
public:
    using PlantDropSource::PlantDropSource;
    void UpdateAfterDrop(unsigned long effect) override
    {
        PlantDropSource::UpdateAfterDrop(effect | DROPEFFECT_MOVE);
    }
};

} // namespace

ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(CutsAfterRefusal, PlantDropTarget, "plant-cuts-after-refusal",
                                    "PLMDocumentCCPApproval", PlantStructure, PlantExpectations)
