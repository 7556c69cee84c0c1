/*
 * Runs a scripted drag against a freshly built host world, optionally with host operations made to
 * fail, and judges what came of it. RunScenario prepares the host's state and the approval script,
 * builds world, source and target, and lets Drag make the module's calls under PlayFaulted. Flags,
 * counts and trace lines gather in an Observation, which Violations then turns into a list of
 * broken promises without touching the host again. Host state and script are global, so runs must
 * follow one another, and each starts by resetting them.
 */
#include "Scenario.h"

#include <algorithm>
#include <memory>

#include "ApprovedSource.h"
#include "DropFixture.h"
#include "ExpectedTexts.h"
#include "FaultedDrag.h"
#include "PLMCCPDragServices.h"
#include "ZORPLMNavDropSource.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

const std::vector<Scenario>& Scenarios()
{
    // The number after each name is how many nodes are selected for the drag. The flags are
    // positional, so a new one must be added to every row in the same place.
    static const std::vector<Scenario> scenarios = {
        {"plain copy", 1, false, false, false, false, false},
        {"move with cut", 2, true, true, false, false, false},
        {"drop refused", 1, true, false, true, false, false},
        {"empty clipboard", 1, false, true, false, true, false},
        {"cancelled drag", 2, true, true, false, false, true},
        {"several components", 4, true, false, false, false, false},
    };
    return scenarios;
}

// The module's own calls of a drag in the order a frame makes them, without
// the frame driver: the start, the pointer over the target's node, the drop
// or the cancel, the end. The target then hears DragLeave as well, which a
// frame sends only when the pointer leaves it.
static void Drag(const Scenario& scenario, World& world, ZORPLMNavDropSource& source,
                 ZORPLMNavDropTarget& dropTarget, PathElement* target, Observation& seen)
{
    source.StartDrag();
    // Read straight after StartDrag, while the last source line is still the one that closed the
    // start; later calls may add more.
    std::vector<std::string> lines = SourceLines();
    seen.startEnd = lines.empty() ? "" : lines.back();
    seen.draggedAfterStart = source.IsDragged();
    seen.started = seen.draggedAfterStart == 1;
    // If the start failed, no target call is made, and the end-of-drag fields keep their initial
    // values. Violations therefore looks at those fields only when draggedAfterStart is set.
    if (seen.draggedAfterStart) {
        unsigned long allowed = control::LastUIDragEffects().value_or(0);
        // Emptied only after a successful start, so the drop meets a drag under way with nothing
        // on its clipboard.
        if (scenario.emptyClipboard)
            PLMCCPDragServices::ClearClipboard(1);
        unsigned long effect = 0;
        POINTL point = {5, 5};
        dropTarget.DragEnter(&world.dialog, 0, point, allowed, effect);
        dropTarget.DragOver(&world.dialog, 0, point, allowed, effect);
        effect = 0;
        dropTarget.DragOverRep(&world.dialog, 0, target, allowed, effect);
        if (scenario.cancelled) {
            source.CancelDrag();
        } else {
            seen.dropped = true;
            // Cleared so that an effect left by DragOverRep cannot pass for the drop's own answer.
            effect = 0;
            dropTarget.DropOverRep(&world.dialog, 0, target, allowed, effect);
            seen.dropEffect = effect;
            source.EndDrop(effect);
        }
        dropTarget.DragLeave(&world.dialog);
        seen.draggedAfterEnd = source.IsDragged();
        seen.clipboardEmptyAtEnd = control::ClipboardComponents().empty();
    }
}

Observation RunScenario(const Scenario& scenario, int failAt, bool andAfter)
{
    Observation seen;
    control::Reset();
    control::SetTraceEcho(false);
    // Taken after the reset and before anything is registered or built, so that whatever this run
    // creates counts against the baseline.
    int baseline = control::LiveCount();
    std::uint64_t mark = control::LiveMark();
    RegisterTestApproval(SourceTestLateType);
    RegisterTestApproval(DropTestLateType);
    ResetApprovalScript();
    Script().dragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Script().approvedEffect = DROPEFFECT_MOVE;
    Script().pasteEffect = DROPEFFECT_MOVE;
    if (scenario.refused)
        control::DocumentApproval().dropResult = E_FAIL;
    {
        // The block destroys target, source and world, in that order, before the references are
        // counted; objects still alive would otherwise show up as leaks.
        World world;
        PathElement* target = world.Node("target");
        for (int i = 0; i < scenario.nodes; ++i)
            world.Select(world.Node("dragged " + std::to_string(i)));
        std::unique_ptr<ZORPLMNavDropSource> source(scenario.approvedSource
                                                        ? new ApprovedSource(&world.source)
                                                        : new ZORPLMNavDropSource(&world.source));
        // The counter outlives a run, so without this an earlier run's failed pastes would be
        // charged to this one.
        FailedPastesWithEffect = 0;
        std::unique_ptr<ZORPLMNavDropTarget> dropTarget(
            scenario.approvedTarget ? static_cast<ZORPLMNavDropTarget*>(
                                          new CheckedTarget<ApprovedTarget>(&world.target))
                                    : new CheckedTarget<ZORPLMNavDropTarget>(&world.target));
        // Only the drag itself runs under faults; building the world and selecting the nodes stay
        // outside. With failAt 0 nothing is made to fail, which gives the clean run.
        const conformance::FaultedDrag faulted = conformance::PlayFaulted(
            failAt, andAfter, [&] { Drag(scenario, world, *source, *dropTarget, target, seen); });
        seen.performed = faulted.performed;
        seen.injected = faulted.injected;
        // A paste or cut may go through the scripted test approval or the document-level one, so
        // both are added up.
        seen.pastes = Script().pastes + control::DocumentApproval().pastes;
        seen.cuts = static_cast<int>(Script().cuts.size()) +
                    control::CountCalls("PLMDocumentCCPApproval::DoCut");
        seen.sourceLines = SourceLines();
        seen.failedPastesWithEffect = FailedPastesWithEffect;
    }
    seen.leaks = ResetAndFindImbalance(baseline, mark);
    seen.balanced = seen.leaks.empty();
    return seen;
}

int CountFallibleOperations(const Scenario& scenario)
{
    // Plays a whole clean drag to get the number, resetting the host on the way. A sweep then uses
    // 1 up to this count as failAt.
    return RunScenario(scenario, 0, false).performed;
}

std::vector<Violation> Violations(const Scenario& scenario, const Observation& seen)
{
    // The tally groups by kind, so text that varies from run to run belongs in the detail; in the
    // kind it would split one fault into many reports.
    std::vector<Violation> wrong;
    auto has = [&](const char* line) {
        return std::find(seen.sourceLines.begin(), seen.sourceLines.end(), line) !=
               seen.sourceLines.end();
    };
    if (!seen.balanced)
        wrong.push_back({"references not given back", seen.leaks});
    if (!seen.started && seen.startEnd == texts::Started)
        wrong.push_back({"dragged flag down after a start that says it started", ""});
    if (seen.started && seen.startEnd != texts::Started)
        wrong.push_back({std::string("trace text changed: a started drag ends its start with \"") +
                             texts::Started + "\"",
                         "it ends with \"" + seen.startEnd + "\""});
    // A start that says it started with the flag down was already noted above, so that text is
    // excluded here to avoid a second report.
    if (!seen.started && seen.startEnd != texts::StartFailed && seen.startEnd != texts::Started)
        wrong.push_back({std::string("trace text changed: a failed start ends with \"") +
                             texts::StartFailed + "\"",
                         "it ends with \"" + seen.startEnd + "\""});
    if (seen.draggedAfterStart && seen.draggedAfterEnd != 0)
        wrong.push_back({"dragged flag still set after the end of the drag", ""});
    if (seen.draggedAfterStart && !seen.clipboardEmptyAtEnd)
        wrong.push_back({"drag clipboard not cleared at the end of the drag", ""});
    if (seen.dropped && seen.pastes == 0 && seen.dropEffect != 0)
        wrong.push_back(
            {"drop without paste reported an effect", "effect " + std::to_string(seen.dropEffect)});
    // A cut needs both a paste and the move bit. With one paste and effect 1 (copy), 1 & 2 is 0
    // and any cut is a violation; with effect 2 (move) it passes.
    if (seen.cuts > 0 && (seen.pastes == 0 || !(seen.dropEffect & DROPEFFECT_MOVE)))
        wrong.push_back({"cut after a drop that did not move anything", ""});
    if (seen.failedPastesWithEffect > 0)
        wrong.push_back({"a failed paste reported an effect", ""});
    if (scenario.cancelled && seen.cuts > 0)
        wrong.push_back({"cut after a cancelled drag", ""});
    auto injected = [&](control::Op op) {
        return std::find(seen.injected.begin(), seen.injected.end(), op) != seen.injected.end();
    };
    if (injected(control::Op::Cut) && !has(texts::CutFailed))
        wrong.push_back({"failed cut without its error line", ""});
    if (injected(control::Op::StartUIDrag) && !has(texts::CancelDrag))
        wrong.push_back({"failed user-interface drag not cancelled", ""});
    auto fillFailed =
        std::find(seen.sourceLines.begin(), seen.sourceLines.end(), texts::StartFailed);
    // The failure line must come directly after the CanDragEnabled line. The tests for begin and
    // end come first because the iterator is then stepped back and read: a failure line at index 0
    // has no predecessor, and a missing one cannot be judged by its neighbour.
    if (injected(control::Op::ClipboardFill) &&
        (fillFailed == seen.sourceLines.begin() || fillFailed == seen.sourceLines.end() ||
         *(fillFailed - 1) != texts::CanDragEnabled))
        wrong.push_back({"failed clipboard fill without its lines", ""});
    return wrong;
}
