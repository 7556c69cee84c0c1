#include "DragJson.h"

#include <cstdio>

#include "Effects.h"
#include "HostCalls.h"

namespace navsim {

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (char c : text) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

namespace {

std::string Array(const std::vector<std::string>& items)
{
    std::string json = "[";
    for (const std::string& item : items)
        json += (json.size() > 1 ? "," : "") + JsonString(item);
    return json + "]";
}

/// The nodes as objects: [{"editor":"left","path":"bicycle/frame/lamp"}].
std::string Nodes(const std::vector<EditorNode>& nodes)
{
    std::string json = "[";
    for (const EditorNode& node : nodes)
        json += (json.size() > 1 ? "," : "") + std::string("{\"editor\":") +
                JsonString(node.editor) + ",\"path\":" + JsonString(node.path) + "}";
    return json + "]";
}

const char* EndingWord(Ending ending)
{
    switch (ending) {
    case Ending::Drop: return "drop";
    case Ending::Outside: return "outside";
    case Ending::Cancel: return "cancel";
    }
    return "?";
}

/// Every effect the target reported while the pointer moved, and why the
/// approval refused where it did ("" elsewhere).
std::string Feedback(const DragReport& report)
{
    std::string json = "[";
    for (std::size_t i = 0; i < report.steps.size(); ++i) {
        const hostsim::DragStep& step = report.steps[i];
        if (step.callback != "DragEnter" && step.callback != "DragOver" &&
            step.callback != "DragOverRep")
            continue;
        json += json.size() > 1 ? "," : "";
        json += "{\"call\":" + JsonString(step.callback) + ",\"node\":" + JsonString(step.node) +
                ",\"effect\":" + JsonString(EffectNames(step.effect)) +
                ",\"reason\":" + JsonString(i < report.refusals.size() ? report.refusals[i] : "") +
                "}";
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
        if (journal && line.kind != StoryLine::Kind::Feedback &&
            (trace || line.kind != StoryLine::Kind::Trace))
            journalLines.push_back(JournalText(line));
    }
    out << "{\"from\":" << JsonString(request.from) << ",\"dragged\":" << Array(report.dragged)
        << ",\"to\":" << JsonString(request.to)
        << ",\"onto\":" << JsonString(PathString(request.onto))
        << ",\"ending\":" << JsonString(EndingWord(request.ending))
        << ",\"keys\":" << JsonString(KeysWord(request))
        << ",\"started\":" << (report.started ? "true" : "false")
        << ",\"allowed\":" << JsonString(EffectNames(report.allowed))
        << ",\"target\":" << JsonString(report.node) << ",\"feedback\":" << Feedback(report)
        << ",\"effect\":" << JsonString(EffectNames(report.effect))
        << ",\"outcome\":" << JsonString(OutcomeWord(report.outcome))
        << ",\"reason\":" << JsonString(report.reason)
        << ",\"pasted\":" << Nodes(ChangedNodes(report.changes, false))
        << ",\"cut\":" << Nodes(ChangedNodes(report.changes, true))
        << ",\"trace\":" << Array(traceLines) << ",\"journal\":" << Array(journalLines) << "}\n";
}

} // namespace navsim
