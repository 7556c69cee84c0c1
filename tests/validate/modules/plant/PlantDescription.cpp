#include "PlantDescription.h"

#include <ZORHostSim/Component.h>
#include <ZORHostSim/Occurrence.h>
#include <ZORHostSim/ProductModel.h>

#include "PlantDropTarget.h"

namespace {

/// The instance's name of a stand-in node, which the host itself never gives.
std::string StandInName(ZORIPLMNavOccurrence* occurrence)
{
    // The kind check must come before the static_cast, which verifies nothing itself; the empty
    // name returned otherwise never counts as frozen.
    if (!occurrence || !occurrence->IsAKindOf("hostsim::Occurrence"))
        return "";
    return static_cast<hostsim::Occurrence*>(occurrence)->Name();
}

/// Gives the module the stand-in's names when the library is loaded.
struct NamesNodes {
    NamesNodes() { PlantDropTarget::NameNodesWith(&StandInName); }
} const namesNodes;

} // namespace

conformance::Structure PlantStructure()
{
    conformance::Structure structure;
    structure.build = [](hostsim::ProductModel& model) {
        hostsim::Component* store = model.AddComponent("store");
        hostsim::Component* plant = model.AddComponent("plant");
        model.AddInstance(store, "rack", model.AddComponent("rack"));
        model.AddInstance(store, "pump", model.AddComponent("pump"));
        model.AddInstance(store, "valve", model.AddComponent("valve"));
        model.AddInstance(plant, "line-a", model.AddComponent("line"));
        // The instance name is what the rule reads, so this node is refused although its component
        // is called old-line.
        model.AddInstance(plant, "frozen-line", model.AddComponent("old-line"));
    };
    structure.sourceRoot = "store";
    structure.targetRoot = "plant";
    structure.dragged = {"store/pump", "store/valve"};
    structure.onto = "plant/line-a";
    structure.refusedOnto = "plant/frozen-line";
    structure.ontoInSource = "store/rack";
    return structure;
}

const ZORNavScenarioExpectation PlantExpectations[2] = {
    {"Move", conformance::Expectation::EndsAsACopy},
    {"SeveralNodes", conformance::Expectation::EndsAsACopy},
};
