// The host's journal entries and the frame's calls as a person reads them:
// each labelled argument named, effects and keys by name ("keys=Control+Left
// allowed=copy+move effect=0", "type=drag").
#pragma once

#include <string>
#include <vector>

#include "FrameDriver.h"
#include "JournalEntry.h"

namespace navsim {

/// "Control+Left" for the key state 9; other bits by their value; "0" for none.
std::string KeyNames(unsigned long keys);
/// A host call with its arguments as it was given them: "Name first=a
/// second=b" when they are labelled, else "Name(a, b)"; the arguments the
/// call wrote are left to its answer. A line of another kind as it was written.
std::string CallText(const hostsim::JournalEntry& entry);
/// What the call wrote, as it left it, and returned: "approved=move, S_OK";
/// "" for a call not answered and for a line.
std::string AnswerText(const hostsim::JournalEntry& entry);
/// The call and its answer on one line: "Name components=1 requested=move ->
/// approved=move, S_OK".
std::string LabelledCall(const hostsim::JournalEntry& entry);
/// The host calls among journal entries, labelled, each with its answer.
std::vector<std::string> LabelledCalls(const std::vector<hostsim::JournalEntry>& entries);
/// The frame's call as it was made: "DragOverRep node=garage/shelf
/// keys=Left allowed=copy+move effect=0", "EndDrop effects=move".
std::string StepCall(const hostsim::DragStep& step);
/// What the call answered: "effect=move", "allowed=copy+move" for a start
/// (0 when it did not start), "" for a call that answers nothing.
std::string StepAnswer(const hostsim::DragStep& step);

} // namespace navsim
