// An approval extension for tests, registered in the host's interface
// dictionary as a real module would register one: it implements
// PLMIEditorCCPDragInteraction for a late type of the test's choosing, and
// every instance answers as the shared script says and records what it was asked.
// Its approvals, pastes and cuts are fallible host operations of the stand-in.
#pragma once

#include <optional>
#include <vector>

#include "PLMIEditorCCPDragInteraction.h"

class ZORBaseUnknown;

struct ApprovalScript {
    HRESULT dragResult = S_OK;
    std::optional<unsigned long> dragEffects; ///< written on success when set
    HRESULT cutResult = S_OK;
    HRESULT dropResult = S_OK;
    std::optional<unsigned long> approvedEffect;  ///< written on success when set
    std::optional<unsigned long> requestedEffect; ///< written over the requested effect when set
    HRESULT pasteResult = S_OK;
    std::optional<unsigned long> pasteEffect; ///< written on success when set

    // What the approval objects were asked, in order.
    std::vector<unsigned long> dragEffectsOnEntry;
    std::vector<std::vector<ZORBaseUnknown*>> dragOccurrences;
    std::vector<std::vector<ZORBaseUnknown*>> cuts;
    std::vector<unsigned long> requested;
    std::vector<unsigned long> approvedOnEntry;
    std::vector<unsigned long> approvedAtPaste;
    std::vector<unsigned long> effectAtPaste;
    std::vector<ZORBaseUnknown*> targets;
    std::vector<std::vector<ZORBaseUnknown*>> components;
    std::vector<const unsigned long*> requestedAddresses;
    std::vector<const unsigned long*> effectAddresses;
    int pastes = 0; ///< pastes that succeeded
};

/// The script every TestApproval answers from; reset by ResetApprovalScript.
ApprovalScript& Script();
void ResetApprovalScript();

/// Registers the test approval for `lateType` (once per late type and process).
void RegisterTestApproval(const char* lateType);
