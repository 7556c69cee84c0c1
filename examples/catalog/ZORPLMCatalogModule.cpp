// Every module-level object of the catalog module, in one translation unit so
// that they are constructed in this order: the trace channel, then the
// approval extension's registration in the host's interface dictionary.
#include "PLMECatalogCCPApproval.h"
#include "ZORPLMCatalogTrace.h"

static char CatalogTraceTag[] = "PLMCatalogDragDrop";

ZORTrace ZORPLMCatalogTrace("PLMCatalogDragDrop", CatalogTraceTag, 0, "STDERR", 1024);

// What the entry registered is the host's to keep: nothing to destroy.
static const ZORFillDictionary CatalogDictionaryEntry = PLMECatalogCCPApprovalDictionaryEntry();
