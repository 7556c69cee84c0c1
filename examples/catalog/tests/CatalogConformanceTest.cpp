// The catalog's drag source and drop target through the navigation package's
// conformance kit: the standard suite of promises, in every scenario of the
// frame's table, with the report at the end of the run. The catalog's drop
// target protects the node the kit's structure refuses drops onto, as in the
// catalog's module entry.
#include "ConformanceSuite.h"
#include "PLMECatalogCCPApproval.h"
#include "ZORPLMCatalogDropSource.h"
#include "ZORPLMCatalogDropTarget.h"
#include "ZORPLMCatalogKitTarget.h"

namespace {

conformance::ConformanceModule Catalog()
{
    conformance::ConformanceModule module =
        conformance::Describe<ZORPLMCatalogDropSource, ZORPLMCatalogDropTarget>("catalog",
                                                                                CatalogLateType);
    module.makeTarget = [](hostsim::NavigationEditor& editor) {
        return MakeCatalogKitTarget(&editor);
    };
    return module;
}

ZOR_CONFORMANCE_SUITE(Catalog, Catalog());

} // namespace
