/*
 * Plays one fuzzer input as a run of drag steps on a single product model shown by two editors,
 * and traps as soon as a step leaves the model, the dragged flag or the drag clipboard in a state
 * it must not. Each step clears the recorders, notes the state beforehand, then runs one action
 * picked from the input. A drop and an end compare full snapshots of the model; other steps must
 * leave the instance identifiers as they were. What a drop pasted and reported is carried over to
 * the end of the same drag, which is judged by it.
 */
#include "ProductPlayer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Bicycle.h"
#include "Component.h"
#include "FrameDriver.h"
#include "Invariant.h"
#include "Layout.h"
#include "ModelInstances.h"
#include "NavigationEditor.h"
#include "ObservedSource.h"
#include "ObservedTarget.h"
#include "Occurrence.h"
#include "Picks.h"
#include "ProductModel.h"
#include "RowPointer.h"
#include "control/DocumentApproval.h"
#include "control/Panel.h"

using namespace hostsim;

namespace {

// The cast is unchecked, so each pointer must be a Component. Duplicates are kept: a component
// listed twice gives its name twice.
std::multiset<std::string> NamesOf(const std::vector<ZORBaseUnknown*>& components)
{
    std::multiset<std::string> names;
    for (ZORBaseUnknown* component : components)
        names.insert(static_cast<Component*>(component)->Name());
    return names;
}

std::multiset<std::string> ComponentsOf(const ModelInstances& instances)
{
    std::multiset<std::string> names;
    for (const ModelInstance& instance : instances)
        names.insert(instance.component);
    return names;
}

// The identifiers of every instance, in the model's order: what tells cheaply
// whether the model changed.
std::vector<std::uint64_t> IdsOf(const ProductModel& model)
{
    // The vectors are compared element by element, so a changed order counts as a change too.
    std::vector<std::uint64_t> ids;
    for (const auto& named : model.Components())
        for (const Component::Instance& instance : named.second->Instances())
            ids.push_back(instance.id);
    return ids;
}

// The instances that occurrences of product nodes stand for.
ModelInstances InstancesCut(const std::vector<ZORBaseUnknown*>& occurrences)
{
    ModelInstances instances;
    for (ZORBaseUnknown* item : occurrences) {
        Occurrence* occurrence = static_cast<Occurrence*>(item);
        Component* parent = occurrence->Parent();
        // Only the parent's name and the identifier are filled in, so End() can match this set
        // against the model's only if the comparison passes over the two empty fields.
        instances.insert({parent ? parent->Name() : "", "", "", occurrence->InstanceId()});
    }
    return instances;
}

class ProductPlayer {
public:
    explicit ProductPlayer(FuzzedDataProvider& data) : data_(data), model_(MakeBicycle())
    {
        AddGarage(*model_);
        left_ = std::make_unique<NavigationEditor>("left", *model_, "bicycle", &layout_);
        right_ = std::make_unique<NavigationEditor>("right", *model_, "garage", &layout_);
        control::SetCurrentLayout(&layout_);
        control::SetCurrentEditor(left_.get());
        // True drags from the left editor to the right one, false within the left one.
        targetEditor_ = data.ConsumeBool() ? right_.get() : left_.get();
        // With null the source puts no recorder before its approval object, so End() finds no
        // recorded cut and accepts no removed instance.
        source_ = new ObservedSource(left_.get(),
                                     data.ConsumeBool() ? "PLMDocumentCCPApproval" : nullptr);
        target_ = new ObservedTarget(targetEditor_, nullptr);
        driver_ = std::make_unique<FrameDriver>();
    }

    ~ProductPlayer()
    {
        // Faults go first so that none strikes the teardown. The driver goes before the releases
        // because cancelling a running drag still needs the source and target.
        control::ClearFaults();
        driver_.reset(); // cancels a drag still on, as a frame closing would
        target_->Release();
        source_->Release();
        // The host would otherwise keep pointers to an editor and a layout that die with this
        // object.
        control::SetCurrentEditor(nullptr);
        control::SetCurrentLayout(nullptr);
    }

    void Play()
    {
        // The last step may run out of bytes halfway; the provider then returns the lowest value
        // of each range, and false.
        for (int step = 0; step < 32 && data_.remaining_bytes() > 0; ++step)
            Step();
    }

private:
    void Step()
    {
        ApprovalCalls().clear();
        source_->ClearCalls();
        target_->pastes.clear();
        std::vector<std::uint64_t> ids = IdsOf(*model_);
        // Noted before the action, so that Drop() compares with what was being dragged whatever
        // the drop does to the clipboard.
        clipboard_ = control::ClipboardComponents();
        int step = data_.ConsumeIntegralInRange<int>(0, 12);
        // Only a drop and an end need the full snapshot, and it has to be taken before they run.
        if (step == 4 || step == 5)
            before_ = InstancesOf(*model_);
        switch (step) {
        case 0: Start(); break;
        case 1: {
            // Drawn in a statement of its own: C++ leaves the order of evaluating arguments open,
            // and the same input must always play the same way.
            unsigned long keys = Keys();
            driver_->Enter(*target_, keys, Pick());
            break;
        }
        case 2: {
            unsigned long keys = Keys();
            driver_->Over(keys, Pick());
            break;
        }
        case 3: driver_->Leave(); break;
        // Drop and End return past the check below, as they may change the model and do their own
        // comparison.
        case 4: Drop(); return;
        case 5: End(); return;
        case 6: Cancel(); break;
        case 7: Select(); break;
        case 8: MakeReadOnly(); break;
        case 9: PickFault(data_); break;
        case 10: control::ClearFaults(); break;
        case 11: control::DocumentApproval().absent = data_.ConsumeBool(); break;
        default: layout_.Activate(data_.ConsumeBool() ? &left_->OwnWindow() : &right_->OwnWindow());
        }
        Check(IdsOf(*model_) == ids, "the model changed outside a drop and an end");
    }

    unsigned long Keys()
    {
        unsigned long keys = FrameDriver::LeftButton;
        if (data_.ConsumeBool())
            keys |= FrameDriver::Control;
        return keys;
    }

    // A row of the target editor, or a place below the last one (over no node).
    Pointer Pick()
    {
        return PointerAt(*targetEditor_, data_.ConsumeIntegralInRange<std::size_t>(0, 48));
    }

    void Start()
    {
        // Without a value the choice of effects is left to the driver.
        bool started = driver_->Start(*source_, data_.ConsumeBool()
                                                    ? std::optional<unsigned long>(PickBits(data_))
                                                    : std::nullopt);
        if (started) {
            // A new drag must not be judged by what an earlier one pasted.
            pasted_.clear();
            dropEffect_ = 0;
            Check(control::ClipboardComponents() == source_->gathered,
                  "drag started without the gathered components on the clipboard");
        }
        // Checked after a refused start too: with no drag on, the flag must be off, and with one
        // still running it must stay on.
        Check(source_->IsDragged() == (driver_->CurrentPhase() != FrameDriver::Phase::Idle),
              "dragged flag not the start's outcome");
    }

    void Drop()
    {
        unsigned long keys = Keys();
        Pointer at = Pick();
        // The rows go at the refresh after a paste: keep what the drop is onto.
        const NavigationEditor::Row* row = at.path ? targetEditor_->RowOf(at.path) : nullptr;
        // Stays empty when the pointer is over no node, in which case any paste traps below.
        std::string onto = row ? row->component->Name() : "";
        std::optional<unsigned long> effect = driver_->Drop(keys, at);
        ModelInstances after = InstancesOf(*model_);
        ModelInstances added = Minus(after, before_);
        Check(Minus(before_, after).empty(), "a drop removed instances");
        if (!effect) {
            Check(added.empty(), "the model changed without a drop");
            return;
        }
        dropEffect_ = *effect;
        Check(added.empty() == (*effect == 0), "a drop's effect not telling whether it pasted");
        if (added.empty())
            return;
        Check(!onto.empty(), "pasted without a node under the pointer");
        for (const ModelInstance& instance : added)
            Check(instance.parent == onto,
                  "pasted under another component than the node dropped onto");
        // Counts matter: two dragged components of the same name need two new instances of it.
        Check(ComponentsOf(added) == NamesOf(clipboard_),
              "not exactly one new instance per component on the drag clipboard");
        pasted_ = ComponentsOf(added);
    }

    void End()
    {
        bool given = data_.ConsumeBool();
        std::optional<unsigned long> finalEffect;
        if (given)
            finalEffect = PickBits(data_);
        // A value from the frame replaces the drop's own. With neither a value nor a drop the
        // effect is 0, so no instance may go.
        unsigned long effect = finalEffect.value_or(dropEffect_);
        bool ended = driver_->End(finalEffect);
        ModelInstances after = InstancesOf(*model_);
        ModelInstances removed = Minus(before_, after);
        Check(Minus(after, before_).empty(), "an end added instances");
        if (!ended) {
            Check(removed.empty(), "the model changed without an end");
            return;
        }
        CheckDragEnded();
        ModelInstances cut;
        bool cutSucceeded = false;
        for (const ApprovalCall& call : ApprovalCalls())
            if (call.kind == ApprovalCall::Cut) {
                cut = InstancesCut(call.items);
                // If several cuts were recorded, the last one decides. S_FALSE counts as success;
                // after a failed cut nothing may be missing.
                cutSucceeded = SUCCEEDED(call.result);
            }
        Check(removed.empty() || (effect & DROPEFFECT_MOVE), "instances removed without a move");
        Check(removed == (cutSucceeded ? cut : ModelInstances()),
              "not exactly the instances of a cut that succeeded removed");
        // With the drop's own effect, a cut follows only a move that pasted
        // those very components. One instance selected twice, through a
        // shared component, is pasted twice and removed once.
        std::multiset<std::string> cutComponents = ComponentsOf(removed);
        // Multisets iterate in sorted order, as std::includes requires, and it respects counts:
        // one wheel cut after two pasted passes, two cut after one pasted traps. An effect given
        // by the frame is exempt, since it can name a move where nothing was pasted.
        if (!given)
            Check(std::includes(pasted_.begin(), pasted_.end(), cutComponents.begin(),
                                cutComponents.end()),
                  "a cut of other components than the move pasted");
        dropEffect_ = 0;
        pasted_.clear();
    }

    void Cancel()
    {
        // When there was nothing to cancel, the results of the last drop are kept.
        if (!driver_->Cancel())
            return;
        CheckDragEnded();
        dropEffect_ = 0;
        pasted_.clear();
    }

    void CheckDragEnded()
    {
        Check(source_->IsDragged() == 0, "dragged after the end of the drag");
        Check(control::ClipboardComponents().empty(), "drag clipboard kept after the drag");
    }

    void Select()
    {
        left_->ClearSelection();
        const NavigationEditor::RowList rows = left_->Rows();
        int count = data_.ConsumeIntegralInRange<int>(0, 3);
        // The same row may be picked twice. The test for empty rows also keeps size() - 1 from
        // wrapping round.
        for (int i = 0; i < count && !rows.empty(); ++i)
            left_->Select(
                rows[data_.ConsumeIntegralInRange<std::size_t>(0, rows.size() - 1)].Path());
    }

    void MakeReadOnly()
    {
        const auto& components = model_->Components();
        auto chosen = components.begin();
        // The range needs at least one component, or size() - 1 would wrap round.
        std::advance(chosen, data_.ConsumeIntegralInRange<std::size_t>(0, components.size() - 1));
        chosen->second->SetReadOnly(data_.ConsumeBool());
    }

    FuzzedDataProvider& data_;
    // Declared before the model and the editors, which are destroyed in reverse order, so the
    // editors go before the layout and model they were built on.
    Layout layout_;
    std::unique_ptr<ProductModel> model_;
    std::unique_ptr<NavigationEditor> left_;
    std::unique_ptr<NavigationEditor> right_;
    // Not owned; points to one of the two editors above.
    NavigationEditor* targetEditor_ = nullptr;
    // Held by reference count, like the target below, and given back by Release() in the
    // destructor, not deleted.
    ObservedSource* source_ = nullptr;
    ObservedTarget* target_ = nullptr;
    std::unique_ptr<FrameDriver> driver_;

    ModelInstances before_;                  ///< before the current drop or end
    std::vector<ZORBaseUnknown*> clipboard_; ///< before the current step
    unsigned long dropEffect_ = 0;           ///< what the drop of this drag reported
    std::multiset<std::string> pasted_;      ///< the components the drop of this drag pasted
};

} // namespace

void PlayProduct(FuzzedDataProvider& data)
{
    // The player lives for one input, so its destructor has given everything back by the time this
    // returns.
    ProductPlayer player(data);
    player.Play();
}
