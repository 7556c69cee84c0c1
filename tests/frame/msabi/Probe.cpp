// Makes a compiler lay out the module's three classes and their virtual
// tables: compiled for the Microsoft target to dump them, and by the Windows
// build's cross compiler to give their sizes. Never linked.
#include "PLMENavCCPApproval.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

// A virtual call of an operation each class declares makes the compiler lay
// out that class's table.
void LayOutTables(ZORPLMNavDropSource& source, ZORPLMNavDropTarget& target,
                  PLMENavCCPApproval& approval, ZORListPtrZORIPLMNavOccurrence& occurrences)
{
    source.StartDrag();
    target.DragLeave(nullptr);
    approval.DoCut(occurrences);
}

extern const unsigned long long zorClassSizes[] = {
    sizeof(ZORPLMNavDropSource),
    sizeof(ZORPLMNavDropTarget),
    sizeof(PLMENavCCPApproval),
};
