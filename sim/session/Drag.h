// One drag as a session plays it: what is asked for, and what came of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Ending.h"
#include "FrameDriver.h"
#include "Outcome.h"
#include "ProductTree.h"

namespace navsim {

/// How a drag ends: "onto" a node, released "outside" any node, or "cancel"led.
using Ending = hostsim::Ending;

/// Instance names from the root down; "*" stands for every instance at its level.
using Path = std::vector<std::string>;

/// The names joined by "/".
std::string PathString(const Path& path);

struct DragSpec {
    std::string from;         ///< the source editor
    std::vector<Path> select; ///< selected in `from` before the drag, when not empty
    Ending ending = Ending::Drop;
    std::string to; ///< the target editor; empty for a cancel before any editor was entered
    Path onto;      ///< the node released over (a drop), or passed last (a cancel)
    std::vector<Path> via;
    bool control = false;
    /// The allowed effects the target's callbacks receive instead of what the
    /// drag started with.
    std::optional<unsigned long> allowed;
};

/// What a drag changed under one node of one editor: the subtrees of the
/// instances added and removed there, each rooted at depth 0 with its full
/// path. A change of a component shown at several places in an editor gives
/// one of these for each.
struct TreeChange {
    std::string editor;
    std::string parent; ///< the path of the node whose children changed
    std::vector<hostsim::ProductTree> added;
    std::vector<hostsim::ProductTree> removed;
    /// For each removed instance, how many of the parent's remaining
    /// instances stood before it; unknown (the end) for one not dragged.
    std::vector<std::size_t> removedAfter;
};

struct DragReport {
    std::vector<std::string> dragged; ///< the selected nodes' paths, "/" between names
    /// The dragged nodes stand side by side under one node, in their order
    /// there: a run, which the announcement gives by its ends.
    bool run = false;
    bool started = false;      ///< the drag source started the drag
    unsigned long allowed = 0; ///< what the target's callbacks received
    unsigned long effect = 0;  ///< what the target reported at the end (EndDrop)
    std::string node;          ///< the target's node the pointer was last over, "" for none
    int pasted = 0;            ///< instances the drop added
    int cut = 0;               ///< instances the cut removed
    Outcome outcome = Outcome::NotStarted;
    std::string reason; ///< why it was refused or not started, when known
    /// The calls the frame made, with what they were given and answered.
    std::vector<hostsim::DragStep> steps;
    /// For each step that asked the approval over a node and was refused
    /// (DragOverRep or DropOverRep with the effect 0), why the host's approval
    /// refuses the drag there ("read-only"); "" for the others.
    std::vector<std::string> refusals;
    /// What the drag changed in the editors, in the order the model reported it.
    std::vector<TreeChange> changes;
};

/// A node of an editor.
struct EditorNode {
    std::string editor;
    std::string path;
    bool operator==(const EditorNode& other) const
    {
        return editor == other.editor && path == other.path;
    }
};

/// Each node at the top of what `changes` added (or, with `removed`, took
/// away), in order.
std::vector<EditorNode> ChangedNodes(const std::vector<TreeChange>& changes, bool removed);

/// The keys held through the drag, as a person names them: "Control" or "none".
std::string KeysWord(const DragSpec& request);
/// The line announcing a drag: what, from where, onto what, keys, allowed effects.
std::string Announcement(const DragSpec& request, const DragReport& report);
/// "outcome: moved (effect move), 1 pasted, 1 cut", with the reason when there is one.
std::string OutcomeLine(const DragReport& report);

} // namespace navsim
