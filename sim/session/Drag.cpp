/*
 * Puts a drag into words: one line that announces it from the request and the report, one that
 * gives its outcome, and the nodes at the top of what it changed. The functions keep no state and
 * only read what they are given, so the same report gives the same text again.
 */
#include "Drag.h"

#include "Effects.h"

namespace navsim {

std::string PathString(const Path& path)
{
    std::string text;
    // The slash goes in once there is text before it, so an empty path gives "" and the names a
    // and b give "a/b".
    for (const std::string& name : path)
        text += (text.empty() ? "" : "/") + name;
    return text;
}

namespace {

/// Beyond this many nodes that are no run, the first stands for all.
constexpr std::size_t listed = 3;

/// "bolt-1", "2 nodes (bolt-1 and bolt-3)", "3 nodes (bolt-1, bolt-3 and
/// bolt-5)", "4 nodes (bolt-1 and 3 more)", or a run by its ends: "5 nodes
/// (bolt-1 .. bolt-5)".
std::string Dragged(const DragReport& report)
{
    const std::vector<std::string>& nodes = report.dragged;
    if (nodes.empty())
        return "nothing";
    if (nodes.size() == 1)
        return nodes.front();
    std::string text = std::to_string(nodes.size()) + " nodes (" + nodes.front();
    // Two nodes in a run are still listed by name, since the ends are the whole run.
    if (report.run && nodes.size() > 2)
        text += " .. " + nodes.back();
    else if (nodes.size() > listed)
        text += " and " + std::to_string(nodes.size() - 1) + " more";
    else
        for (std::size_t i = 1; i < nodes.size(); ++i)
            text += (i + 1 == nodes.size() ? " and " : ", ") + nodes[i];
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
        line += ", cancelled";
        // Without an editor the part ends at "cancelled"; with an editor but no node, the editor
        // alone is named.
        if (!request.to.empty())
            line += " over " + request.to +
                    (request.onto.empty() ? "" : " " + PathString(request.onto));
        break;
    }
    line += "; keys: " + KeysWord(request);
    // EffectNames(0) would print "none" for a drag that did not start, so the part is left out
    // then.
    if (report.started)
        line += "; allowed: " + EffectNames(report.allowed);
    return line;
}

std::vector<EditorNode> ChangedNodes(const std::vector<TreeChange>& changes, bool removed)
{
    std::vector<EditorNode> nodes;
    // Node 0 of each tree is its top, so a subtree gives one entry however much lies under it.
    for (const TreeChange& change : changes)
        for (const hostsim::ProductTree& tree : removed ? change.removed : change.added)
            nodes.push_back({change.editor, tree.PathOf(0)});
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
    // The reason follows the counts, as in "outcome: copied (effect move), 1 pasted: nothing was
    // cut".
    if (!report.reason.empty())
        line += ": " + report.reason;
    return line;
}

} // namespace navsim
