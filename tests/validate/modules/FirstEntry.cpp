// A library built with the entry's first layout, which ends before the
// statements: a tool reads it still, and holds the module to the table.
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

/// ZORNavModuleEntry as version 1 laid it out.
struct FirstLayout {
    unsigned version;
    const char* name;
    const char* lateType;
    ZORPLMNavDropSource* (*makeSource)(hostsim::NavigationEditor* editor);
    ZORPLMNavDropTarget* (*makeTarget)(hostsim::NavigationEditor* editor);
    const char* const* slotProblems;
    conformance::Structure (*structure)();
};

} // namespace

extern "C" ZOR_NAVDND_ENTRY_EXPORT const FirstLayout* ZORNavDnDModuleEntry()
{
    static const FirstLayout entry = [] {
        const ZORNavModuleEntry& now =
            *conformance::EntryOf<ZORPLMNavDropSource, ZORPLMNavDropTarget>("first-layout", "",
                                                                            nullptr);
        return FirstLayout{1,
                           now.name,
                           now.lateType,
                           now.makeSource,
                           now.makeTarget,
                           now.slotProblems,
                           now.structure};
    }();
    return &entry;
}
