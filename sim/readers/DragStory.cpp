/*
 * Merges a drag's steps with the host's journal into one list in time order. StoryLines walks the
 * steps and gives each the journal entries from its own position up to the next step's, placed
 * between the line for the call and the line for its answer, with feedback last. The wording of
 * calls and answers comes from the HostCalls functions.
 */
#include "DragStory.h"

#include <algorithm>

#include "Effects.h"
#include "HostCalls.h"

namespace navsim {

namespace {

using hostsim::JournalEntry;

void AddEntries(std::vector<StoryLine>& lines, const std::vector<JournalEntry>& journal,
                std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const JournalEntry& entry = journal[i];
        if (entry.kind == JournalEntry::Kind::Trace)
            lines.push_back({StoryLine::Kind::Trace, entry.name, ""});
        else
            lines.push_back({StoryLine::Kind::Host, CallText(entry), AnswerText(entry)});
    }
}

/// The feedback a person sees once the pointer has settled at a place: the
/// effect of DragOverRep over a node, of DragOver over none.
bool Settles(const std::vector<hostsim::DragStep>& steps, std::size_t i)
{
    const hostsim::DragStep& step = steps[i];
    return step.callback == "DragOverRep" || (step.callback == "DragOver" && step.node.empty());
}

/// "over garage/catalogue: none (read-only)": the effect, and why it is none.
std::string FeedbackText(const DragReport& report, std::size_t i)
{
    const hostsim::DragStep& step = report.steps[i];
    std::string text =
        "over " + (step.node.empty() ? "no node" : step.node) + ": " + EffectNames(step.effect);
    // A position past the end of refusals counts as no reason, and the text then ends without
    // brackets.
    const std::string refusal = i < report.refusals.size() ? report.refusals[i] : "";
    return refusal.empty() ? text : text + " (" + refusal + ")";
}

} // namespace

std::string Told(const StoryLine& line)
{
    return line.answer.empty() ? line.text : line.text + " -> " + line.answer;
}

std::vector<StoryLine> StoryLines(const DragReport& report,
                                  const std::vector<JournalEntry>& journal)
{
    std::vector<StoryLine> lines;
    const std::vector<hostsim::DragStep>& steps = report.steps;
    // Where step i's entries begin, held within the journal; past the last step it is the
    // journal's end. With 8 entries and steps at 3 and 5, entries 0 to 2 come before the first
    // call, 3 and 4 under it, 5 to 7 under the second.
    auto at = [&](std::size_t i) {
        return i < steps.size() ? std::min(steps[i].journalFrom, journal.size()) : journal.size();
    };
    AddEntries(lines, journal, 0, at(0));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        lines.push_back({StoryLine::Kind::Call, StepCall(steps[i]), ""});
        AddEntries(lines, journal, at(i), std::max(at(i), at(i + 1)));
        std::string answer = StepAnswer(steps[i]);
        if (!answer.empty())
            lines.push_back({StoryLine::Kind::Answer, answer, ""});
        if (Settles(steps, i))
            lines.push_back({StoryLine::Kind::Feedback, FeedbackText(report, i), ""});
    }
    return lines;
}

} // namespace navsim
