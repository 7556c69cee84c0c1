/// @file
/// The editor drag-interaction interface: drag and drop approval, cut and paste.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORRawCollPV.h"

/// The interface identifier of PLMIEditorCCPDragInteraction.
extern "C" ZOR_HOST_API const IID IID_PLMIEditorCCPDragInteraction;

/// An approval object: what a drag may do, and the cut and the paste that
/// carry it out. Frame classes get one by asking an object of a late type for
/// this interface; the host serves it for "PLMDocumentCCPApproval", and a
/// module serves it for its own late types through an extension registered in
/// the interface dictionary. Every operation borrows its lists and handles.
class ZOR_HOST_API PLMIEditorCCPDragInteraction : public ZORBaseUnknown {
public:
    /// `effects` holds COPY on entry and the approved drag effects on success.
    virtual HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                           unsigned long& effects) = 0;
    /// Cuts the dragged occurrences after a move.
    virtual HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) = 0;
    /// On success `approved` holds the granted effect bits.
    virtual HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                           ZORListPtrZORIPLMComponent& components,
                                           unsigned long& requested, unsigned long& approved) = 0;
    /// Pastes; `effect` is 0 on entry and the resulting effect on success.
    virtual HRESULT DoPaste(ZORIPLMNavOccurrence_var& target,
                            ZORListPtrZORIPLMComponent& components, unsigned long& approved,
                            unsigned long& effect) = 0;

    ZORMetaClass* GetMetaObject() const override;
    /// The interface's meta-class, which extensions name as their parent and
    /// in their dictionary entry.
    static ZORMetaClass* MetaObject();
    /// IID_PLMIEditorCCPDragInteraction, for the typed handle.
    static const IID& InterfaceId() { return IID_PLMIEditorCCPDragInteraction; }
};

/// A handle to an approval object, holding a reference of its own.
typedef ZORInterface_var<PLMIEditorCCPDragInteraction> PLMIEditorCCPDragInteraction_var;
