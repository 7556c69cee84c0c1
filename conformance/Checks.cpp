/*
 * Turns the record of a simulated drag into a verdict on one promise at a time. CheckScenario
 * rules out a faulty module statement or setup, works out how the drag is expected to end, and
 * passes the clean play to the check for the promise. The sweep check plays the scenario again
 * with failures injected and judges those plays by the looser rules of SweepViolation. Promises
 * about the module as a whole go on to CheckModule. A check stops at its first violation, whose
 * text becomes the verdict.
 */
#include "internal/Checks.h"

#include <algorithm>
#include <set>
#include <vector>

#include "ConformanceModule.h"
#include "ZORCom.h"
#include "internal/Fuzz.h"
#include "internal/Play.h"
#include "internal/Scenario.h"

using hostsim::control::TraceCall;

namespace conformance {

namespace {

// TraceLines tells the two channels apart by these tags and skips calls that carry any other.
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

/// The instances by their nodes' paths: a dragged one by the node it was
/// dragged from, one under the target by the target's node, any other by its
/// parent component; "none" for none.
std::string NodePaths(const Play& play, const ModelInstances& instances)
{
    std::string paths;
    for (const ModelInstance& instance : instances) {
        auto dragged = play.draggedInstances.find(instance);
        const std::string path = dragged != play.draggedInstances.end() ? dragged->second
                                 : instance.parent == play.targetComponent
                                     ? play.targetNode + "/" + instance.name
                                     : instance.parent + "/" + instance.name;
        paths += (paths.empty() ? "" : " ") + path;
    }
    return paths.empty() ? "none" : paths;
}

std::string Changes(const Play& play)
{
    return "added " + NodePaths(play, play.added) + ", removed " + NodePaths(play, play.removed);
}

/// "<n> pasted (<node path> ...)": the instances the drag added.
std::string Pasted(const Play& play)
{
    return std::to_string(play.added.size()) + " pasted (" + NodePaths(play, play.added) + ")";
}

/// "not cut", or "cut at <step>".
std::string CutText(const Play& play)
{
    return play.cuts.empty() ? "not cut" : "cut at " + play.cuts.front();
}

/// The first step that reported a drop effect other than 0.
std::string FirstEffect(const Play& play)
{
    // Marks read like "DropOverRep 2" or "EndDrop 0", and the prefix "Drop" takes in DropOverRep.
    // The prefix is tested first, so back() is not reached on an empty text.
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

// Never looks at the expectation: the caller must pass a scenario that is to end without a drop,
// or a proper drop would be reported as broken. A cut is looked for first, then a reported effect,
// then a changed model.
Verdict NoDropNoCut(const Play& play)
{
    if (!play.cuts.empty())
        return Broken(play.cuts.front() + " asked DoCut: " + Changes(play));
    const std::string effect = FirstEffect(play);
    if (!effect.empty())
        return Broken(effect + " reported a drop onto " + play.targetNode);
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

/// The effect a drop reports in `scenario` ending as `expected`: copy with
/// Control, without an approved move or where the module states a copy, else
/// move; 0 without a drop.
unsigned long ExpectedEffect(const Scenario& scenario, Expectation expected, const Play& play)
{
    if (EndsWithoutDrop(scenario, expected))
        return 0;
    // Control wins over what is allowed: with both copy and move allowed, the result is move
    // without Control and copy with it.
    const bool move = !scenario.control && expected != Expectation::EndsAsACopy &&
                      (play.outcome.allowed & DROPEFFECT_MOVE);
    return move ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

// Judges the cuts by the effect the scenario should end with. Anything but a move, an ending
// without a drop included, must ask no DoCut; a move must be pasted, be reported as a move and ask
// exactly one.
Verdict CutOnce(const ConformanceModule& module, const Scenario& scenario, Expectation expected,
                const Play& play)
{
    const bool move = ExpectedEffect(scenario, expected, play) == DROPEFFECT_MOVE;
    if (!move) {
        // Tested before the cuts so that a move against the module's statement is reported as
        // such, and not merely as a cut after a copy.
        if (expected == Expectation::EndsAsACopy && (play.outcome.finalEffect & DROPEFFECT_MOVE))
            return Broken("ended as a move where the module states a copy: " + Pasted(play) + ", " +
                          CutText(play));
        if (!play.cuts.empty())
            return Broken(play.cuts.front() + " asked DoCut after a copy: " + Changes(play));
        return Kept();
    }
    if (play.added.empty())
        return Broken("the move was not pasted: " + Changes(play));
    if (!(play.outcome.finalEffect & DROPEFFECT_MOVE))
        return Broken("ended as a copy: " + Pasted(play) + ", " + CutText(play));
    // Cuts are counted through the approval object, so without its late type an empty list would
    // not show that DoCut was left out.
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
    // Walks back from the end to just after the last DragOver. A play ending in DragOver,
    // DropOverRep 2, EndDrop 2 gives the last two; a play without a DragOver gives all its calls.
    std::size_t last = play.marks.size();
    while (last > 0 && play.marks[last - 1].call.rfind("DragOver", 0) != 0)
        --last;
    std::vector<std::string> calls;
    for (std::size_t i = last; i < play.marks.size(); ++i)
        calls.push_back(play.marks[i].call);
    return calls;
}

std::vector<std::string> TableEnding(const Scenario& scenario, Expectation expected,
                                     const Play& play)
{
    const std::string effect = std::to_string(ExpectedEffect(scenario, expected, play));
    // Cancel is tested first because it closes with CancelDrag, while the other endings without a
    // drop close with EndDrop 0.
    if (scenario.ending == hostsim::Ending::Cancel)
        return {"DragLeave 0", "CancelDrag 0"};
    if (EndsWithoutDrop(scenario, expected))
        return {"DragLeave 0", "EndDrop 0"};
    return {"DropOverRep " + effect, "EndDrop " + effect};
}

/// Who says how the drag ends: the table, or the module's statement.
std::string WhoSays(Expectation expected, const Play& play)
{
    switch (expected) {
    case Expectation::EndsAsACopy: return "the module states it ends as a copy with";
    case Expectation::Refused:
        return "the module states it refuses onto " + play.targetNode + " with";
    case Expectation::AsTheTable: break;
    }
    return "the table has";
}

// Compares the closing calls with the expected ones as text, position by position, so both the
// order and the reported effect must agree. Only then is the model compared with what was dragged.
Verdict AsTheTable(const Scenario& scenario, Expectation expected, const Play& play)
{
    if (!play.outcome.started)
        return Broken("StartDrag did not start the drag");
    const std::vector<std::string> ending = TableEnding(scenario, expected, play);
    const std::vector<std::string> calls = EndingCalls(play);
    for (std::size_t i = 0; i < ending.size(); ++i) {
        // A play that stopped early has no call at this position and is reported as "nothing"
        // where one was expected.
        const std::string seen = i < calls.size() ? calls[i] : "nothing";
        if (seen != ending[i])
            return Broken(seen + " where " + WhoSays(expected, play) + " " + ending[i]);
    }
    if (calls.size() > ending.size())
        return Broken(calls[ending.size()] + " after " +
                      (expected == Expectation::AsTheTable ? "the table's ending"
                                                           : "the ending the module states"));
    // A multiset, because the same component may be dragged more than once and each must arrive as
    // often as it was dragged.
    std::multiset<std::string> pasted;
    for (const ModelInstance& instance : play.added)
        if (instance.parent == play.targetComponent)
            pasted.insert(instance.component);
    const bool drop = !EndsWithoutDrop(scenario, expected);
    // The size test catches instances added elsewhere: with two dragged, two pasted on the target
    // and one under another parent, the components match but 2 differs from 3.
    if (drop ? pasted != play.draggedComponents || pasted.size() != play.added.size()
             : !play.added.empty() || !play.removed.empty())
        return Broken("the model after the drag: " + Changes(play));
    return Kept();
}

// Fails each host operation the clean play performed, first alone and then with all that follow,
// so 40 operations mean up to 80 plays. The clean play must still hold its frame, which every
// replay uses.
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
    // Indexed by onTarget: 0 is the source's channel, 1 the target's.
    bool pieceOpen[2] = {false, false};
    for (std::size_t i = 0; i < play.traceCalls.size(); ++i) {
        const TraceCall& call = play.traceCalls[i];
        const bool onTarget = call.tag == TargetTag;
        if (!onTarget && call.tag != SourceTag)
            continue;
        const std::string at = StepAt(play, i, &StepMark::traceCalls) + ": " + call.operation +
                               "(\"" + call.text + "\")";
        const std::size_t newline = call.text.find('\n');
        // Only TraPut can leave a line open: "a" opens a piece and a later "b\n" closes it. Other
        // operations are taken to end the line themselves, so a newline in their text is a
        // violation.
        const bool ends = call.operation != "TraPut" || newline == call.text.size() - 1;
        if (newline != std::string::npos && newline != call.text.size() - 1)
            return Broken(at + " breaks a line inside its text");
        if (call.operation != "TraPut" && newline != std::string::npos)
            return Broken(at + " ends a line inside its text");
        // On the target's channel even a TraPut that ends its line is refused, because only
        // TraPutXLN with the right value counts as carrying the address.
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

// Returns the first violation, or an empty text when there is none. An injected failure may
// rightly stop the drop, so the table's ending is not asked for, only that nothing leaks, is lost
// or is duplicated.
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
    // Counts per component: one dragged and two pasted gives 2 > 1. Fewer pasted than dragged
    // passes here and is judged below.
    for (const std::string& component : pasted)
        if (pasted.count(component) > play.draggedComponents.count(component))
            return "duplicated: " + Changes(play);
    // A removal is accepted only for a dragged instance whose component arrived on the target. A
    // pasted instance whose source stayed is no loss, so a cut that failed passes.
    for (const ModelInstance& instance : play.removed)
        if (!play.draggedInstances.count(instance) || !pasted.count(instance.component))
            return "lost: " + Changes(play);
    // Pasting nothing is accepted, but two of three dragged needs a failure during gathering to
    // account for the third.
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

// A bad statement or setup breaks whichever promise is asked for, since the play could then prove
// nothing about it.
Verdict CheckScenario(Promise promise, const ConformanceModule& module, const Scenario& scenario,
                      const Play& clean)
{
    const std::string statement = StatementProblem(module);
    if (!statement.empty())
        return Broken(statement);
    if (!clean.setupProblem.empty())
        return Broken(clean.setupProblem);
    const Expectation expected = ExpectationOf(module, scenario);
    switch (promise) {
    case Promise::ReferencesGivenBack: return References(clean);
    case Promise::NoDropNoCutWhenRefused: return NoDropNoCut(clean);
    case Promise::ClipboardEmptyAtTheEnd: return Clipboard(clean);
    case Promise::MoveCutOnceCopyNever: return CutOnce(module, scenario, expected, clean);
    case Promise::EndsAsTheTableSays: return AsTheTable(scenario, expected, clean);
    case Promise::SweepLosesNothing: return Sweep(module, scenario, clean);
    case Promise::TraceLinesWellFormed: return TraceLines(clean);
    // These two do not depend on the scenario, so asking for them here repeats the module-wide
    // check for each scenario.
    case Promise::SlotsUnchanged:
    case Promise::FuzzedSequencesHold: break;
    }
    return CheckModule(promise, module);
}

// Answers only the two module-wide promises. Any other promise comes back as kept without being
// examined, so those must go through CheckScenario.
Verdict CheckModule(Promise promise, const ConformanceModule& module)
{
    if (promise == Promise::SlotsUnchanged && !module.slotProblems.empty())
        return Broken(module.slotProblems.front());
    if (promise == Promise::FuzzedSequencesHold)
        return FuzzSequences(module, DefaultSeed, DefaultSequences);
    return Kept();
}

} // namespace conformance
