#include "EntryModule.h"

#include "ModuleLibrary.h"
#include "ZORNavModuleEntry.h"

namespace validate {

namespace {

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
    if (entry.structure)
        module.structure = entry.structure();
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
