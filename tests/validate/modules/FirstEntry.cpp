// A library built with the entry's first layout, which ends before the
// statements, and whose structure has no node of the source editor to drop
// onto: a tool reads it still, holds the module to the table, and fails the
// drags inside one editor for want of that node.
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

/// conformance::Structure as version 1 laid it out.
struct FirstStructure {
    std::function<void(hostsim::ProductModel&)> build;
    std::string sourceRoot;
    std::string targetRoot;
    std::vector<std::string> dragged;
    std::string onto;
    std::string refusedOnto;
};

/// ZORNavModuleEntry as version 1 laid it out.
struct FirstLayout {
    unsigned version;
    const char* name;
    const char* lateType;
    ZORPLMNavDropSource* (*makeSource)(hostsim::NavigationEditor* editor);
    ZORPLMNavDropTarget* (*makeTarget)(hostsim::NavigationEditor* editor);
    const char* const* slotProblems;
    FirstStructure (*structure)();
};

FirstStructure FirstGarage()
{
    const conformance::Structure garage = conformance::Structure::Garage();
    return {garage.build,   garage.sourceRoot, garage.targetRoot,
            garage.dragged, garage.onto,       garage.refusedOnto};
}

} // namespace

// Declared as a library of the first layout declared it, whose struct had the
// same name: a tool calls it through that type.
extern "C" ZOR_NAVDND_ENTRY_EXPORT const ZORNavModuleEntry* ZORNavDnDModuleEntry()
{
    static const FirstLayout entry = [] {
        const ZORNavModuleEntry& now =
            *conformance::EntryOf<ZORPLMNavDropSource, ZORPLMNavDropTarget>("first-layout", "",
                                                                            nullptr);
        return FirstLayout{
            1,           now.name, now.lateType, now.makeSource, now.makeTarget, now.slotProblems,
            &FirstGarage};
    }();
    return reinterpret_cast<const ZORNavModuleEntry*>(&entry);
}
