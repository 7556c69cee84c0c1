// A call-sequence fuzzer: each input is decoded into host states (selection,
// approvals, fault switches, clipboard, windows) and a sequence of frame calls
// played against a drag source and a drop target. After each call and after
// the teardown the module's invariants must hold; a broken one traps.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ApprovedSource.h"
#include "DropFixture.h"
#include "PLMCCPDragServices.h"
#include "ZORPLMNavDropSource.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

const char* const Started = "ZORPLMNavDropSource::StartDrag - Drag started successfully!";

[[noreturn]] void Broken(const char* invariant)
{
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    __builtin_trap();
}

void Check(bool holds, const char* invariant)
{
    if (!holds)
        Broken(invariant);
}

HRESULT PickResult(FuzzedDataProvider& data)
{
    const HRESULT results[] = {S_OK, S_FALSE, E_FAIL, static_cast<HRESULT>(0x80070057)};
    return results[data.ConsumeIntegralInRange<int>(0, 3)];
}

unsigned long PickBits(FuzzedDataProvider& data)
{
    const unsigned long bits[] = {0, 1, 2, 3, 4, 7, 8, 0x80000000ul, 0xFFFFFFFFul};
    return bits[data.ConsumeIntegralInRange<int>(0, 8)];
}

void PickSelection(FuzzedDataProvider& data, World& world)
{
    world.source.Selection().Clear();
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
    if (data.ConsumeBool())
        document.pasteEffect = PickBits(data);
}

void Play(FuzzedDataProvider& data)
{
    World world;
    PathElement* target = world.Node("target");
    ZORPathElement* paths[] = {target, nullptr, world.PathWithoutOccurrence("x"),
                               reinterpret_cast<ZORPathElement*>(world.Plain("not a path"))};
    PickSelection(data, world);
    PickScripts(data);
    std::unique_ptr<ZORPLMNavDropSource> source(
        data.ConsumeBool() ? new ApprovedSource(data.ConsumeBool() ? &world.source : nullptr)
                           : new ZORPLMNavDropSource(&world.source));
    std::unique_ptr<ZORPLMNavDropTarget> dropTarget(
        data.ConsumeBool()
            ? static_cast<ZORPLMNavDropTarget*>(new CheckedTarget<ApprovedTarget>(&world.target))
            : new CheckedTarget<ZORPLMNavDropTarget>(&world.target));

    bool dragged = false;
    for (int step = 0; step < 48 && data.remaining_bytes() > 0; ++step) {
        size_t cuts = Script().cuts.size();
        unsigned long effect = PickBits(data);
        unsigned long keys = PickBits(data);
        unsigned long allowed = PickBits(data);
        ZORPathElement* path = paths[data.ConsumeIntegralInRange<int>(0, 3)];
        POINTL point = {1, 1};
        bool endedWithMove = false;
        switch (data.ConsumeIntegralInRange<int>(0, 15)) {
        case 0:
            control::ClearJournal();
            source->StartDrag();
            dragged = !SourceLines().empty() && SourceLines().back() == Started;
            break;
        case 1:
            source->EndDrop(effect);
            endedWithMove = (effect & DROPEFFECT_MOVE) != 0;
            Check(source->IsDragged() == 0, "dragged after EndDrop");
            dragged = false;
            break;
        case 2:
            source->CancelDrag();
            Check(source->IsDragged() == 0, "dragged after CancelDrag");
            dragged = false;
            break;
        case 3: dropTarget->DragEnter(&world.dialog, keys, point, allowed, effect); break;
        case 4: dropTarget->DragOver(&world.dialog, keys, point, allowed, effect); break;
        case 5: dropTarget->DragOverRep(&world.dialog, keys, path, allowed, effect); break;
        case 6: dropTarget->Drop(&world.dialog, keys, point, allowed, effect); break;
        case 7: dropTarget->DropOverRep(&world.dialog, keys, path, allowed, effect); break;
        case 8: dropTarget->DragLeave(&world.dialog); break;
        case 9: {
            ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(target);
            ZORListPtrZORIPLMComponent components;
            dropTarget->HandlePaste(occurrence, components, keys, effect);
            break;
        }
        case 10:
            control::FailOp(static_cast<control::Op>(data.ConsumeIntegralInRange<int>(0, 13)),
                            data.ConsumeIntegralInRange<int>(1, 4), data.ConsumeBool());
            break;
        case 11: control::ClearFaults(); break;
        case 12: PLMCCPDragServices::ClearClipboard(1); break;
        case 13: PickSelection(data, world); break;
        case 14:
            if (data.ConsumeBool())
                control::SetBaseEffect(effect);
            else
                control::SetBasePath(path);
            break;
        default:
            world.layout.Activate(data.ConsumeBool() ? &world.sourceWindow : &world.targetWindow);
        }
        Check(Script().cuts.size() == cuts || endedWithMove, "cut without an EndDrop with MOVE");
        Check(FailedPastesWithEffect == 0, "failed paste with an effect");
        control::SetJournaling(false); // IsDragged traces; keep the journal small
        Check(source->IsDragged() == (dragged ? 1 : 0), "IsDragged without a successful start");
        control::SetJournaling(true);
    }
    control::ClearFaults();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    control::Reset();
    control::SetTraceEcho(false);
    RegisterTestApproval(SourceTestLateType);
    RegisterTestApproval(DropTestLateType);
    ResetApprovalScript();
    FailedPastesWithEffect = 0;
    int baseline = control::LiveCount();
    Play(data);
    PLMCCPDragServices::ClearClipboard(1);
    Check(control::ReferenceErrors().empty(), "a reference given back twice");
    control::Reset();
    Check(control::LiveCount() == baseline, "a reference not given back");
    return 0;
}
