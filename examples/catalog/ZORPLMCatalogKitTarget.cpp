/*
 * Creates a catalog drop target and protects one node's occurrence before the caller gets it.
 */
#include "ZORPLMCatalogKitTarget.h"

#include <ZORHostSim/NavigationEditor.h>

#include "ConformanceModule.h"
#include "ZORPLMCatalogDropTarget.h"

ZORPLMNavDropTarget* MakeCatalogKitTarget(hostsim::NavigationEditor* editor)
{
    static const std::string protectedNode = conformance::Structure::Garage().refusedOnto;
    auto* target = new ZORPLMCatalogDropTarget(conformance::FrameEditorOf(*editor));
    // An editor without that node still gets a target, one that protects nothing.
    if (const hostsim::NavigationEditor::Row* row = editor->Find(protectedNode))
        target->Protect(row->occurrence);
    return target;
}
