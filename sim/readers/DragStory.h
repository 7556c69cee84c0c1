// One drag as it happened, in time order: the frame's calls into the module,
// the module's trace lines and the host calls each made, and the feedback
// the target gave; what the story and the JSON form of a drag are made from.
#pragma once

#include <string>
#include <vector>

#include "Drag.h"
#include "JournalEntry.h"

namespace navsim {

struct StoryLine {
    enum class Kind {
        Call,     ///< the frame calls the module: "DragOverRep node=... keys=..."
        Answer,   ///< what that call answered: "effect=move"
        Trace,    ///< a line the module wrote, as written
        Host,     ///< a host call the module made, its arguments labelled
        Feedback, ///< "over garage/shelf: move"
    };
    Kind kind;
    std::string text;
    /// A host call's answer: what it wrote and returned ("approved=move,
    /// S_OK"), "" for none.
    std::string answer;
};

/// The line as a person reads it: a host call followed by its answer after
/// " -> ", every other line its text.
std::string Told(const StoryLine& line);

/// The drag's lines from its steps and the host's `journal` (Session::HostOutput),
/// which the steps' journal positions point into. Entries before the first
/// step (the selection being made) come first, as host calls.
std::vector<StoryLine> StoryLines(const DragReport& report,
                                  const std::vector<hostsim::JournalEntry>& journal);

} // namespace navsim
