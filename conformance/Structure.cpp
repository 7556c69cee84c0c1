/*
 * Describes the default product the drags are played on and names the nodes they use in it. Garage
 * only stores the recipe: components come into being when `build` runs on a model. The paths are a
 * root's name followed by instance names, so they must change along with the names in `build`.
 */
#include "Component.h"
#include "ConformanceModule.h"
#include "NavigationEditor.h"
#include "ProductModel.h"

namespace conformance {

ZORFrmEditor* FrameEditorOf(hostsim::NavigationEditor& editor)
{
    return &editor;
}

Structure Structure::Garage()
{
    Structure structure;
    structure.build = [](hostsim::ProductModel& model) {
        using hostsim::Component;
        auto add = [&model](const char* name) { return model.AddComponent(name); };
        Component* bicycle = add("bicycle");
        Component* frame = add("frame");
        Component* wheel = add("wheel");
        Component* saddle = add("saddle");
        Component* garage = add("garage");
        Component* shelf = add("shelf");
        Component* catalogue = add("catalogue");
        model.AddInstance(bicycle, "frame", frame);
        model.AddInstance(bicycle, "front-wheel", wheel);
        // The same wheel component is placed twice, so its one tyre is reached by two paths,
        // through front-wheel and through rear-wheel.
        model.AddInstance(bicycle, "rear-wheel", wheel);
        model.AddInstance(bicycle, "saddle", saddle);
        model.AddInstance(wheel, "rim", add("rim"));
        model.AddInstance(wheel, "tyre", add("tyre"));
        model.AddInstance(garage, "shelf", shelf);
        model.AddInstance(garage, "catalogue", catalogue);
        model.AddInstance(shelf, "bell", add("bell"));
        model.AddInstance(catalogue, "pump", add("pump"));
        catalogue->SetReadOnly(true);
    };
    structure.sourceRoot = "bicycle";
    structure.targetRoot = "garage";
    // The order counts: a scenario without `several` drags the first path only, the saddle.
    structure.dragged = {"bicycle/saddle", "bicycle/front-wheel/tyre"};
    structure.onto = "garage/shelf";
    structure.refusedOnto = "garage/catalogue";
    structure.ontoInSource = "bicycle/frame";
    return structure;
}

} // namespace conformance
