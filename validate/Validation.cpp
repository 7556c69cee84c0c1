/*
 * Runs the whole validation from the parent's side and gathers one report. For each frame and
 * scenario it starts this program again as a child, parses the lines the child wrote, works out
 * how the child ended, and merges both into one row per promise. Cases left out by the level or
 * the chosen frames start no child but still get their rows, marked as not run. The fuzzed
 * sequences follow in one more child, and the promises about the module as a whole are checked
 * last, in this process.
 */
#include "Validation.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "ChildProcess.h"
#include "ChildProtocol.h"
#include "Frames.h"
#include "HostileFrame.h"
#include "ScenarioChild.h"
#include "internal/Checks.h"
#include "internal/Scenario.h"

namespace validate {

namespace {

using namespace conformance;

/// What one child answered: the verdict of each promise, the call it died in.
struct Answers {
    std::map<std::string, Verdict> verdicts;
    std::string lastCall;
    std::string sequence; ///< the last fuzzed call sequence begun
};

// Sorts the child's lines by their first field and skips lines of other kinds, such as text the
// module printed itself. A later line of the same kind replaces an earlier one, so `sequence` ends
// as the one that was playing when the output stopped.
Answers Read(const std::string& output)
{
    Answers answers;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        std::getline(fields, kind, '\t');
        if (kind == LastCallLine) {
            std::getline(fields, answers.lastCall);
        } else if (kind == SequenceLine) {
            std::getline(fields, answers.sequence);
        } else if (kind == ResultLine) {
            std::string promise;
            std::string kept;
            Verdict verdict;
            std::getline(fields, promise, '\t');
            std::getline(fields, kept, '\t');
            // The reason is the rest of the line and may be empty, as it is the last field.
            std::getline(fields, verdict.brokenBy);
            // A missing or cut field counts as broken, since nothing but "1" means kept.
            verdict.kept = kept == "1";
            answers.verdicts[promise] = verdict;
        }
    }
    return answers;
}

/// Why a child gave no verdict for some promise; empty when it ended well.
std::string Death(const ChildResult& child, const Answers& answers, const Options& options)
{
    std::string how;
    if (!child.started)
        return "the scenario's process could not be started: " + child.failure;
    // The timeout is tested first, so a child that has both a timeout and a death is reported as
    // hung.
    if (child.timedOut)
        how = "hung past " + std::to_string(options.timeoutSeconds) + " s";
    else if (!child.death.empty())
        how = "crashed with " + child.death;
    else if (child.exitCode != 0)
        how = "exited with status " + std::to_string(child.exitCode);
    else
        return "";
    // With a timeout of 120 and a last call C but no sequence, this gives "hung past 120 s during
    // C".
    return how + (answers.lastCall.empty() ? "" : " during " + answers.lastCall) +
           (answers.sequence.empty() ? "" : ", in " + answers.sequence);
}

/// Fills `result` from the child's answer for its promise: not run, the
/// verdict, or how the child died before giving one. A child that dies after
/// its verdicts (in its exit functions, say) breaks the promises it kept.
void Answer(const Answers& answers, const std::string& death, bool run, Result& result)
{
    auto answer = answers.verdicts.find(result.promise);
    if (!run) {
        // `kept` stays true as the caller set it; readers must look at `run` first, as AnyBroken
        // in main.cpp does.
        result.run = false;
    } else if (answer != answers.verdicts.end()) {
        result.kept = answer->second.kept && death.empty();
        // A verdict that was already broken keeps its own reason, even if the child died later.
        result.brokenBy = answer->second.kept && !death.empty()
                              ? "kept, but then the scenario's process " + death
                              : answer->second.brokenBy;
    } else {
        result.kept = false;
        result.brokenBy = death.empty() ? "the scenario's process gave no verdict" : death;
    }
}

// Passes the child the hidden --play option with the frame and level, so that its main takes the
// same decisions as this one.
void PlayScenarioInChild(const ConformanceModule& module, const Scenario& scenario,
                         const Frame& frame, const Options& options, ConformanceReport& report)
{
    const bool plays = Plays(options, frame) && LevelPlays(options.level, scenario);
    ChildResult child;
    if (plays)
        child = RunSelf({"--play", scenario.name, "--frame", frame.Name(), "--level",
                         std::to_string(options.level), options.library},
                        options.timeoutSeconds);
    const Answers answers = Read(child.output);
    const std::string death = plays ? Death(child, answers, options) : "";
    for (const PromiseInfo& info : Promises()) {
        if (!info.perScenario ||
            !Applies(info.promise, scenario, ExpectationOf(module, scenario)) ||
            !frame.Applies(info.promise))
            continue;
        Result result{module.name, info.name, scenario.name, frame.Name(), true, "", true};
        // At level 1 a child may run well and yet give no verdict for SweepLosesNothing; the level
        // test makes that row "not run" instead of a broken promise.
        Answer(answers, death, plays && LevelIncludes(options.level, info.promise), result);
        report.Record(result);
    }
}

/// The fuzzed call sequences, in a child of their own: their row is the hostile frame's.
void FuzzSequencesInChild(const ConformanceModule& module, const Options& options,
                          ConformanceReport& report)
{
    const Frame& hostile = HostileFrame::Instance();
    const PromiseInfo& info = InfoOf(Promise::FuzzedSequencesHold);
    // Both conditions are needed: level 10 with just the driver frame chosen leaves the sequences
    // out, and so does the hostile frame at level 9.
    const bool plays =
        Plays(options, hostile) && LevelIncludes(options.level, Promise::FuzzedSequencesHold);
    ChildResult child;
    if (plays)
        child = RunSelf({"--fuzz", "--seed", std::to_string(options.seed), "--sequences",
                         std::to_string(options.sequences), options.library},
                        options.timeoutSeconds);
    const Answers answers = Read(child.output);
    Result result{module.name, info.name, "module", hostile.Name(), true, "", true};
    Answer(answers, plays ? Death(child, answers, options) : "", plays, result);
    report.Record(result);
}

} // namespace

// Naming a frame does not lift its level: a frame asked for below its first level is still not
// played.
bool Plays(const Options& options, const Frame& frame)
{
    const bool chosen = options.frames.empty() ||
                        std::find(options.frames.begin(), options.frames.end(), frame.Name()) !=
                            options.frames.end();
    return chosen && options.level >= FirstLevel(frame);
}

ConformanceReport Validate(const ConformanceModule& module, const Options& options)
{
    ConformanceReport report;
    for (const Frame* frame : Frames())
        for (const Scenario& scenario : Scenarios())
            PlayScenarioInChild(module, scenario, *frame, options, report);
    FuzzSequencesInChild(module, options, report);
    // Kept once, whatever the frame: the frame driver's column has them.
    for (const PromiseInfo& info : Promises())
        if (!info.perScenario && info.promise != Promise::FuzzedSequencesHold) {
            // Neither the level nor the chosen frames matter here, so these rows are marked as run
            // in every report.
            const Verdict verdict = CheckModule(info.promise, module);
            report.Record({module.name, info.name, "module", Frames().front()->Name(), verdict.kept,
                           verdict.brokenBy, true});
        }
    return report;
}

} // namespace validate
