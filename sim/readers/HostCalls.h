// The host's journal entries and the frame's calls as a person reads them:
// each argument named, effects and keys by name ("keys=Control+Left
// allowed=copy+move effect=0", "type=drag").
#pragma once

#include <string>
#include <vector>

#include "FrameDriver.h"

namespace navsim {

/// "Control+Left" for the key state 9; other bits by their value; "0" for none.
std::string KeyNames(unsigned long keys);
/// A journal entry "Name(a, b)" as "Name first=a second=b" for the calls
/// whose arguments are known; any other entry as it is. With the call's
/// `answer` entry ("-> approved=2, S_OK"), the arguments the call wrote are
/// given as it left them, after the arguments it read: "Name
/// components=1 requested=move -> approved=move, S_OK".
std::string LabelledCall(const std::string& entry, const std::string& answer = "");
/// Whether the journal entry is a call's answer, which follows the call.
bool IsAnswer(const std::string& entry);
/// The host calls among journal entries, labelled, each with its answer.
std::vector<std::string> LabelledCalls(const std::vector<std::string>& entries);
/// The frame's call as it was made: "DragOverRep node=garage/shelf
/// keys=Left allowed=copy+move effect=0", "EndDrop effects=move".
std::string StepCall(const hostsim::DragStep& step);
/// What the call answered: "effect=move", "allowed=copy+move" for a start
/// (0 when it did not start), "" for a call that answers nothing.
std::string StepAnswer(const hostsim::DragStep& step);

} // namespace navsim
