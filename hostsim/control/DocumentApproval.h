// Controls of the host's document-level approval (late type
// "PLMDocumentCCPApproval") and what it was asked. Its approvals and pastes
// are fallible operations (Op::Approval, Op::Paste).
#pragma once

#include <optional>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORBaseUnknown;

namespace hostsim::control {

struct DocumentApprovalScript {
    /// No document-level approval: its late type answers no interaction.
    bool absent = false;
    /// Result of GetApprovedDropEffects; the approved effect is written on success.
    HRESULT dropResult = S_OK;
    /// The approved effect written; when unset, what was requested is granted.
    std::optional<unsigned long> approvedEffect;
    /// Result of DoPaste; the effect is written on success.
    HRESULT pasteResult = S_OK;
    /// The effect the paste reports; when unset, the approved effect.
    std::optional<unsigned long> pasteEffect;

    // What it was asked, in order, while journaling was on.
    std::vector<unsigned long> requested;
    std::vector<unsigned long> approvedOnEntry;
    std::vector<unsigned long> approvedAtPaste;
    std::vector<unsigned long> effectAtPaste;
    std::vector<const void*> targetHandles;  ///< addresses of the target handles received
    std::vector<const void*> componentLists; ///< addresses of the component lists received
    std::vector<const unsigned long*> requestedAddresses;
    std::vector<const unsigned long*> approvedAddresses;
    std::vector<const unsigned long*> effectAddresses;
    std::vector<ZORBaseUnknown*> targets;
    std::vector<int> componentCounts;
    int pastes = 0; ///< pastes that succeeded
};

/// The script every document-level approval answers from; Reset restores it.
ZOR_HOST_API DocumentApprovalScript& DocumentApproval();

} // namespace hostsim::control
