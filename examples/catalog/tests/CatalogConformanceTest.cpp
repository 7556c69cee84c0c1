// The catalog's drag source and drop target through the navigation package's
// conformance kit: the standard suite of promises, in every scenario of the
// frame's table, with the report at the end of the run. The catalog's drop
// target protects the node the kit's structure refuses drops onto.
#include <ZORHostSim/NavigationEditor.h>

#include "ConformanceSuite.h"
#include "PLMECatalogCCPApproval.h"
#include "ZORPLMCatalogDropSource.h"
#include "ZORPLMCatalogDropTarget.h"

namespace {

conformance::ConformanceModule Catalog()
{
    conformance::ConformanceModule module =
        conformance::Describe<ZORPLMCatalogDropSource, ZORPLMCatalogDropTarget>("catalog",
                                                                                CatalogLateType);
    const std::string protectedNode = module.structure.refusedOnto;
    module.makeTarget = [protectedNode](hostsim::NavigationEditor& editor) {
        auto* target = new ZORPLMCatalogDropTarget(&editor);
        if (const hostsim::NavigationEditor::Row* row = editor.Find(protectedNode))
            target->Protect(row->occurrence);
        return target;
    };
    return module;
}

ZOR_CONFORMANCE_SUITE(Catalog, Catalog());

} // namespace
