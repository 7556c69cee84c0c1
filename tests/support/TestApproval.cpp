/*
 * Answers drag, cut, drop and paste approval calls from one script shared by every approval
 * object, and logs the arguments there. A call is first journalled and recorded with its values on
 * entry, then may fail through fault injection, and only then gives the scripted result and
 * effects. A test registers a late type, fills in the script, runs the drag and reads the records
 * back; resetting the script leaves the registrations in place.
 */
#include "TestApproval.h"

#include <set>
#include <string>

#include "ListItems.h"
#include "ToCreateBOA.h"
#include "ZORFillDictionary.h"
#include "ZORIPLMComponent.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Journal.h"

namespace {

ApprovalScript script;

class TestApproval : public PLMIEditorCCPDragInteraction {
public:
    // The effects are recorded before they are overwritten, and an injected failure leaves them as
    // the caller passed them. The recorded occurrences are plain pointers that hold no reference,
    // so they serve for comparison only.
    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                   unsigned long& effects) override
    {
        hostsim::control::RecordCall("TestApproval::GetApprovedDragEffects", occurrences.Size(),
                                     effects);
        script.dragEffectsOnEntry.push_back(effects);
        script.dragOccurrences.push_back(ListItems(occurrences));
        if (hostsim::control::ShouldFail(hostsim::control::Op::Approval))
            return E_FAIL;
        // With no scripted value the caller's effects stay unchanged, which differs from a
        // scripted 0, which clears them.
        if (SUCCEEDED(script.dragResult) && script.dragEffects)
            effects = *script.dragEffects;
        return script.dragResult;
    }

    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override
    {
        hostsim::control::RecordCall("TestApproval::DoCut", occurrences.Size());
        script.cuts.push_back(ListItems(occurrences));
        if (hostsim::control::ShouldFail(hostsim::control::Op::Cut))
            return E_FAIL;
        return script.cutResult;
    }

    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override
    {
        hostsim::control::RecordCall("TestApproval::GetApprovedDropEffects", components.Size(),
                                     requested, approved);
        script.targets.push_back(static_cast<ZORIPLMNavOccurrence*>(target));
        script.components.push_back(ListItems(components));
        script.requested.push_back(requested);
        script.approvedOnEntry.push_back(approved);
        // The address shows which variable the caller passed. It may be gone after the call, so
        // compare it but don't read through it.
        script.requestedAddresses.push_back(&requested);
        if (hostsim::control::ShouldFail(hostsim::control::Op::Approval)) {
            approved = requested; // a refusal may still write what it would have granted
            return E_FAIL;
        }
        // A scripted failure writes neither effect, unlike the injected one above, which sets the
        // approved effect.
        if (SUCCEEDED(script.dropResult)) {
            if (script.approvedEffect)
                approved = *script.approvedEffect;
            if (script.requestedEffect)
                requested = *script.requestedEffect;
        }
        return script.dropResult;
    }

    HRESULT DoPaste(ZORIPLMNavOccurrence_var&, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override
    {
        hostsim::control::RecordCall("TestApproval::DoPaste", components.Size(), approved, effect);
        script.approvedAtPaste.push_back(approved);
        script.effectAtPaste.push_back(effect);
        script.effectAddresses.push_back(&effect);
        if (hostsim::control::ShouldFail(hostsim::control::Op::Paste)) {
            effect = approved; // a paste that fails half-way still reports what it did
            return E_FAIL;
        }
        if (SUCCEEDED(script.pasteResult) && script.pasteEffect)
            effect = *script.pasteEffect;
        // Injected failures have already returned, so with three calls of which one fails, the
        // count is 2.
        if (SUCCEEDED(script.pasteResult))
            ++script.pastes;
        return script.pasteResult;
    }

    ZORMetaClass* GetMetaObject() const override { return _meta; }

    static ZORBaseUnknown* Create() { return new TestApproval; }
    static ZORMetaClass* _meta;
};

ZORMetaClass* TestApproval::_meta = nullptr;

IUnknown* CreateTestApproval(ZORBaseUnknown* object, ZORBaseUnknown* second)
{
    return ToCreateBOA(object, second, TestApproval::_meta, IID_PLMIEditorCCPDragInteraction,
                       &TestApproval::Create);
}

} // namespace

ApprovalScript& Script()
{
    return script;
}
void ResetApprovalScript()
{
    // Assignment replaces the contents in place, so references obtained from Script() stay valid
    // and see the defaults.
    script = ApprovalScript();
}

void RegisterTestApproval(const char* lateType)
{
    static std::set<std::string> registered;
    // A second call with the same late type stops here, before another meta object or dictionary
    // entry is made.
    if (!registered.insert(lateType).second)
        return;
    ZORMetaClass* meta = fct_RetrieveMetaObject(
        (std::string("TestApproval for ") + lateType).c_str(), Extension,
        PLMIEditorCCPDragInteraction::MetaObject(), lateType, "Tests", sizeof(TestApproval));
    // The first registered meta object is kept and serves the approval objects of all late types
    // registered later.
    if (!TestApproval::_meta)
        TestApproval::_meta = meta;
    ZORFillDictionary(meta, PLMIEditorCCPDragInteraction::MetaObject(),
                      reinterpret_cast<void*>(&CreateTestApproval), nullptr, 1);
}
