// One drag as a session plays it: what is asked for, and what came of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "Outcome.h"

namespace navsim {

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

struct DragReport {
    std::vector<std::string> dragged; ///< the selected nodes' paths, "/" between names
    bool started = false;             ///< the drag source started the drag
    unsigned long allowed = 0;        ///< what the target's callbacks received
    unsigned long effect = 0;         ///< what the target reported at the end (EndDrop)
    std::string node;                 ///< the target's node the pointer was last over, "" for none
    int pasted = 0;                   ///< instances the drop added
    int cut = 0;                      ///< instances the cut removed
    Outcome outcome = Outcome::NotStarted;
    std::string reason; ///< why it was refused or not started, when known
};

/// The line announcing a drag: what, from where, onto what, keys, allowed effects.
std::string Announcement(const DragSpec& request, const DragReport& report);
/// "outcome: moved (effect move), 1 pasted, 1 cut", with the reason when there is one.
std::string OutcomeLine(const DragReport& report);

} // namespace navsim
