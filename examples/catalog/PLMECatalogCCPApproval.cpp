/*
 * Answers the drag-side questions with fixed results and refuses the drop side with E_NOTIMPL. The
 * dictionary entry ties the interface to the exported creation function, which hands ToCreateBOA
 * the meta-class and CreateExtension as the factory. Both share the one meta-class that MetaObject
 * keeps, and no method stores anything about a drag.
 */
#include "PLMECatalogCCPApproval.h"

#include "ToCreateBOA.h"
#include "ZORMetaClass.h"
#include "ZORPLMCatalogTrace.h"

HRESULT PLMECatalogCCPApproval::GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence&,
                                                       unsigned long& effects)
{
    // Overwrites whatever the caller passed: 1 | 2 gives 3, so copy and move both stay open for
    // every selection, even an empty one.
    effects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    return S_OK;
}

HRESULT PLMECatalogCCPApproval::DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences)
{
    // A real catalog would withdraw the parts here.
    ZORPLMCatalogTrace.TraPutXLN("PLMECatalogCCPApproval::DoCut - occurrences =",
                                 occurrences.Size());
    return S_OK;
}

HRESULT PLMECatalogCCPApproval::GetApprovedDropEffects(ZORIPLMNavOccurrence_var&,
                                                       ZORListPtrZORIPLMComponent&, unsigned long&,
                                                       unsigned long&)
{
    return E_NOTIMPL;
}

HRESULT PLMECatalogCCPApproval::DoPaste(ZORIPLMNavOccurrence_var&, ZORListPtrZORIPLMComponent&,
                                        unsigned long&, unsigned long&)
{
    return E_NOTIMPL;
}

ZORMetaClass* PLMECatalogCCPApproval::GetMetaObject() const
{
    return MetaObject();
}

ZORMetaClass* PLMECatalogCCPApproval::MetaObject()
{
    // A function-local static is initialised at the first call, so the dictionary entry can use it
    // while module-level objects are still being constructed; later calls return the same pointer.
    static ZORMetaClass* const meta = fct_RetrieveMetaObject(
        "PLMECatalogCCPApproval", Extension, PLMIEditorCCPDragInteraction::MetaObject(),
        CatalogLateType, "ZORPLMCatalog", static_cast<long>(sizeof(PLMECatalogCCPApproval)));
    return meta;
}

ZORBaseUnknown* PLMECatalogCCPApproval::CreateExtension()
{
    return new PLMECatalogCCPApproval;
}

ZORFillDictionary PLMECatalogCCPApprovalDictionaryEntry()
{
    return ZORFillDictionary(
        PLMECatalogCCPApproval::MetaObject(), PLMIEditorCCPDragInteraction::MetaObject(),
        reinterpret_cast<void*>(&CreateBOAPLMIEditorCCPDragInteractionPLMECatalogCCPApproval),
        nullptr, 1);
}

extern "C" IUnknown*
CreateBOAPLMIEditorCCPDragInteractionPLMECatalogCCPApproval(ZORBaseUnknown* first,
                                                            ZORBaseUnknown* second)
{
    return ToCreateBOA(first, second, PLMECatalogCCPApproval::MetaObject(),
                       IID_PLMIEditorCCPDragInteraction, &PLMECatalogCCPApproval::CreateExtension);
}
