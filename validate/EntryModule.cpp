#include "EntryModule.h"

#include <functional>
#include <string>
#include <vector>

#include "ModuleLibrary.h"
#include "ZORNavModuleEntry.h"

namespace validate {

namespace {

/// conformance::Structure as version 1 laid it out, before the node of the
/// source editor for the drags inside it: what the structure function of a
/// version-1 entry returns.
struct FirstStructure {
    std::function<void(hostsim::ProductModel&)> build;
    std::string sourceRoot;
    std::string targetRoot;
    std::vector<std::string> dragged;
    std::string onto;
    std::string refusedOnto;
};

// A version-1 library's function returns the structure under the name it had
// then, laid out as FirstStructure is: called through FirstStructure's type on
// purpose, which clang's check of function types would take for a mistake.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
conformance::Structure
StructureOf(const ZORNavModuleEntry& entry)
{
    if (!entry.structure)
        return conformance::Structure::Garage();
    if (entry.version >= 2)
        return entry.structure();
    // Through a function type of no arguments, which a cast may always pass.
    using First = FirstStructure (*)();
    const FirstStructure first =
        reinterpret_cast<First>(reinterpret_cast<void (*)()>(entry.structure))();
    conformance::Structure structure;
    structure.build = first.build;
    structure.sourceRoot = first.sourceRoot;
    structure.targetRoot = first.targetRoot;
    structure.dragged = first.dragged;
    structure.onto = first.onto;
    structure.refusedOnto = first.refusedOnto;
    return structure;
}

conformance::ConformanceModule ModuleOf(const ZORNavModuleEntry& entry)
{
    conformance::ConformanceModule module;
    module.name = entry.name;
    module.approvalLateType = entry.lateType ? entry.lateType : "";
    auto makeSource = entry.makeSource;
    auto makeTarget = entry.makeTarget;
    module.makeSource = [makeSource](hostsim::NavigationEditor& editor) {
        return makeSource(&editor);
    };
    module.makeTarget = [makeTarget](hostsim::NavigationEditor& editor) {
        return makeTarget(&editor);
    };
    for (const char* const* problem = entry.slotProblems; problem && *problem; ++problem)
        module.slotProblems.emplace_back(*problem);
    module.structure = StructureOf(entry);
    // Version 1 ends before the statements.
    const unsigned count = entry.version >= 2 && entry.expectations ? entry.expectationCount : 0;
    for (unsigned i = 0; i < count; ++i) {
        const ZORNavScenarioExpectation& statement = entry.expectations[i];
        module.expectations[statement.scenario ? statement.scenario : ""] = statement.expected;
    }
    return module;
}

} // namespace

bool LoadModule(const std::string& path, conformance::ConformanceModule& module, std::string& error)
{
    const ZORNavModuleEntry* entry = loader::LoadModule(path, "navdnd-validate", error);
    if (!entry)
        return false;
    module = ModuleOf(*entry);
    return true;
}

} // namespace validate
