// One fuzz input played on a clean stand-in host, quiet (no journal, no
// trace), and the reference balance checked after it.
#pragma once

#include <cstdint>

#include "PLMCCPDragServices.h"
#include "RecordingApproval.h"
#include "ReferenceCheck.h"
#include "control/Journal.h"
#include "control/Panel.h"
#include "control/Registry.h"

/// Calls `play` on a host just reset, then traps when a reference it made was
/// not given back or was given back twice.
template <class Play>
void PlayBalanced(Play play)
{
    hostsim::control::Reset();
    hostsim::control::SetTraceEcho(false);
    hostsim::control::SetJournaling(false);
    const std::uint64_t mark = hostsim::control::LiveMark();
    play();
    ApprovalCalls().clear();
    PLMCCPDragServices::ClearClipboard(1);
    CheckReferences(mark);
}
