/*
 * Makes late types whose approval interface is answered by a recorder placed before the approval
 * object of another late type. RecordingLateType registers CreateRecorder in the interface
 * dictionary; CreateRecorder gets the inner approval object from a fresh object of the inner late
 * type and gives it to the recorder. Each forwarding method saves its arguments, calls the inner
 * object, saves what came back and appends the entry to one list shared by all recorders.
 * ApprovalCalls hands out that list by reference.
 */
#include "RecordingApproval.h"

#include <map>
#include <string>

#include "ListItems.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "ToCreateBOA.h"
#include "ZORFillDictionary.h"
#include "ZORIPLMComponent.h"
#include "ZORMetaClass.h"
#include "ZORObject.h"

namespace {

// CreateRecorder cuts off exactly this many characters to get the inner late type back, so
// "Recorded X" leads to "X". A late type registered here must therefore begin with it.
const std::string Prefix = "Recorded ";

std::vector<ApprovalCall> calls;

// Create makes the recorder empty; CreateRecorder sets _meta and _inner before handing it out,
// which is why the forwarding methods use _inner without a null test.
class RecordingApproval : public PLMIEditorCCPDragInteraction {
public:
    ~RecordingApproval() override
    {
        // Gives back the reference taken by the query in InnerApproval. The pointer is still null
        // if the recorder goes before CreateRecorder has filled it in.
        if (_inner)
            _inner->Release();
    }

    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                   unsigned long& effects) override
    {
        ApprovalCall call(ApprovalCall::DragEffects);
        call.items = ListItems(occurrences);
        // The effects are passed by reference, so the incoming value has to be copied before the
        // inner call can overwrite it.
        call.approvedIn = effects;
        call.result = _inner->GetApprovedDragEffects(occurrences, effects);
        call.approvedOut = effects;
        return Keep(call);
    }

    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override
    {
        ApprovalCall call(ApprovalCall::Cut);
        call.items = ListItems(occurrences);
        call.result = _inner->DoCut(occurrences);
        return Keep(call);
    }

    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override
    {
        ApprovalCall call = About(ApprovalCall::DropEffects, target, components);
        call.requestedIn = requested;
        call.approvedIn = approved;
        call.result = _inner->GetApprovedDropEffects(target, components, requested, approved);
        call.requestedOut = requested;
        call.approvedOut = approved;
        return Keep(call);
    }

    HRESULT DoPaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override
    {
        ApprovalCall call = About(ApprovalCall::Paste, target, components);
        call.approvedIn = approved;
        call.effectIn = effect;
        call.result = _inner->DoPaste(target, components, approved, effect);
        call.approvedOut = approved;
        call.effectOut = effect;
        return Keep(call);
    }

    ZORMetaClass* GetMetaObject() const override { return _meta; }

    static ZORBaseUnknown* Create() { return new RecordingApproval; }

    ZORMetaClass* _meta = nullptr;
    PLMIEditorCCPDragInteraction* _inner = nullptr;

private:
    static ApprovalCall About(ApprovalCall::Kind kind, ZORIPLMNavOccurrence_var& target,
                              ZORListPtrZORIPLMComponent& components)
    {
        ApprovalCall call(kind);
        // A plain pointer is stored and no reference is taken here, so the entry does not prolong
        // the target's life.
        call.target = static_cast<ZORIPLMNavOccurrence*>(target);
        call.items = ListItems(components);
        return call;
    }

    // Appends only after the inner object has answered and returns its code unchanged, so a
    // failure or a success code other than S_OK reaches the module as it was.
    static HRESULT Keep(const ApprovalCall& call)
    {
        calls.push_back(call);
        return call.result;
    }
};

// A map keeps its keys at fixed addresses when others are added; RecordingLateType returns
// pointers into these keys.
std::map<std::string, ZORMetaClass*> metaClasses; ///< by the recorder's late type

// The inner approval object, looked up as the module looks up its own.
PLMIEditorCCPDragInteraction* InnerApproval(const char* lateType)
{
    ZORObject* object = new ZORObject(lateType, nullptr);
    if (!object)
        return nullptr;
    PLMIEditorCCPDragInteraction* inner = nullptr;
    object->QueryInterface(IID_PLMIEditorCCPDragInteraction, reinterpret_cast<void**>(&inner));
    // The interface pointer carries its own reference, so the creating one can go. After a failed
    // query inner is still null.
    object->Release();
    return inner;
}

IUnknown* CreateRecorder(ZORBaseUnknown* object, ZORBaseUnknown* second)
{
    std::string lateType = static_cast<ZORObject*>(object)->GetLateType();
    PLMIEditorCCPDragInteraction* inner = InnerApproval(lateType.substr(Prefix.size()).c_str());
    if (!inner)
        return nullptr;
    // Finds what RecordingLateType stored; a name not in the map would be inserted with a null
    // meta class.
    ZORMetaClass* meta = metaClasses[lateType];
    IUnknown* adapter = ToCreateBOA(object, second, meta, IID_PLMIEditorCCPDragInteraction,
                                    &RecordingApproval::Create);
    // Until the recorder holds it, inner belongs to this function and has to be released on this
    // way out.
    if (!adapter) {
        inner->Release();
        return nullptr;
    }
    RecordingApproval* recorder =
        static_cast<RecordingApproval*>(static_cast<ZORBaseUnknown*>(adapter));
    recorder->_meta = meta;
    recorder->_inner = inner;
    return adapter;
}

} // namespace

std::vector<ApprovalCall>& ApprovalCalls()
{
    return calls;
}

const char* RecordingLateType(const char* inner)
{
    std::string lateType = Prefix + inner;
    // A second call for the same inner type returns the first call's string and registers nothing
    // again.
    auto found = metaClasses.find(lateType);
    if (found != metaClasses.end())
        return found->first.c_str();
    ZORMetaClass* meta =
        fct_RetrieveMetaObject(("RecordingApproval for " + lateType).c_str(), Extension,
                               PLMIEditorCCPDragInteraction::MetaObject(), lateType.c_str(),
                               "Tests", sizeof(RecordingApproval));
    ZORFillDictionary(meta, PLMIEditorCCPDragInteraction::MetaObject(),
                      reinterpret_cast<void*>(&CreateRecorder), nullptr, 1);
    // The returned text is the map's key, not the local lateType, whose characters end with this
    // function.
    return metaClasses.emplace(lateType, meta).first->first.c_str();
}
