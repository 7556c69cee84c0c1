// Controls of the host's document-level approval (late type
// "PLMDocumentCCPApproval") and what it was asked.
//
// Who answers: the product rules of hostsim::ProductModel answer for the
// nodes of a product model, the script below for everything else.
// - GetApprovedDropEffects and DoPaste: the product rules when the target
//   occurrence's related object is a component of a ProductModel; then the
//   dropped components must belong to the same model. Otherwise the script
//   (dropResult, approvedEffect, pasteResult, pasteEffect).
// - GetApprovedDragEffects and DoCut: the product rules when any dragged
//   occurrence is a node of a ProductModel (its related object is a component
//   of one). Otherwise the drag effects are left as they came and the cut
//   succeeds.
// - `absent` applies to both: no approval object at all.
// Every call is recorded below, whoever answers. Drop approvals
// (Op::Approval), pastes (Op::Paste) and cuts (Op::Cut) are fallible on both
// sides, and so are the product rules' drag approvals; a product paste or cut
// that fails changes nothing and reports no effect.
#pragma once

#include <optional>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORBaseUnknown;

namespace hostsim::control {

/// How the stand-in's document-level approval answers, and what it was asked.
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

    /// @name What it was asked, in order, while journaling was on, since the
    /// last Reset or ForgetRecords
    ///@{
    std::vector<unsigned long> requested;       ///< the requested effects
    std::vector<unsigned long> approvedOnEntry; ///< the approved effects as they came in
    std::vector<unsigned long> approvedAtPaste; ///< the approved effects DoPaste received
    std::vector<unsigned long> effectAtPaste;   ///< the effects DoPaste received
    std::vector<const void*> targetHandles;     ///< addresses of the target handles received
    std::vector<const void*> componentLists;    ///< addresses of the component lists received
    std::vector<const unsigned long*> requestedAddresses; ///< where the requested effects were
    std::vector<const unsigned long*> approvedAddresses;  ///< where the approved effects were
    std::vector<const unsigned long*> effectAddresses;    ///< where the effects were
    std::vector<ZORBaseUnknown*> targets;                 ///< the target occurrences, borrowed
    std::vector<int> componentCounts;                     ///< the components of each call
    int pastes = 0;                                       ///< pastes that succeeded
    ///@}
    /// @name What each call answered, per operation, in order, while journaling
    /// was on, since the last Reset or ForgetRecords
    ///@{
    std::vector<HRESULT> dragAnswers;  ///< GetApprovedDragEffects
    std::vector<HRESULT> cutAnswers;   ///< DoCut
    std::vector<HRESULT> dropAnswers;  ///< GetApprovedDropEffects
    std::vector<HRESULT> pasteAnswers; ///< DoPaste
    ///@}
};

/// The script every document-level approval answers from; Reset restores it.
ZOR_HOST_API DocumentApprovalScript& DocumentApproval();

} // namespace hostsim::control
