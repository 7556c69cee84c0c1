// The control panel's script of the document-level approval, and what it was
// asked. The approval itself belongs to the product application, which
// answers from it.
#include "control/DocumentApproval.h"
#include "internal/Interactions.h"

namespace hostsim {

control::DocumentApprovalScript& control::DocumentApproval()
{
    static DocumentApprovalScript* const script = new DocumentApprovalScript;
    return *script;
}

void internal::ForgetApprovalRecords()
{
    control::DocumentApprovalScript& asked = control::DocumentApproval();
    asked.requested.clear();
    asked.approvedOnEntry.clear();
    asked.approvedAtPaste.clear();
    asked.effectAtPaste.clear();
    asked.targetHandles.clear();
    asked.componentLists.clear();
    asked.requestedAddresses.clear();
    asked.approvedAddresses.clear();
    asked.effectAddresses.clear();
    asked.targets.clear();
    asked.componentCounts.clear();
    asked.dragAnswers.clear();
    asked.cutAnswers.clear();
    asked.dropAnswers.clear();
    asked.pasteAnswers.clear();
}

} // namespace hostsim
