/*
 * Turns a drag's request and its report into the text a session prints. Announcement describes
 * what was asked for and OutcomeLine what came of it; both leave out values that do not apply,
 * such as effects when the drag never started. ChangedNodes reduces tree changes to the nodes at
 * the top of each added or removed subtree.
 */
#include "Drag.h"

#include "Effects.h"

namespace navsim {

std::string PathString(const Path& path)
{
    std::string text;
    for (const std::string& name : path)
        text += (text.empty() ? "" : "/") + name;
    return text;
}

namespace {

// Long selections are shortened to their ends: two nodes give "2 nodes (a, b)", five give "5 nodes
// (a .. e)".
std::string Dragged(const DragReport& report)
{
    const std::vector<std::string>& nodes = report.dragged;
    if (nodes.empty())
        return "nothing";
    if (nodes.size() == 1)
        return nodes.front();
    std::string text = std::to_string(nodes.size()) + " nodes (" + nodes.front();
    text += nodes.size() == 2 ? ", " + nodes.back() : " .. " + nodes.back();
    return text + ")";
}

} // namespace

std::string KeysWord(const DragSpec& request)
{
    return request.control ? "Control" : "none";
}

std::string Announcement(const DragSpec& request, const DragReport& report)
{
    std::string line = "drag " + Dragged(report) + " from " + request.from;
    switch (request.ending) {
    case Ending::Drop: line += " onto " + request.to + " " + PathString(request.onto); break;
    case Ending::Outside: line += ", released over " + request.to + " outside any node"; break;
    case Ending::Cancel:
        // A cancel may come before any editor was entered, or over an editor but no node, so each
        // part is added only when it is set.
        line += ", cancelled";
        if (!request.to.empty())
            line += " over " + request.to +
                    (request.onto.empty() ? "" : " " + PathString(request.onto));
        break;
    }
    line += "; keys: " + KeysWord(request);
    // Until the drag has started, `allowed` holds just its initial 0, which would read as a real
    // answer.
    if (report.started)
        line += "; allowed: " + EffectNames(report.allowed);
    return line;
}

// Each tree must have at least one node, since its first stands for the whole subtree; `removed`
// selects which side of the changes is listed.
std::vector<EditorNode> ChangedNodes(const std::vector<TreeChange>& changes, bool removed)
{
    std::vector<EditorNode> nodes;
    for (const TreeChange& change : changes)
        for (const hostsim::ProductTree& tree : removed ? change.removed : change.added)
            nodes.push_back({change.editor, tree.Nodes().front().path});
    return nodes;
}

std::string OutcomeLine(const DragReport& report)
{
    std::string line = std::string("outcome: ") + OutcomeWord(report.outcome);
    if (report.started)
        line += " (effect " + EffectNames(report.effect) + ")";
    if (report.pasted > 0)
        line += ", " + std::to_string(report.pasted) + " pasted";
    if (report.cut > 0)
        line += ", " + std::to_string(report.cut) + " cut";
    if (!report.reason.empty())
        line += ": " + report.reason;
    return line;
}

} // namespace navsim
