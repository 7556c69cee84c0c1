#include "internal/Checks.h"

#include <algorithm>
#include <set>
#include <vector>

#include "ConformanceModule.h"
#include "ZORCom.h"
#include "internal/Play.h"
#include "internal/Scenario.h"

using hostsim::control::TraceCall;

namespace conformance {

namespace {

const char* const SourceTag = "PLMDragAndDrop";
const char* const TargetTag = "";

Verdict Kept()
{
    return {};
}

Verdict Broken(const std::string& by)
{
    return {false, by};
}

std::string Changes(const Play& play)
{
    return "added" + Describe(play.added) + ", removed" + Describe(play.removed);
}

/// "<n> pasted (<node path> ...)": the instances the drag added, those under
/// the target by their node's path in the target editor.
std::string Pasted(const Play& play)
{
    std::string paths;
    for (const ModelInstance& instance : play.added)
        paths += (paths.empty() ? "" : " ") +
                 (instance.parent == play.targetComponent ? play.targetNode : instance.parent) +
                 "/" + instance.name;
    return std::to_string(play.added.size()) + " pasted (" + paths + ")";
}

/// The first step that reported a drop effect other than 0.
std::string FirstEffect(const Play& play)
{
    for (const StepMark& mark : play.marks)
        if ((mark.call.rfind("Drop", 0) == 0 || mark.call.rfind("EndDrop", 0) == 0) &&
            mark.call.back() != '0')
            return mark.call;
    return "";
}

Verdict References(const Play& play)
{
    if (play.leaks.empty())
        return Kept();
    return Broken("after the drag: " + play.leaks);
}

Verdict NoDropNoCut(const Play& play)
{
    if (!play.cuts.empty())
        return Broken(play.cuts.front() + " asked DoCut");
    const std::string effect = FirstEffect(play);
    if (!effect.empty())
        return Broken(effect + " reported a drop");
    if (!play.added.empty() || !play.removed.empty())
        return Broken("the model changed: " + Changes(play));
    return Kept();
}

Verdict Clipboard(const Play& play)
{
    if (play.clipboardEmptyAtEnd)
        return Kept();
    const std::string last = play.marks.empty() ? "the drag" : play.marks.back().call;
    return Broken(last + " left " + std::to_string(play.clipboardLeft) +
                  " objects on the drag clipboard");
}

/// The effect a drop reports in `scenario`: copy with Control or without an
/// approved move, else move.
unsigned long ExpectedEffect(const Scenario& scenario, const Play& play)
{
    if (EndsWithoutDrop(scenario))
        return 0;
    return !scenario.control && (play.outcome.allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE
                                                                         : DROPEFFECT_COPY;
}

Verdict CutOnce(const ConformanceModule& module, const Scenario& scenario, const Play& play)
{
    const bool move = ExpectedEffect(scenario, play) == DROPEFFECT_MOVE;
    if (!move) {
        if (!play.cuts.empty())
            return Broken(play.cuts.front() + " asked DoCut after a copy");
        return Kept();
    }
    if (play.added.empty())
        return Broken("the move was not pasted: " + Changes(play));
    if (!(play.outcome.finalEffect & DROPEFFECT_MOVE))
        return Broken("ended as a copy: " + Pasted(play) + ", " +
                      (play.cuts.empty() ? "not cut" : "cut at " + play.cuts.front()));
    if (module.approvalLateType.empty())
        return Broken("a move was pasted, but the description names no approval late type whose "
                      "cuts could be counted");
    if (play.cuts.empty())
        return Broken("EndDrop " + std::to_string(play.outcome.finalEffect) +
                      " asked no DoCut after a pasted move");
    if (play.cuts.size() > 1)
        return Broken(play.cuts[1] + " asked DoCut a second time");
    return Kept();
}

/// The calls after the pointer's last move over the target.
std::vector<std::string> EndingCalls(const Play& play)
{
    std::size_t last = play.marks.size();
    while (last > 0 && play.marks[last - 1].call.rfind("DragOver", 0) != 0)
        --last;
    std::vector<std::string> calls;
    for (std::size_t i = last; i < play.marks.size(); ++i)
        calls.push_back(play.marks[i].call);
    return calls;
}

std::vector<std::string> TableEnding(const Scenario& scenario, const Play& play)
{
    const std::string effect = std::to_string(ExpectedEffect(scenario, play));
    if (scenario.ending == hostsim::Ending::Cancel)
        return {"DragLeave 0", "CancelDrag 0"};
    if (EndsWithoutDrop(scenario))
        return {"DragLeave 0", "EndDrop 0"};
    return {"DropOverRep " + effect, "EndDrop " + effect};
}

Verdict AsTheTable(const Scenario& scenario, const Play& play)
{
    if (!play.outcome.started)
        return Broken("StartDrag did not start the drag");
    const std::vector<std::string> expected = TableEnding(scenario, play);
    const std::vector<std::string> calls = EndingCalls(play);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string seen = i < calls.size() ? calls[i] : "nothing";
        if (seen != expected[i])
            return Broken(seen + " where the table has " + expected[i]);
    }
    if (calls.size() > expected.size())
        return Broken(calls[expected.size()] + " after the table's ending");
    std::multiset<std::string> pasted;
    for (const ModelInstance& instance : play.added)
        if (instance.parent == play.targetComponent)
            pasted.insert(instance.component);
    const bool drop = !EndsWithoutDrop(scenario);
    if (drop ? pasted != play.draggedComponents || pasted.size() != play.added.size()
             : !play.added.empty() || !play.removed.empty())
        return Broken("the model after the drag: " + Changes(play));
    return Kept();
}

/// What is wrong with a play with a failure injected; empty when nothing.
std::string SweepViolation(const Play& play)
{
    if (!play.leaks.empty())
        return "references not given back: " + play.leaks;
    if (play.draggedAfterEnd != 0)
        return "the dragged flag is still set after the drag";
    if (!play.clipboardEmptyAtEnd)
        return "the drag clipboard was not emptied";
    std::multiset<std::string> pasted;
    for (const ModelInstance& instance : play.added) {
        if (instance.parent != play.targetComponent)
            return "pasted elsewhere than onto the target: " + Changes(play);
        pasted.insert(instance.component);
    }
    for (const std::string& component : pasted)
        if (pasted.count(component) > play.draggedComponents.count(component))
            return "duplicated: " + Changes(play);
    for (const ModelInstance& instance : play.removed)
        if (!play.draggedInstances.count(instance) || !pasted.count(instance.component))
            return "lost: " + Changes(play);
    if (!pasted.empty() && pasted.size() != play.draggedComponents.size() &&
        !play.failedInGathering)
        return "part of the selection pasted without a failure to explain it: " + Changes(play);
    const unsigned long reported = play.outcome.finalEffect;
    if (reported == 0 && (!play.added.empty() || !play.removed.empty()))
        return "no drop effect reported, but the model changed: " + Changes(play);
    if (!(reported & DROPEFFECT_MOVE) && !play.cuts.empty())
        return play.cuts.front() + " asked DoCut without a move";
    return "";
}

Verdict Sweep(const ConformanceModule& module, const Scenario& scenario, const Play& clean)
{
    for (int n = 1; n <= clean.performed; ++n) {
        for (bool andAfter : {false, true}) {
            const Play play = PlayScenario(module, scenario, n, andAfter, *clean.frame);
            const std::string wrong = SweepViolation(play);
            if (wrong.empty())
                continue;
            std::string by = "host operation " + std::to_string(n);
            by += andAfter ? " and after (" : " (";
            by +=
                play.injected.empty() ? "nothing" : hostsim::control::OpName(play.injected.front());
            by += ") failing: ";
            return Broken(by + wrong);
        }
    }
    return Kept();
}

/// Where the channel's calls leave a piece of a line or break one: each a
/// whole line, and on the target's channel each carrying the target's address.
Verdict TraceLines(const Play& play)
{
    bool pieceOpen[2] = {false, false};
    for (std::size_t i = 0; i < play.traceCalls.size(); ++i) {
        const TraceCall& call = play.traceCalls[i];
        const bool onTarget = call.tag == TargetTag;
        if (!onTarget && call.tag != SourceTag)
            continue;
        const std::string at = StepAt(play, i, &StepMark::traceCalls) + ": " + call.operation +
                               "(\"" + call.text + "\")";
        const std::size_t newline = call.text.find('\n');
        const bool ends = call.operation != "TraPut" || newline == call.text.size() - 1;
        if (newline != std::string::npos && newline != call.text.size() - 1)
            return Broken(at + " breaks a line inside its text");
        if (call.operation != "TraPut" && newline != std::string::npos)
            return Broken(at + " ends a line inside its text");
        if (onTarget && (call.operation != "TraPutXLN" || call.value != play.targetAddress))
            return Broken(at + " does not carry the drop target's address");
        pieceOpen[onTarget] = !ends;
    }
    if (pieceOpen[0] || pieceOpen[1])
        return Broken("after the drag: a line on the " +
                      std::string(pieceOpen[0] ? "drag source's" : "drop target's") +
                      " channel was never ended");
    return Kept();
}

} // namespace

Verdict CheckScenario(Promise promise, const ConformanceModule& module, const Scenario& scenario,
                      const Play& clean)
{
    if (!clean.setupProblem.empty())
        return Broken(clean.setupProblem);
    switch (promise) {
    case Promise::ReferencesGivenBack: return References(clean);
    case Promise::NoDropNoCutWhenRefused: return NoDropNoCut(clean);
    case Promise::ClipboardEmptyAtTheEnd: return Clipboard(clean);
    case Promise::MoveCutOnceCopyNever: return CutOnce(module, scenario, clean);
    case Promise::EndsAsTheTableSays: return AsTheTable(scenario, clean);
    case Promise::SweepLosesNothing: return Sweep(module, scenario, clean);
    case Promise::TraceLinesWellFormed: return TraceLines(clean);
    case Promise::SlotsUnchanged: break;
    }
    return CheckModule(promise, module);
}

Verdict CheckModule(Promise promise, const ConformanceModule& module)
{
    if (promise == Promise::SlotsUnchanged && !module.slotProblems.empty())
        return Broken(module.slotProblems.front());
    return Kept();
}

} // namespace conformance
