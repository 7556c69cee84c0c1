/// @file
/// The navigation paste approval: the drag interaction the module serves for
/// the late type "PLMNavCCPApproval".
#pragma once

#include "PLMIEditorCCPDragInteraction.h"
#include "ZORFillDictionary.h"
#include "ZORNavDragDropExport.h"
#include "ZORPLMNavIdentity.h"

/// A thin adapter: drop approval and paste go unchanged to the host's
/// document-level approval ("PLMDocumentCCPApproval"), obtained at
/// construction; it approves no drag effect and refuses every cut.
///
/// The host runtime creates it, through the exported creation function, when
/// an object of the late type "PLMNavCCPApproval" is asked for the drag
/// interaction; it lives while a reference holds it and owns one reference to
/// its delegate.
class PLMENavCCPApproval : public PLMIEditorCCPDragInteraction {
    ZOR_DECLARE_IDENTITY

public:
    /// Creates an object of the late type "PLMDocumentCCPApproval" and keeps
    /// its drag interaction as the delegate, or none when that fails.
    PLMENavCCPApproval();
    /// Gives back the delegate.
    ~PLMENavCCPApproval() override;

    /// Sets `effects` to 0 and succeeds: no drag effect is approved.
    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                   unsigned long& effects) override;
    /// Refuses, touching nothing.
    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override;
    /// Forwarded to the delegate with the very references received; E_FAIL
    /// without a delegate.
    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override;
    /// Forwarded to the delegate like GetApprovedDropEffects.
    HRESULT DoPaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override;

    /// The creation callback given to ToCreateBOA: one new extension, or
    /// null when the allocation fails.
    static ZORBaseUnknown* CreateExtension();

private:
    PLMENavCCPApproval(const PLMENavCCPApproval&) = delete;
    PLMENavCCPApproval& operator=(const PLMENavCCPApproval&) = delete;

    PLMIEditorCCPDragInteraction* _delegate;
};

/// The module's interface-dictionary entry for the extension: retrieves its
/// meta-class, then registers the creation function for
/// PLMIEditorCCPDragInteraction. Run once, at load.
ZORFillDictionary PLMENavCCPApprovalDictionaryEntry();

/// The extension's creation function, exported under this undecorated name.
extern "C" ZOR_NAVDD_API IUnknown*
CreateBOAPLMIEditorCCPDragInteractionPLMENavCCPApproval(ZORBaseUnknown* first,
                                                        ZORBaseUnknown* second);
