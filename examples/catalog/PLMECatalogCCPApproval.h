// The catalog's drag approval: the drag interaction the catalog module serves
// for the late type "PLMCatalogCCPApproval".
#pragma once

#include "PLMIEditorCCPDragInteraction.h"
#include "ZORFillDictionary.h"
#include "ZORPLMCatalogDragDropExport.h"

/// The late type the catalog's drag source names for its approval object.
inline constexpr const char CatalogLateType[] = "PLMCatalogCCPApproval";

/// Approves copy and move of any catalog part and cuts the originals after a
/// move. It approves drags only: drops onto an editor are the business of that
/// editor's drop target and its approval object, so drop approval and paste
/// are refused.
///
/// The host runtime creates it, through the creation function below, when an
/// object of the late type "PLMCatalogCCPApproval" is asked for
/// PLMIEditorCCPDragInteraction; it lives while a reference holds it.
class PLMECatalogCCPApproval : public PLMIEditorCCPDragInteraction {
public:
    /// Sets `effects` to COPY|MOVE and succeeds.
    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                   unsigned long& effects) override;
    /// Cuts the dragged occurrences (here: one trace line with their number)
    /// and succeeds; takes no reference to them.
    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override;
    /// E_NOTIMPL, touching nothing.
    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override;
    /// E_NOTIMPL, touching nothing.
    HRESULT DoPaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override;

    ZORMetaClass* GetMetaObject() const override;
    /// The extension's meta-class, retrieved from the runtime at the first call.
    static ZORMetaClass* MetaObject();
    /// The creation callback given to ToCreateBOA: one new extension, or null
    /// when the allocation fails.
    static ZORBaseUnknown* CreateExtension();
};

/// The module's interface-dictionary entry for the extension: registers the
/// creation function for PLMIEditorCCPDragInteraction. Run once, at load.
ZORFillDictionary PLMECatalogCCPApprovalDictionaryEntry();

/// The extension's creation function, exported under this undecorated name.
extern "C" ZOR_CATALOG_API IUnknown*
CreateBOAPLMIEditorCCPDragInteractionPLMECatalogCCPApproval(ZORBaseUnknown* first,
                                                            ZORBaseUnknown* second);
