#include "Demonstration.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

#include "Component.h"
#include "LimitChecks.h"
#include "ProductModel.h"

namespace navsim {

const Structure& DemonstrationStructure()
{
    static const Structure structure = {
        {"wheel", {{"rim", "", 1}, {"tyre", "", 1}, {"spoke", "", 32}}},
        {"bicycle",
         {{"frame", "", 1},
          {"wheel", "front-wheel", 1},
          {"wheel", "rear-wheel", 1},
          {"saddle", "", 1}}},
        {"shelf", {{"bell", "", 1}, {"lamp", "", 1}}},
        {"catalogue", {{"brake", "", 1}, {"pump", "", 1}}},
        {"garage", {{"shelf", "", 1}, {"catalogue", "", 1}}},
    };
    return structure;
}

const std::vector<std::pair<std::string, std::string>>& DemonstrationEditors()
{
    static const std::vector<std::pair<std::string, std::string>> editors = {{"left", "bicycle"},
                                                                             {"right", "garage"}};
    return editors;
}

Failure CheckDemonstration(const Structure& structure, const hostsim::ProductModel& model,
                           const std::vector<std::string>& editors, long long shown,
                           const Limits& limits)
{
    std::unordered_map<std::string, const std::vector<ChildSpec>*> childrenOf;
    std::set<std::string> names;
    long long instances = 0;
    for (const auto& [component, children] : structure) {
        childrenOf[component] = &children;
        names.insert(component);
        for (const ChildSpec& child : children) {
            names.insert(child.component);
            instances += child.count;
        }
    }
    for (const std::string& name : names)
        if (model.Find(name))
            return SessionError{"the demonstration needs a session without its components", name};
    for (const char* name : {"left", "right"})
        if (std::find(editors.begin(), editors.end(), name) != editors.end())
            return SessionError{"the demonstration needs a session without its editors", name};

    if (static_cast<long long>(model.Components().size()) + static_cast<long long>(names.size()) >
        limits.components)
        return Beyond(limits.components, "components", "bicycle");
    for (const auto& entry : model.Components())
        instances += static_cast<long long>(entry.second->Instances().size());
    if (instances > limits.instances)
        return Beyond(limits.instances, "instances", "bicycle");
    if (static_cast<long long>(editors.size()) + 2 > limits.editors)
        return Beyond(limits.editors, "editors", "left");
    // The nodes under a component of the structure, and its levels below.
    std::function<Extent(const std::string&)> measure = [&](const std::string& name) {
        Extent extent{1, 0};
        auto found = childrenOf.find(name);
        if (found != childrenOf.end())
            for (const ChildSpec& child : *found->second) {
                Extent below = measure(child.component);
                extent.nodes += child.count * below.nodes;
                extent.height = std::max(extent.height, below.height + 1);
            }
        return extent;
    };
    for (const char* root : {"bicycle", "garage"}) {
        Extent extent = measure(root);
        shown += extent.nodes;
        if (shown > limits.shownNodes)
            return Beyond(limits.shownNodes, "nodes", root, "the editors would show ");
        if (extent.height > limits.depth)
            return Beyond(limits.depth, "levels below a root", root);
    }
    return std::nullopt;
}

const char* DemonstrationScript()
{
    return R"(# The demonstration: a bicycle in the editor "left", a garage in "right".
demonstration
echo == The two navigation editors
show

echo
echo == 1. A copy: with Control held, the bell goes onto the frame; the shelf keeps its own.
drag right garage/shelf/bell onto left bicycle/frame control
expect outcome copied
expect children left bicycle/frame bell
expect children right garage/shelf bell lamp

echo
echo == 2. A move: without a key, the lamp leaves the shelf for the frame.
drag right garage/shelf/lamp onto left bicycle/frame
expect outcome moved
expect children left bicycle/frame bell lamp
expect children right garage/shelf bell

echo
echo == 3. Refused: the front wheel onto its own rim; the wheel would contain itself.
drag left bicycle/front-wheel onto left bicycle/front-wheel/rim
expect outcome refused
expect children left bicycle/front-wheel/rim

echo
echo == 4. Refused: the saddle onto the catalogue, which is read-only.
drag left bicycle/saddle onto right garage/catalogue
expect outcome refused
expect children right garage/catalogue brake pump

echo
echo == 5. Cancelled: the rear wheel is dragged over the shelf, then Escape.
drag left bicycle/rear-wheel cancel right garage/shelf
expect outcome cancelled
expect tree left bicycle/rear-wheel rear-wheel(rim tyre spoke-1 spoke-2 spoke-3 spoke-4 spoke-5 spoke-6 spoke-7 spoke-8 spoke-9 spoke-10 spoke-11 spoke-12 spoke-13 spoke-14 spoke-15 spoke-16 spoke-17 spoke-18 spoke-19 spoke-20 spoke-21 spoke-22 spoke-23 spoke-24 spoke-25 spoke-26 spoke-27 spoke-28 spoke-29 spoke-30 spoke-31 spoke-32)

echo
echo == 6. Out of a read-only component a drag can only copy: the pump stays in the catalogue.
drag right garage/catalogue/pump onto left bicycle/frame
expect outcome copied
expect children left bicycle/frame bell lamp pump
expect children right garage/catalogue brake pump
)";
}

Failure Session::BuildDemonstration()
{
    const Structure& structure = DemonstrationStructure();
    if (Failure problem =
            CheckDemonstration(structure, _model, EditorNames(), ShownNodes(), _options.limits))
        return problem;
    for (const auto& [component, children] : structure)
        if (Failure problem = AddChildren(component, children))
            return problem;
    if (Failure problem = SetReadOnly({"catalogue"}, true))
        return problem;
    for (const auto& [editor, root] : DemonstrationEditors())
        if (Failure problem = OpenEditor(editor, root))
            return problem;
    return std::nullopt;
}

} // namespace navsim
