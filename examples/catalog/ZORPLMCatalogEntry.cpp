// The catalog module as navdnd-validate and the other tools load it, from a
// library beside the module's: the module's own library links neither the
// conformance kit nor the stand-in's product application.
#include "PLMECatalogCCPApproval.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMCatalogDropSource.h"
#include "ZORPLMCatalogDropTarget.h"
#include "ZORPLMCatalogKitTarget.h"

ZOR_NAVDND_MODULE_WITH_TARGET(ZORPLMCatalogDropSource, ZORPLMCatalogDropTarget, "catalog",
                              CatalogLateType, nullptr, MakeCatalogKitTarget)
