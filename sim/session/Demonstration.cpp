/*
 * Checks a fixed bicycle and garage against the session's limits, then builds them through the
 * session's ordinary operations. BuildDemonstration hands the model, the open editors' names and
 * the shown node count to CheckDemonstration, which works out the needed room from the structure
 * table without making anything. After that the children are added in table order, the catalogue
 * is made read-only and the two editors are opened. A failure at any step is returned at once, and
 * the steps after it are not run.
 */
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
    // Points into `structure`, so no child list is copied; a name missing here is a leaf.
    std::unordered_map<std::string, const std::vector<ChildSpec>*> childrenOf;
    // A set, because a wheel is both a parent and a child but is one component: the built-in table
    // has 14 names and 44 child instances.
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
    instances += static_cast<long long>(model.InstanceCount());
    if (instances > limits.instances)
        return Beyond(limits.instances, "instances", "bicycle");
    // The two are "left" and "right".
    if (static_cast<long long>(editors.size()) + 2 > limits.editors)
        return Beyond(limits.editors, "editors", "left");
    // The nodes under a component of the structure, and its levels below.
    struct Extent {
        long long nodes;
        int height;
    };
    // Needs a structure in which no component lies under itself, or the recursion would not end.
    // In the built-in table a wheel is 1 + 1 + 1 + 32 = 35 nodes, the bicycle 1 + 1 + 35 + 35 + 1
    // = 73 and the garage 1 + 3 + 3 = 7; both roots have height 2.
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
        // Adds up over both roots, so the garage is checked on top of the bicycle: 80 nodes more
        // than before.
        shown += extent.nodes;
        if (shown > limits.shownNodes)
            return Beyond(limits.shownNodes, "nodes", root, "the editors would show ");
        if (extent.height > limits.depth)
            return Beyond(limits.depth, "levels below a root", root);
    }
    return std::nullopt;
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
    // Comes after the components are made, since OpenEditor refuses a root the model does not
    // know.
    for (const auto& [editor, root] : DemonstrationEditors())
        if (Failure problem = OpenEditor(editor, root))
            return problem;
    return std::nullopt;
}

} // namespace navsim
