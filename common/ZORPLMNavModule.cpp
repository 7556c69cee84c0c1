// Every module-level object of the library, in one translation unit so that
// their order of construction is the order below, whatever the link order:
// the source trace channel, the target trace channel, then the approval
// extension's registration in the interface dictionary. Unloading destroys
// the channels in reverse order; the registration needs no destruction.
#include "PLMENavCCPApproval.h"
#include "ZORPLMNavTraces.h"

static char SourceTraceTag[] = "PLMDragAndDrop";
static char TargetTraceTag[] = "";

ZORTrace ZORPLMNavSourceTrace("PLMDragAndDrop", SourceTraceTag, 0, "STDERR", 1024);
ZORTrace ZORPLMNavTargetTrace("PLMDragAndDrop", TargetTraceTag, 0, "STDERR", 1024);

// The entry has nothing to destroy: what it registered is the host's to keep.
static const ZORFillDictionary ApprovalDictionaryEntry = PLMENavCCPApprovalDictionaryEntry();
