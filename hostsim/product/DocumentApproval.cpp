// The host's document-level approval: the drag interaction it serves for the
// late type "PLMDocumentCCPApproval", registered when the host loads. The
// product rules answer for nodes of a product model, the script for the rest
// (see control/DocumentApproval.h).
#include "control/DocumentApproval.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "Component.h"
#include "Occurrence.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "PathElement.h"
#include "ProductModel.h"
#include "ToCreateBOA.h"
#include "ZORFillDictionary.h"
#include "ZORIPLMComponent.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "control/Panel.h"
#include "internal/Dictionary.h"
#include "internal/LibraryHooks.h"

namespace hostsim {

namespace {

// What answers is the control panel's script; what was asked is noted in it.
control::DocumentApprovalScript& script = control::DocumentApproval();

ZORMetaClass* DocumentApprovalMeta()
{
    static ZORMetaClass* const meta = internal::FindOrCreateMeta(
        "PLMEDocumentCCPApproval", Extension, internal::InteractionMeta(), "PLMDocumentCCPApproval",
        "ZORHost", 0, nullptr);
    return meta;
}

// The occurrence as a node of a product model, or null when it is none.
Occurrence* ProductNode(ZORIPLMNavOccurrence* occurrence)
{
    if (!occurrence || !occurrence->IsAKindOf("hostsim::Occurrence"))
        return nullptr;
    Occurrence* node = static_cast<Occurrence*>(occurrence);
    Component* component = node->RelatedComponent();
    return component && component->Model() ? node : nullptr;
}

// The model of the first product node among the occurrences, or null.
ProductModel* ModelOf(ZORListPtrZORIPLMNavOccurrence& occurrences)
{
    for (int i = 1; i <= occurrences.Size(); ++i)
        if (Occurrence* node = ProductNode(occurrences[i]))
            return node->RelatedComponent()->Model();
    return nullptr;
}

ProductModel::InstanceRef InstanceOf(ZORIPLMNavOccurrence* occurrence)
{
    Occurrence* node = ProductNode(occurrence);
    return node ? ProductModel::InstanceRef{node->Parent(), node->InstanceId()}
                : ProductModel::InstanceRef{};
}

// Null for an element that is no stand-in component, which the rules refuse.
std::vector<Component*> ComponentsOf(ZORListPtrZORIPLMComponent& components)
{
    std::vector<Component*> list;
    list.reserve(static_cast<std::size_t>(components.Size()));
    for (int i = 1; i <= components.Size(); ++i) {
        ZORIPLMComponent* component = components[i];
        list.push_back(component && component->IsAKindOf("hostsim::Component")
                           ? static_cast<Component*>(component)
                           : nullptr);
    }
    return list;
}

// The nodes on the drag clipboard that are instances, in order: the
// component each shows and its instance's name.
std::vector<std::pair<const Component*, std::string>> ClipboardInstances()
{
    std::vector<std::pair<const Component*, std::string>> instances;
    const std::vector<ZORBaseUnknown*>& paths = control::ClipboardPaths();
    instances.reserve(paths.size());
    for (ZORBaseUnknown* path : paths) {
        if (!path || !path->IsAKindOf("hostsim::PathElement"))
            continue;
        ZORBaseUnknown* leaf = static_cast<PathElement*>(path)->Leaf();
        if (!leaf || !leaf->IsAKindOf("hostsim::Occurrence"))
            continue;
        const Occurrence* node = static_cast<Occurrence*>(leaf);
        const std::string& shown = node->Name();
        std::size_t slash = shown.rfind('/');
        if (node->Parent())
            instances.emplace_back(node->RelatedComponent(),
                                   slash == std::string::npos ? shown : shown.substr(slash + 1));
    }
    return instances;
}

// The names the components had where they were dragged from: for each, the
// instance name of the first path on the drag clipboard that ends at a node of
// it and was not used yet; empty where none does, or the node is a root.
std::vector<std::string> SourceNames(const std::vector<Component*>& components)
{
    std::vector<std::pair<const Component*, std::string>> shown = ClipboardInstances();
    // The components mostly come in the clipboard's order: each takes the
    // node after the last one taken, until one does not; from there on the
    // nodes left wait by component, each list last first.
    std::size_t next = 0;
    std::unordered_map<const Component*, std::vector<std::string*>> left;
    bool waiting = false;
    std::vector<std::string> names(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i])
            continue;
        if (!waiting && next < shown.size() && shown[next].first == components[i]) {
            names[i] = std::move(shown[next++].second);
            continue;
        }
        if (!waiting) {
            for (std::size_t at = shown.size(); at-- > next;)
                left[shown[at].first].push_back(&shown[at].second);
            waiting = true;
        }
        auto found = left.find(components[i]);
        if (found != left.end() && !found->second.empty()) {
            names[i] = std::move(*found->second.back());
            found->second.pop_back();
        }
    }
    return names;
}

// Noted like the journal, only while it is on, and journaled after the call
// with what it wrote under `label`.
HRESULT Answer(const control::CallMark& call, std::vector<HRESULT>& answers, HRESULT result,
               const char* label = nullptr, unsigned long written = 0)
{
    if (control::IsJournaling())
        answers.push_back(result);
    return control::RecordAnswer(call, result, label, written);
}

// A drop approval's answer is also noted for the frame driver's step.
HRESULT DropAnswer(const control::CallMark& call, HRESULT result, unsigned long approved)
{
    if (control::IsJournaling())
        internal::NoteDropAnswer(result);
    return Answer(call, script.dropAnswers, result, "approved", approved);
}

class DocumentApproval : public PLMIEditorCCPDragInteraction {
public:
    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                   unsigned long& effects) override
    {
        const control::CallMark call =
            control::RecordCall("PLMDocumentCCPApproval::GetApprovedDragEffects",
                                control::Labelled("effects", effects));
        ProductModel* model = ModelOf(occurrences);
        if (!model)
            return Answer(call, script.dragAnswers, S_OK, "effects", effects);
        if (control::ShouldFail(control::Op::Approval))
            return Answer(call, script.dragAnswers, E_FAIL, "effects", effects);
        // Only instances that can be cut may move.
        effects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        for (int i = 1; i <= occurrences.Size(); ++i)
            if (FAILED(model->CheckCut(InstanceOf(occurrences[i]))))
                effects = DROPEFFECT_COPY;
        return Answer(call, script.dragAnswers, S_OK, "effects", effects);
    }

    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override
    {
        const control::CallMark call = control::RecordCall(
            "PLMDocumentCCPApproval::DoCut", control::Labelled("occurrences", occurrences.Size()));
        ProductModel* model = ModelOf(occurrences);
        if (!model)
            return Answer(call, script.cutAnswers,
                          control::ShouldFail(control::Op::Cut) ? E_FAIL : S_OK);
        std::vector<ProductModel::InstanceRef> instances;
        instances.reserve(static_cast<std::size_t>(occurrences.Size()));
        for (int i = 1; i <= occurrences.Size(); ++i)
            instances.push_back(InstanceOf(occurrences[i]));
        return Answer(call, script.cutAnswers, model->Cut(instances));
    }

    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override
    {
        const control::CallMark call = control::RecordCall(
            "PLMDocumentCCPApproval::GetApprovedDropEffects",
            control::Labelled("components", components.Size()),
            control::Labelled("requested", requested), control::Labelled("approved", approved));
        Note(target, components, requested, script.requested, script.requestedAddresses, approved,
             script.approvedOnEntry, script.approvedAddresses);
        if (control::ShouldFail(control::Op::Approval)) {
            approved = requested; // a refusal may still write what it would have granted
            return DropAnswer(call, E_FAIL, approved);
        }
        if (Occurrence* node = ProductNode(target)) {
            Component* component = node->RelatedComponent();
            HRESULT rc = component->Model()->CheckPaste(component, ComponentsOf(components));
            if (SUCCEEDED(rc))
                approved = requested;
            return DropAnswer(call, rc, approved);
        }
        if (SUCCEEDED(script.dropResult))
            approved = script.approvedEffect.value_or(requested);
        return DropAnswer(call, script.dropResult, approved);
    }

    HRESULT DoPaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override
    {
        const control::CallMark call = control::RecordCall(
            "PLMDocumentCCPApproval::DoPaste", control::Labelled("components", components.Size()),
            control::Labelled("approved", approved), control::Labelled("effect", effect));
        Note(target, components, approved, script.approvedAtPaste, script.approvedAddresses, effect,
             script.effectAtPaste, script.effectAddresses);
        if (Occurrence* node = ProductNode(target)) {
            HRESULT rc = PasteProduct(node, components, approved, effect);
            return Answer(call, script.pasteAnswers, rc, "effect", effect);
        }
        if (control::ShouldFail(control::Op::Paste)) {
            effect = approved; // a paste that fails half-way still reports what it did
            return Answer(call, script.pasteAnswers, E_FAIL, "effect", effect);
        }
        if (FAILED(script.pasteResult))
            return Answer(call, script.pasteAnswers, script.pasteResult, "effect", effect);
        effect = script.pasteEffect.value_or(approved);
        ++script.pastes;
        return Answer(call, script.pasteAnswers, script.pasteResult, "effect", effect);
    }

    ZORMetaClass* GetMetaObject() const override { return DocumentApprovalMeta(); }

    static ZORBaseUnknown* Create() { return new DocumentApproval; }

private:
    // The paste changes the model or nothing: the effect is written on success only.
    static HRESULT PasteProduct(Occurrence* node, ZORListPtrZORIPLMComponent& components,
                                unsigned long approved, unsigned long& effect)
    {
        if (!(approved & (DROPEFFECT_COPY | DROPEFFECT_MOVE)))
            return ProductModel::NothingGranted;
        Component* component = node->RelatedComponent();
        std::vector<Component*> pasted = ComponentsOf(components);
        HRESULT rc = component->Model()->Paste(component, pasted, SourceNames(pasted));
        if (FAILED(rc))
            return rc;
        effect = (approved & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        ++script.pastes;
        return S_OK;
    }

    // What it was asked: the target, the components and two effect arguments,
    // each by value and by address. Noted like the journal, only while it is on.
    static void Note(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                     unsigned long& first, std::vector<unsigned long>& firstValues,
                     std::vector<const unsigned long*>& firstAddresses, unsigned long& second,
                     std::vector<unsigned long>& secondValues,
                     std::vector<const unsigned long*>& secondAddresses)
    {
        if (!control::IsJournaling())
            return;
        script.targetHandles.push_back(&target);
        script.componentLists.push_back(&components);
        script.targets.push_back(static_cast<ZORIPLMNavOccurrence*>(target));
        script.componentCounts.push_back(components.Size());
        firstValues.push_back(first);
        firstAddresses.push_back(&first);
        secondValues.push_back(second);
        secondAddresses.push_back(&second);
    }
};

IUnknown* CreateDocumentApproval(ZORBaseUnknown* object, ZORBaseUnknown* second)
{
    if (script.absent)
        return nullptr;
    return ToCreateBOA(object, second, DocumentApprovalMeta(), IID_PLMIEditorCCPDragInteraction,
                       &DocumentApproval::Create);
}

const ZORFillDictionary registration(DocumentApprovalMeta(), internal::InteractionMeta(),
                                     reinterpret_cast<void*>(&CreateDocumentApproval), nullptr, 1);

} // namespace

} // namespace hostsim

void ZORHostSimProductLoad() {}
