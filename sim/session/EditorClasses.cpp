/*
 * Fills in the factories that make an editor's drag source and drop target, either from the
 * classes built in here or from the entry of a loaded module. Both ways also set `namesApproval`,
 * which must agree with the source class chosen, because the session explains a missing cut by it.
 */
#include "EditorClasses.h"

#include "EditorDropSource.h"
#include "ModuleLibrary.h"
#include "NavigationEditor.h"
#include "ZORNavModuleEntry.h"

namespace navsim {

EditorClasses EditorClasses::Ours(bool plainSource)
{
    EditorClasses classes;
    classes.namesApproval = !plainSource;
    if (plainSource)
        classes.makeSource = [](hostsim::NavigationEditor& editor) -> ZORPLMNavDropSource* {
            return new ZORPLMNavDropSource(&editor);
        };
    else
        classes.makeSource = [](hostsim::NavigationEditor& editor) -> ZORPLMNavDropSource* {
            return new EditorDropSource(&editor);
        };
    classes.makeTarget = [](hostsim::NavigationEditor& editor) {
        return new ZORPLMNavDropTarget(&editor);
    };
    return classes;
}

bool EditorClasses::Load(const std::string& path, const std::string& tool, EditorClasses& classes,
                         std::string& error)
{
    // Nothing is written to `classes` before this succeeds, so a failed load leaves it as it was.
    const ZORNavModuleEntry* entry = loader::LoadModule(path, tool, error);
    if (!entry)
        return false;
    classes.module = entry->name;
    auto makeSource = entry->makeSource;
    auto makeTarget = entry->makeTarget;
    classes.makeSource = [makeSource](hostsim::NavigationEditor& editor) {
        return makeSource(&editor);
    };
    classes.makeTarget = [makeTarget](hostsim::NavigationEditor& editor) {
        return makeTarget(&editor);
    };
    // A null and an empty late type both mean no approval object.
    classes.namesApproval = entry->lateType && entry->lateType[0] != '\0';
    return true;
}

} // namespace navsim
