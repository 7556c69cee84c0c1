// A module whose rule refuses "frozen-" nodes in the feedback only: the drop
// target answers 0 over them while the pointer moves, and pastes there
// anyway when a frame drops after that refusal.
#include <string>

#include "EditorDropSource.h"
#include "PathElement.h"
#include "ProductModel.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropTarget.h"

namespace {

bool Frozen(ZORPathElement* path)
{
    const auto* element = dynamic_cast<const hostsim::PathElement*>(path);
    const std::string node = element ? element->OccurrencePath() : "";
    return node.find("/frozen-") != std::string::npos;
}

class RefusesOnlyInFeedback : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowed, unsigned long& effect) override
    {
        ZORPLMNavDropTarget::DragOverRep(dialog, keyState, path, allowed, effect);
        if (Frozen(path))
            effect = 0;
    }
};

/// The garage, with a frozen shelf beside the shelf: the document accepts
/// both, the module's rule refuses the frozen one.
conformance::Structure FrozenGarage()
{
    conformance::Structure structure = conformance::Structure::Garage();
    const auto build = structure.build;
    structure.build = [build](hostsim::ProductModel& model) {
        build(model);
        model.AddInstance(model.Find("garage"), "frozen-shelf", model.AddComponent("frozen-shelf"));
    };
    structure.refusedOnto = "garage/frozen-shelf";
    return structure;
}

} // namespace

ZOR_NAVDND_MODULE_WITH_STRUCTURE(navsim::EditorDropSource, RefusesOnlyInFeedback,
                                 "refuses-only-in-feedback", navsim::DocumentLateType, FrozenGarage)
