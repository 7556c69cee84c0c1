// One fuzz input played on a clean stand-in host, quiet (no journal, no
// trace), and the reference balance checked after it.
#pragma once

#include "Invariant.h"
#include "PLMCCPDragServices.h"
#include "RecordingApproval.h"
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
    int baseline = hostsim::control::LiveCount();
    play();
    ApprovalCalls().clear();
    PLMCCPDragServices::ClearClipboard(1);
    Check(hostsim::control::ReferenceErrors().empty(), "a reference given back twice");
    hostsim::control::Reset();
    Check(hostsim::control::LiveCount() == baseline, "a reference not given back");
}
