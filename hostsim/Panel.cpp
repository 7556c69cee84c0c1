/*
 * Clears process-wide state at two levels: ForgetRecords drops recorded activity, while Reset also
 * covers the clipboards, the windows, the approval script and the journal.
 */
#include "control/Panel.h"
#include "control/DocumentApproval.h"
#include "control/Journal.h"
#include "internal/Clipboards.h"
#include "internal/FaultPlan.h"
#include "internal/Interactions.h"
#include "internal/LiveRegistry.h"
#include "internal/Traces.h"
#include "internal/Windows.h"

namespace hostsim::control {

void ForgetRecords()
{
    internal::FaultPlan::Instance().performed.clear();
    internal::Interactions::Instance().calls.clear();
    internal::LiveRegistry::Instance().ForgetRecords();
    internal::ForgetApprovalRecords();
}

void Reset()
{
    internal::Clipboards::Instance().Reset();
    internal::Interactions::Instance().Reset();
    // Assigning a default-built script replaces the current one as a whole.
    DocumentApproval() = DocumentApprovalScript();
    internal::Windows::Instance().Reset();
    internal::FaultPlan::Instance().Reset();
    internal::LiveRegistry::Instance().Reset();
    // Journaling comes back on even if it was switched off before.
    SetJournaling(true);
    ClearJournal();
    internal::Traces::Instance().Reset();
}

} // namespace hostsim::control
