// The host's document-level approval: the drag interaction it serves for the
// late type "PLMDocumentCCPApproval", registered when the host loads.
#include "control/DocumentApproval.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "ToCreateBOA.h"
#include "ZORFillDictionary.h"
#include "ZORIPLMComponent.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "internal/State.h"

namespace hostsim {

namespace {

// One script for every approval object. The control panel gets a reference to it, so a change
// there counts from the next call on.
control::DocumentApprovalScript script;

ZORMetaClass* DocumentApprovalMeta()
{
    // With no identifier given, FindOrCreateMeta numbers the class itself. Later calls find the
    // description by its name.
    return internal::FindOrCreateMeta("PLMEDocumentCCPApproval", Extension,
                                      internal::InteractionMeta(), "PLMDocumentCCPApproval",
                                      "ZORHost", 0, nullptr);
}

class DocumentApproval : public PLMIEditorCCPDragInteraction {
public:
    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence&, unsigned long& effects) override
    {
        // `effects` is journaled and left as the caller set it, so S_OK approves whatever came in.
        control::RecordCall("PLMDocumentCCPApproval::GetApprovedDragEffects", effects);
        return S_OK;
    }

    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override
    {
        // The occurrences are only counted for the journal; nothing is taken out of the product
        // here.
        control::RecordCall("PLMDocumentCCPApproval::DoCut", occurrences.Size());
        return control::ShouldFail(control::Op::Cut) ? E_FAIL
                                                     : control::SuccessCode(control::Op::Cut);
    }

    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override
    {
        control::RecordCall("PLMDocumentCCPApproval::GetApprovedDropEffects", components.Size(),
                            requested, approved);
        // Everything is noted before the outcome is chosen, so a refused request leaves its record
        // too, and `approved` is noted with the value the caller passed in.
        Note(target, components);
        script.requested.push_back(requested);
        script.approvedOnEntry.push_back(approved);
        // These addresses outlive the call while the caller's variables may not, so they serve to
        // compare identity, not to read through.
        script.requestedAddresses.push_back(&requested);
        script.approvedAddresses.push_back(&approved);
        if (control::ShouldFail(control::Op::Approval)) {
            approved = requested; // a refusal may still write what it would have granted
            return E_FAIL;
        }
        // With `requested` 3 and no scripted effect, `approved` becomes 3; with a scripted effect
        // of 1 it becomes 1. A scripted failure leaves `approved` untouched, unlike the injected
        // one above.
        if (SUCCEEDED(script.dropResult))
            approved = script.approvedEffect.value_or(requested);
        return script.dropResult;
    }

    HRESULT DoPaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override
    {
        control::RecordCall("PLMDocumentCCPApproval::DoPaste", components.Size(), approved, effect);
        Note(target, components);
        script.approvedAtPaste.push_back(approved);
        script.effectAtPaste.push_back(effect);
        script.approvedAddresses.push_back(&approved);
        script.effectAddresses.push_back(&effect);
        if (control::ShouldFail(control::Op::Paste)) {
            effect = approved; // a paste that fails half-way still reports what it did
            return E_FAIL;
        }
        // A scripted failure leaves `effect` as it came in. `pastes` counts only the calls that
        // get past both failure checks.
        if (FAILED(script.pasteResult))
            return script.pasteResult;
        effect = script.pasteEffect.value_or(approved);
        ++script.pastes;
        return script.pasteResult;
    }

    ZORMetaClass* GetMetaObject() const override { return DocumentApprovalMeta(); }

    static ZORBaseUnknown* Create() { return new DocumentApproval; }

private:
    // Drop requests and pastes share these four lists, which grow together: one index describes
    // the same call in each. `requestedAddresses` grows with drop requests only, so its indexes no
    // longer match these after a paste.
    static void Note(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components)
    {
        script.targetHandles.push_back(&target);
        script.componentLists.push_back(&components);
        script.targets.push_back(static_cast<ZORIPLMNavOccurrence*>(target));
        script.componentCounts.push_back(components.Size());
    }
};

IUnknown* CreateDocumentApproval(ZORBaseUnknown* object, ZORBaseUnknown* second)
{
    // Read at each creation, so the script can withdraw the approval without touching the
    // registration.
    if (script.absent)
        return nullptr;
    return ToCreateBOA(object, second, DocumentApprovalMeta(), IID_PLMIEditorCCPDragInteraction,
                       &DocumentApproval::Create);
}

// Constructed during static initialization, which is what registers the creation function.
// `script` is defined above it in this file and is therefore constructed first.
const ZORFillDictionary registration(DocumentApprovalMeta(), internal::InteractionMeta(),
                                     reinterpret_cast<void*>(&CreateDocumentApproval), nullptr, 1);

} // namespace

control::DocumentApprovalScript& control::DocumentApproval()
{
    return script;
}

} // namespace hostsim
