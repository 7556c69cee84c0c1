/*
 * Answers the editor's drag interaction by passing drop approval and paste to a second object,
 * which is found by its late type name, while drag effects and cuts get fixed answers here. The
 * constructor looks for that delegate once and reports nothing if it fails, so a failed lookup
 * first shows as E_FAIL from the two forwarding methods. For the runtime, the dictionary entry
 * ties the meta-class and the interface to the exported creation function, which hands
 * CreateExtension on to ToCreateBOA.
 */
#include "PLMENavCCPApproval.h"

#include "ToCreateBOA.h"
#include "ZORObject.h"

ZOR_DEFINE_IDENTITY(PLMENavCCPApproval, Extension, PLMIEditorCCPDragInteraction,
                    "PLMNavCCPApproval")

PLMENavCCPApproval::PLMENavCCPApproval() : _delegate(nullptr)
{
    ZORObject* document = new ZORObject("PLMDocumentCCPApproval", nullptr);
    if (!document)
        return;
    document->QueryInterface(IID_PLMIEditorCCPDragInteraction,
                             reinterpret_cast<void**>(&_delegate));
    // Gives back only the reference that came with creation. The delegate has its own from the
    // query, and the destructor releases that one.
    document->Release();
}

PLMENavCCPApproval::~PLMENavCCPApproval()
{
    if (_delegate) {
        _delegate->Release();
        _delegate = nullptr;
    }
}

HRESULT PLMENavCCPApproval::GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence&,
                                                   unsigned long& effects)
{
    effects = 0;
    return S_OK;
}

HRESULT PLMENavCCPApproval::DoCut(ZORListPtrZORIPLMNavOccurrence&)
{
    return E_FAIL;
}

HRESULT PLMENavCCPApproval::GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                                   ZORListPtrZORIPLMComponent& components,
                                                   unsigned long& requested,
                                                   unsigned long& approved)
{
    // Fails before touching `approved`, so the caller's value stays as it was when there is no
    // delegate.
    if (!_delegate)
        return E_FAIL;
    return _delegate->GetApprovedDropEffects(target, components, requested, approved);
}

HRESULT PLMENavCCPApproval::DoPaste(ZORIPLMNavOccurrence_var& target,
                                    ZORListPtrZORIPLMComponent& components, unsigned long& approved,
                                    unsigned long& effect)
{
    if (!_delegate)
        return E_FAIL;
    return _delegate->DoPaste(target, components, approved, effect);
}

ZORBaseUnknown* PLMENavCCPApproval::CreateExtension()
{
    return new PLMENavCCPApproval;
}

ZORFillDictionary PLMENavCCPApprovalDictionaryEntry()
{
    ZORMetaClass* extension = PLMENavCCPApproval::MetaObject();
    ZORMetaClass* itf = PLMIEditorCCPDragInteraction::MetaObject();
    return ZORFillDictionary(
        extension, itf,
        reinterpret_cast<void*>(&CreateBOAPLMIEditorCCPDragInteractionPLMENavCCPApproval), nullptr,
        1);
}

extern "C" IUnknown* CreateBOAPLMIEditorCCPDragInteractionPLMENavCCPApproval(ZORBaseUnknown* first,
                                                                             ZORBaseUnknown* second)
{
    return ToCreateBOA(first, second, PLMENavCCPApproval::MetaObject(),
                       IID_PLMIEditorCCPDragInteraction, &PLMENavCCPApproval::CreateExtension);
}
