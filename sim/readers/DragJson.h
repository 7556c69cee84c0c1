// A drag as one JSON object on one line, for tools and tests that read a
// session without parsing its text (navdnd-sim --format=json).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Drag.h"
#include "DragStory.h"

namespace navsim {

/// Writes the drag's object and a line end. `lines` are its StoryLines; the
/// trace lines are written when `trace`, the journal when `journal` (else
/// those arrays are empty).
void WriteDragJson(std::ostream& out, const DragSpec& request, const DragReport& report,
                   const std::vector<StoryLine>& lines, bool trace, bool journal);

/// A journal line of the JSON form: the call, "-> " before an answer,
/// "trace: " before a trace line, the host call with its answer; "" for a
/// feedback line, which the journal leaves out.
std::string JournalText(const StoryLine& line);

} // namespace navsim
