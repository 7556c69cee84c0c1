/*
 * Turns one drag into a single line of JSON by appending strings. WriteDragJson first sorts the
 * story lines into trace and journal arrays as its two flags ask, then streams the fields in a
 * fixed order. Text values pass through text::JsonQuoted, while the small helpers build the nested
 * arrays and objects as finished strings. Nothing is kept between calls, so the arguments alone
 * decide the line.
 */
#include "DragJson.h"

#include "Effects.h"
#include "HostCalls.h"
#include "JsonQuoting.h"

namespace navsim {

namespace {

std::string Array(const std::vector<std::string>& items)
{
    std::string json = "[";
    // The opening bracket alone is one character, so a size above 1 means an item is already in
    // and the next needs a comma before it; no items give "[]".
    for (const std::string& item : items)
        json += (json.size() > 1 ? "," : "") + text::JsonQuoted(item);
    return json + "]";
}

/// The nodes as objects: [{"editor":"left","path":"bicycle/frame/lamp"}].
std::string Nodes(const std::vector<EditorNode>& nodes)
{
    std::string json = "[";
    for (const EditorNode& node : nodes)
        json += (json.size() > 1 ? "," : "") + std::string("{\"editor\":") +
                text::JsonQuoted(node.editor) + ",\"path\":" + text::JsonQuoted(node.path) + "}";
    return json + "]";
}

const char* EndingWord(Ending ending)
{
    switch (ending) {
    case Ending::Drop: return "drop";
    case Ending::Outside: return "outside";
    case Ending::Cancel: return "cancel";
    }
    // Reached only by a value that none of the cases name, so that the field still gets a string.
    return "?";
}

/// Every effect the target reported while the pointer moved, and why the
/// approval refused where it did ("" elsewhere).
std::string Feedback(const DragReport& report)
{
    std::string json = "[";
    for (std::size_t i = 0; i < report.steps.size(); ++i) {
        const hostsim::DragStep& step = report.steps[i];
        // Steps other than these pointer calls are skipped, but the index still counts them:
        // refusals is read at the step's own position, and a position past its end gives an empty
        // reason.
        if (step.callback != "DragEnter" && step.callback != "DragOver" &&
            step.callback != "DragOverRep")
            continue;
        json += json.size() > 1 ? "," : "";
        json += "{\"call\":" + text::JsonQuoted(step.callback) +
                ",\"node\":" + text::JsonQuoted(step.node) +
                ",\"effect\":" + text::JsonQuoted(EffectNames(step.effect)) + ",\"reason\":" +
                text::JsonQuoted(i < report.refusals.size() ? report.refusals[i] : "") + "}";
    }
    return json + "]";
}

} // namespace

std::string JournalText(const StoryLine& line)
{
    switch (line.kind) {
    case StoryLine::Kind::Answer: return "-> " + line.text;
    case StoryLine::Kind::Trace: return "trace: " + line.text;
    case StoryLine::Kind::Feedback: return "";
    // Calls and host calls: Told appends a host call's answer, while a frame call's answer follows
    // as its own Answer line.
    default: return Told(line);
    }
}

void WriteDragJson(std::ostream& out, const DragSpec& request, const DragReport& report,
                   const std::vector<StoryLine>& lines, bool trace, bool journal)
{
    std::vector<std::string> traceLines;
    std::vector<std::string> journalLines;
    for (const StoryLine& line : lines) {
        if (trace && line.kind == StoryLine::Kind::Trace)
            traceLines.push_back(line.text);
        // A trace line enters the journal only when both flags are set. Feedback lines must be
        // dropped here, since JournalText would turn each into an empty string in the array.
        if (journal && line.kind != StoryLine::Kind::Feedback &&
            (trace || line.kind != StoryLine::Kind::Trace))
            journalLines.push_back(JournalText(line));
    }
    out << "{\"from\":" << text::JsonQuoted(request.from)
        << ",\"dragged\":" << Array(report.dragged) << ",\"to\":" << text::JsonQuoted(request.to)
        << ",\"onto\":" << text::JsonQuoted(PathString(request.onto))
        << ",\"ending\":" << text::JsonQuoted(EndingWord(request.ending))
        << ",\"keys\":" << text::JsonQuoted(KeysWord(request))
        << ",\"started\":" << (report.started ? "true" : "false")
        << ",\"allowed\":" << text::JsonQuoted(EffectNames(report.allowed))
        << ",\"target\":" << text::JsonQuoted(report.node) << ",\"feedback\":" << Feedback(report)
        << ",\"effect\":" << text::JsonQuoted(EffectNames(report.effect))
        << ",\"outcome\":" << text::JsonQuoted(OutcomeWord(report.outcome))
        << ",\"reason\":" << text::JsonQuoted(report.reason)
        << ",\"pasted\":" << Nodes(ChangedNodes(report.changes, false))
        << ",\"cut\":" << Nodes(ChangedNodes(report.changes, true))
        << ",\"trace\":" << Array(traceLines) << ",\"journal\":" << Array(journalLines) << "}\n";
}

} // namespace navsim
