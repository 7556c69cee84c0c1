// A call-sequence fuzzer: each input is decoded into host states (selection,
// approvals, fault switches, clipboard, windows, what the frame's base
// callbacks do) and a sequence of frame calls played against a drag source and
// a drop target. After each call every promise the module makes about that
// call must hold, and after the teardown every reference must be given back; a
// broken promise traps. The module's results are observed through subclasses
// that record what the overridable steps gave back and through an approval
// object that records every call it answers.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ApprovedSource.h"
#include "BalancedRun.h"
#include "DropFixture.h"
#include "Invariant.h"
#include "ObservedSource.h"
#include "ObservedTarget.h"
#include "PLMCCPDragServices.h"
#include "Picks.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

// Replaces the selection with up to four entries. Values 5 and 6 both give an ordinary node, so
// usable entries mix with null ones and with those lacking an occurrence, a related object or a
// component. The order of the draws is part of the input format: changing it gives saved inputs
// another meaning.
void PickSelection(FuzzedDataProvider& data, World& world)
{
    world.source.Selection().Clear();
    // Zero leaves the selection empty, which must keep StartDrag from asking CanDrag.
    int count = data.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < count; ++i) {
        switch (data.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: world.Select(nullptr); break;
        case 1: world.Select(world.Plain("plain")); break;
        case 2: world.Select(world.PathWithoutOccurrence("x")); break;
        case 3: world.Select(world.PathWithoutRelated("r")); break;
        case 4: world.Select(world.PathToNonComponent("q")); break;
        default: world.Select(world.Node("n")); break;
        }
    }
}

// Sets what both approval layers will answer for the whole input: the recording test approval and
// the host's document-level approval. The player draws this once, so results vary between inputs
// and not between steps.
void PickScripts(FuzzedDataProvider& data)
{
    ApprovalScript& test = Script();
    test.dragResult = PickResult(data);
    test.dragEffects = PickBits(data);
    test.cutResult = PickResult(data);
    test.dropResult = PickResult(data);
    test.approvedEffect = PickBits(data);
    test.pasteResult = PickResult(data);
    test.pasteEffect = PickBits(data);
    control::DocumentApprovalScript& document = control::DocumentApproval();
    document.absent = data.ConsumeBool();
    document.dropResult = PickResult(data);
    document.pasteResult = PickResult(data);
    // The document's paste effect is optional: on a false draw it keeps the value it already has.
    if (data.ConsumeBool())
        document.pasteEffect = PickBits(data);
}

/// The key-modifier rule as the drop target promises it.
unsigned long KeyRule(const ZORPathElement* path, unsigned long keys, unsigned long allowed,
                      unsigned long effect)
{
    // An effect that is already set wins, and nothing is chosen without a path or without COPY
    // being allowed. With allowed = COPY and MOVE, no keys give MOVE and the control key gives
    // COPY; with only MOVE allowed the effect stays 0.
    if (!path || effect != 0 || !(allowed & DROPEFFECT_COPY))
        return effect;
    if (keys & MK_CONTROL)
        return DROPEFFECT_COPY;
    return (allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

// Works on its own copy and keeps the order, which matters because the result is compared with the
// clipboard element by element.
std::vector<ZORBaseUnknown*> WithoutNulls(std::vector<ZORBaseUnknown*> items)
{
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    return items;
}

/// The components behind occurrences of the world's nodes.
std::vector<ZORBaseUnknown*> ComponentsOf(const std::vector<ZORBaseUnknown*>& occurrences)
{
    // The cast is unchecked, so each pointer passed in must really be one of the host's Occurrence
    // objects.
    std::vector<ZORBaseUnknown*> components;
    for (ZORBaseUnknown* occurrence : occurrences)
        components.push_back(static_cast<Occurrence*>(occurrence)->Related());
    return components;
}

// Tells whether a fault hit this operation after the log had `since` entries. That number must not
// exceed the log's present size, because the search starts at that offset.
bool Injected(std::size_t since, control::Op op)
{
    const std::vector<control::Op>& injected = control::InjectedOps();
    return std::find(injected.begin() + static_cast<long>(since), injected.end(), op) !=
           injected.end();
}

/// Plays one input and checks the promises of each call it makes.
class Player {
public:
    Player(FuzzedDataProvider& data) : data_(data)
    {
        target_ = world_.Node("target");
        pasted_ = World::ComponentOf(world_.Node("pasted"));
        paths_[0] = target_;
        paths_[1] = nullptr;
        paths_[2] = world_.PathWithoutOccurrence("x");
        // Only the static type says path here: the object is a plain component, so the target is
        // also called with something that is no path.
        paths_[3] = reinterpret_cast<ZORPathElement*>(world_.Plain("not a path"));
        PickSelection(data, world_);
        PickScripts(data);
        sourceApproved_ = data.ConsumeBool();
        // A source without an approval late type always gets an editor. The second draw happens
        // only for an approved source, which may therefore be built with a null editor.
        ZORFrmEditor* sourceEditor =
            !sourceApproved_ || data.ConsumeBool() ? &world_.source : nullptr;
        source_ = std::make_unique<ObservedSource>(sourceEditor,
                                                   sourceApproved_ ? SourceTestLateType : nullptr);
        const char* const targetApprovals[] = {nullptr, DropTestLateType, ""};
        // The drop target is built without a late type, with the registered test type or with an
        // empty name, so paths with and without the recording approval are both reached.
        dropTarget_ = std::make_unique<ObservedTarget>(
            &world_.target, targetApprovals[data.ConsumeIntegralInRange<int>(0, 2)]);
    }

    // The body runs before the members are destroyed, so a fault still switched on cannot strike
    // while the source, the target and the world are torn down.
    ~Player() { control::ClearFaults(); }

    void Play()
    {
        // The cap bounds the time one input can take. A step that starts with too few bytes still
        // completes, since the provider gives the lowest value of a range once its data is used
        // up.
        for (int step = 0; step < 48 && data_.remaining_bytes() > 0; ++step)
            Step();
    }

private:
    // Plays one call and checks it. Effect, keys, allowed effects and path are drawn before the
    // call is chosen, so every step consumes them even when its call ignores them.
    void Step()
    {
        unsigned long effect = PickBits(data_);
        unsigned long keys = PickBits(data_);
        unsigned long allowed = PickBits(data_);
        ZORPathElement* path = paths_[data_.ConsumeIntegralInRange<int>(0, 3)];
        // The records are emptied and the clipboard and fault log noted before the call, so that
        // the checks see this step alone and can compare against the state it started from.
        ApprovalCalls().clear();
        source_->ClearCalls();
        dropTarget_->drops.clear();
        dropTarget_->pastes.clear();
        clipboard_ = control::ClipboardComponents();
        injectedBefore_ = control::InjectedOps().size();
        switch (data_.ConsumeIntegralInRange<int>(0, 15)) {
        case 0: StartDrag(); break;
        case 1: EndDrop(effect); break;
        case 2: CancelDrag(); break;
        case 3: DragEnter(keys, allowed, effect); break;
        case 4: DragOver(keys, allowed, effect); break;
        case 5: DragOverRep(keys, path, allowed, effect); break;
        case 6: Drop(false, keys, path, allowed, effect); break;
        case 7: Drop(true, keys, path, allowed, effect); break;
        case 8: DragLeave(); break;
        case 9: HandlePaste(keys, effect); break;
        // The steps that set faults, the clipboard, the selection, base callbacks or windows make
        // no frame call of their own; their effect shows in the later steps.
        case 10: PickFault(data_); break;
        case 11: control::ClearFaults(); break;
        case 12: PLMCCPDragServices::ClearClipboard(1); break;
        case 13: PickSelection(data_, world_); break;
        case 14:
            if (data_.ConsumeBool()) {
                control::SetBaseEffect(effect);
                // What the base callback is told to write is remembered here too, because the
                // expected effects and paths are computed from it.
                baseEffect_ = effect;
            } else {
                control::SetBasePath(path);
                basePath_ = path;
            }
            break;
        default:
            world_.layout.Activate(data_.ConsumeBool() ? &world_.sourceWindow
                                                       : &world_.targetWindow);
        }
        // Runs after every kind of step, so drop target calls, a cleared clipboard or a changed
        // selection must leave the source's flag alone.
        Check(source_->IsDragged() == (dragged_ ? 1 : 0), "IsDragged without a successful start");
    }

    // ---- the drag source

    void StartDrag()
    {
        const bool earlierDragOpen = dragged_;
        source_->StartDrag();
        Check(source_->gatherings == 1, "StartDrag gathers once");
        bool gathered = SUCCEEDED(source_->gatherResult) && !source_->gathered.empty();
        Check(source_->canDrags == (gathered ? 1 : 0), "CanDrag asked without gathered components");
        if (gathered)
            CheckCanDrag();
        bool started = gathered && source_->canDragAnswer &&
                       !Injected(injectedBefore_, control::Op::ClipboardFill) &&
                       !Injected(injectedBefore_, control::Op::StartUIDrag);
        dragged_ = started;
        Check(source_->IsDragged() == (started ? 1 : 0), "dragged flag not the start's outcome");
        bool uiDragFailed = Injected(injectedBefore_, control::Op::StartUIDrag);
        Check(source_->cancels == (uiDragFailed ? 1 : 0),
              "CancelDrag not called exactly when the user-interface drag failed");
        std::vector<ZORBaseUnknown*> now = control::ClipboardComponents();
        if (started) {
            Check(now == WithoutNulls(source_->gathered),
                  "drag clipboard not holding the gathered components");
            Check(control::LastUIDragEffects() == source_->canDragEffects,
                  "user-interface drag started with effects CanDrag did not give");
        } else if (earlierDragOpen && !(gathered && source_->canDragAnswer)) {
            Check(now.empty(), "start failed before the clipboard kept the earlier drag's objects");
        } else {
            Check(uiDragFailed ? now.empty() : now == clipboard_,
                  "failed start changed the drag clipboard");
        }
        Check(Count(ApprovalCall::Cut) == 0, "cut during StartDrag");
    }

    void CheckCanDrag()
    {
        const std::vector<ApprovalCall>& calls = ApprovalCalls();
        Check(calls.size() <= 1, "drag effects asked more than once");
        // No recorded call means that no approval object answered, and the drag is then permitted
        // as a plain copy. Returning here also keeps calls[0] from being read in an empty list.
        if (calls.empty()) {
            Check(source_->canDragAnswer && source_->canDragEffects == DROPEFFECT_COPY,
                  "CanDrag without an approval object not COPY");
            return;
        }
        const ApprovalCall& call = calls[0];
        Check(call.kind == ApprovalCall::DragEffects, "CanDrag asked something else");
        Check(call.approvedIn == DROPEFFECT_COPY, "drag effects not entering as COPY");
        // The approval receives occurrences while the source records components, so the
        // occurrences are mapped to their components before comparing.
        Check(ComponentsOf(call.items) == source_->gathered,
              "drag effects asked for other occurrences than the gathered ones");
        if (FAILED(call.result))
            Check(!source_->canDragAnswer && source_->canDragEffects == 0,
                  "refused drag not FALSE with effects 0");
        else
            Check(source_->canDragAnswer && source_->canDragEffects == call.approvedOut,
                  "permitted drag not TRUE with the approved effects");
    }

    // May be played with no drag running, and the promises are the same: one update with the final
    // effects, the flag cleared and the clipboard emptied.
    void EndDrop(unsigned long finalEffects)
    {
        source_->EndDrop(finalEffects);
        dragged_ = false;
        Check(source_->updates == std::vector<unsigned long>{finalEffects},
              "UpdateAfterDrop not called once with the final effects");
        CheckDragEnded();
        int cuts = Count(ApprovalCall::Cut);
        // Zero cuts is accepted too, since a step may lack what a cut needs. The checks only limit
        // when one may happen: final effects of COPY and MOVE together allow it, COPY alone does
        // not.
        Check(cuts <= 1, "more than one cut");
        Check(cuts == 0 || (finalEffects & DROPEFFECT_MOVE), "cut without MOVE");
        Check(cuts == 0 || sourceApproved_, "cut by a source without an approval object");
        for (const ApprovalCall& call : ApprovalCalls())
            if (call.kind == ApprovalCall::Cut)
                Check(ComponentsOf(call.items) == source_->gathered,
                      "cut of other occurrences than the dragged ones");
    }

    void CancelDrag()
    {
        source_->CancelDrag();
        dragged_ = false;
        CheckDragEnded();
        Check(ApprovalCalls().empty(), "approval asked by CancelDrag");
    }

    // Shared by EndDrop and CancelDrag, which must leave the same state behind.
    void CheckDragEnded()
    {
        Check(source_->IsDragged() == 0, "dragged after the end of the drag");
        Check(control::ClipboardComponents().empty(), "drag clipboard kept after the drag");
    }

    // ---- the drop target

    unsigned long AfterBase(unsigned long effect) const { return baseEffect_.value_or(effect); }

    void DragEnter(unsigned long keys, unsigned long allowed, unsigned long effect)
    {
        // The call changes the effect through a reference, so the incoming value is kept for the
        // comparison.
        unsigned long in = effect;
        dropTarget_->DragEnter(&world_.dialog, keys, Point, allowed, effect);
        Check(effect == AfterBase(in), "DragEnter changed the effect");
        Check(ApprovalCalls().empty(), "approval asked by DragEnter");
    }

    void DragOver(unsigned long keys, unsigned long allowed, unsigned long effect)
    {
        unsigned long in = effect;
        // The host counts its operations only while journaling.
        control::SetJournaling(true);
        std::size_t performed = control::PerformedOps().size();
        dropTarget_->DragOver(&world_.dialog, keys, Point, allowed, effect);
        Check(control::PerformedOps().size() == performed,
              "DragOver asked the host for more than the base callback");
        control::SetJournaling(false);
        // The current path is read after the call here, whereas Drop reads it before its call.
        Check(effect == KeyRule(dropTarget_->CurrentPath(), keys, allowed, AfterBase(in)),
              "DragOver effect not the key-modifier rule's");
    }

    void DragOverRep(unsigned long keys, ZORPathElement* path, unsigned long allowed,
                     unsigned long effect)
    {
        // Computed before the call, which overwrites the effect. The rule starts from what the
        // base callback leaves, so a base effect other than 0 passes through unchanged.
        unsigned long rule = KeyRule(path, keys, allowed, AfterBase(effect));
        dropTarget_->DragOverRep(&world_.dialog, keys, path, allowed, effect);
        const std::vector<ApprovalCall>& calls = ApprovalCalls();
        Check(calls.size() <= 1, "drop effects asked more than once over a path");
        if (calls.empty()) {
            // Without a recorded call the check cannot tell why no approval answered, so it
            // accepts both a refused effect of 0 and the rule's own effect.
            Check(effect == 0 || effect == rule, "DragOverRep effect without approval");
            return;
        }
        const ApprovalCall& call = calls[0];
        Check(call.kind == ApprovalCall::DropEffects, "DragOverRep asked something else");
        CheckAskedWithTarget(call);
        Check(call.requestedIn == rule && call.approvedIn == rule,
              "drop effects not asked with the key-modifier rule's effect");
        // A refusal gives 0, an answer containing MOVE gives MOVE, and any other successful answer
        // gives COPY. An approved COPY and MOVE together thus becomes MOVE, and an approved 0
        // becomes COPY.
        unsigned long expected = FAILED(call.result)                    ? 0
                                 : (call.approvedOut & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE
                                                                        : DROPEFFECT_COPY;
        Check(effect == expected, "DragOverRep effect not mapped from the approval");
    }

    void Drop(bool overRep, unsigned long keys, ZORPathElement* path, unsigned long allowed,
              unsigned long effect)
    {
        unsigned long in = effect;
        // Availability is judged on the path known before the call, as the base callback may put
        // another in its place.
        ZORPathElement* checked = overRep ? path : dropTarget_->CurrentPath();
        if (overRep)
            dropTarget_->DropOverRep(&world_.dialog, keys, path, allowed, effect);
        else
            dropTarget_->Drop(&world_.dialog, keys, Point, allowed, effect);
        // A drop that arrives with an effect already set counts as unavailable, just as a missing
        // path or a disallowed copy does.
        bool available = checked && in == 0 && (allowed & DROPEFFECT_COPY);
        if (!available) {
            Check(dropTarget_->drops.empty() && ApprovalCalls().empty(),
                  "drop handled though not available");
            // Compared with the incoming value and not with AfterBase: an effect set for the base
            // callback must not show when the drop is unavailable.
            Check(effect == in, "unavailable drop changed the effect");
            return;
        }
        Check(dropTarget_->drops.size() == 1, "available drop not handled once");
        const DropHandling& drop = dropTarget_->drops[0];
        // A plain drop is handled on the path the base callback supplies, if one was set, even
        // when that path is null. A drop over a representation keeps the path it was given.
        Check(drop.path == (overRep ? path : basePath_.value_or(checked)),
              "drop handled on another path");
        Check(drop.effectIn == AfterBase(in), "HandleDrop not given the base's effect");
        // A failed HandleDrop must give 0 even if it had written an effect before failing.
        Check(effect == (FAILED(drop.result) ? 0 : drop.effectOut),
              "drop effect not 0 after a failed HandleDrop, or not HandleDrop's");
        CheckHandleDrop(drop, keys, allowed);
    }

    void CheckHandleDrop(const DropHandling& drop, unsigned long keys, unsigned long allowed)
    {
        const std::vector<DropHandling>& pastes = dropTarget_->pastes;
        Check(pastes.size() <= 1, "HandleDrop pasted more than once");
        // With no paste recorded, HandleDrop must have been a no-op for the effect and must not
        // have asked the approval by itself.
        if (pastes.empty()) {
            Check(drop.effectOut == drop.effectIn, "HandleDrop without a paste changed the effect");
            Check(ApprovalCalls().empty(), "approval asked outside HandlePaste");
            return;
        }
        const DropHandling& paste = pastes[0];
        Check(paste.target != nullptr, "paste without a target occurrence");
        Check(!paste.components.empty() && paste.components == clipboard_,
              "paste of other components than the drag clipboard's");
        // The requested effect is derived from 0 and not from the effect HandleDrop received. If
        // the base left COPY while both effects are allowed and no key is held, the request is
        // still MOVE.
        Check(paste.requested == KeyRule(drop.path, keys, allowed, 0),
              "requested effect not the key-modifier rule's from 0");
        Check(drop.result == paste.result && drop.effectOut == paste.effectOut,
              "HandleDrop not answering with HandlePaste's result and effect");
        CheckHandlePaste(paste);
        for (const ApprovalCall& call : ApprovalCalls())
            CheckAskedWithTarget(call);
    }

    // HandlePaste called directly, as a subclass or another module may call it.
    void HandlePaste(unsigned long requested, unsigned long effect)
    {
        ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(target_);
        ZORListPtrZORIPLMComponent components;
        // The list holds one component or none, so HandlePaste is also tried with nothing to
        // paste.
        if (data_.ConsumeBool())
            components.Append(pasted_);
        dropTarget_->HandlePaste(occurrence, components, requested, effect);
        // The observed target records direct calls in the same list HandleDrop's pastes go to, so
        // the same checks serve both ways in.
        Check(dropTarget_->pastes.size() == 1, "HandlePaste not recorded");
        CheckHandlePaste(dropTarget_->pastes[0]);
    }

    void CheckHandlePaste(const DropHandling& paste)
    {
        const std::vector<ApprovalCall>& calls = ApprovalCalls();
        // The paste owns the approval calls from first up to but not including end. The difference
        // is 0 without an approval object, 1 after a refusal and 2 when the paste was carried out.
        std::size_t first = paste.firstApprovalCall, end = paste.endApprovalCall;
        Check(!FAILED(paste.result) || paste.effectOut == 0, "failed paste with an effect");
        Check(end - first <= 2, "HandlePaste asked more than approval and paste");
        if (end == first) {
            Check(FAILED(paste.result), "HandlePaste without an approval object succeeded");
            return;
        }
        const ApprovalCall& approval = calls[first];
        Check(approval.kind == ApprovalCall::DropEffects, "paste before its approval");
        Check(approval.target == paste.target && approval.items == paste.components &&
                  approval.requestedIn == paste.requested && approval.approvedIn == 0,
              "approval not asked with HandlePaste's arguments and approved 0");
        // A refusal passes its own failure code on, unlike a failed paste, which is reported as
        // E_FAIL whatever its code was.
        if (FAILED(approval.result)) {
            Check(end - first == 1, "paste after a refused approval");
            Check(paste.result == approval.result, "refusal's result not passed on");
            return;
        }
        Check(end - first == 2, "approved paste not pasted");
        const ApprovalCall& pasted = calls[first + 1];
        Check(pasted.kind == ApprovalCall::Paste, "approval asked twice");
        Check(pasted.target == paste.target && pasted.items == paste.components,
              "paste not given the approval's target and components");
        // The approved effect goes to the paste as it was answered, without the mapping to MOVE or
        // COPY that DragOverRep applies.
        Check(pasted.approvedIn == approval.approvedOut, "paste not given the approved effect");
        Check(pasted.effectIn == 0, "paste not entered with effect 0");
        if (FAILED(pasted.result))
            Check(paste.result == E_FAIL, "failed paste not E_FAIL");
        else
            Check(paste.result == pasted.result && paste.effectOut == pasted.effectOut,
                  "paste's result or effect not passed on");
    }

    void DragLeave()
    {
        dropTarget_->DragLeave(&world_.dialog);
        Check(ApprovalCalls().empty(), "approval asked by DragLeave");
    }

    /// Within the frame's callbacks the approval is asked only about a target
    /// occurrence and the drag clipboard's components.
    void CheckAskedWithTarget(const ApprovalCall& call)
    {
        // Not used for a direct HandlePaste, whose components come from the test and need not be
        // on the drag clipboard.
        Check(call.target != nullptr, "approval asked without a target occurrence");
        Check(!call.items.empty() && call.items == clipboard_,
              "approval asked about other components than the drag clipboard's");
    }

    int Count(ApprovalCall::Kind kind) const
    {
        const std::vector<ApprovalCall>& calls = ApprovalCalls();
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [&](const ApprovalCall& c) { return c.kind == kind; }));
    }

    static constexpr POINTL Point = {1, 1};

    FuzzedDataProvider& data_;
    // Declared before the source and the target, so it is destroyed after them: both are built
    // with pointers to the world's editors.
    World world_;
    PathElement* target_ = nullptr;
    Component* pasted_ = nullptr; ///< the component HandlePaste is given directly
    ZORPathElement* paths_[4] = {};
    bool sourceApproved_ = false;
    std::unique_ptr<ObservedSource> source_;
    std::unique_ptr<ObservedTarget> dropTarget_;
    std::optional<unsigned long> baseEffect_;
    // Unset and null differ: unset means the base callback was given no path in this input, while
    // a stored null means it was given a null one.
    std::optional<ZORPathElement*> basePath_;
    bool dragged_ = false;
    std::vector<ZORBaseUnknown*> clipboard_; ///< before the current step
    // The length of the fault log before the current step, the starting offset for Injected.
    std::size_t injectedBefore_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    PlayBalanced([&data] {
        // Registered inside the played function, because PlayBalanced resets the host before
        // calling it.
        RegisterTestApproval(SourceTestLateType);
        RegisterTestApproval(DropTestLateType);
        ResetApprovalScript();
        // Lives only inside the lambda, so the world, source and target are gone before
        // PlayBalanced checks the reference balance.
        Player player(data);
        player.Play();
    });
    return 0;
}
