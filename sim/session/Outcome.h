// How a drag ended, as the one-line outcome and `expect outcome` name it.
#pragma once

#include <optional>
#include <string>

namespace navsim {

enum class Outcome {
    Copied,    ///< pasted, the originals stay
    Moved,     ///< pasted, the originals cut
    Refused,   ///< dropped onto a node, nothing pasted
    Released,  ///< released outside any node
    Cancelled, ///< abandoned
    NotStarted ///< the drag source did not start the drag
};

const char* OutcomeWord(Outcome outcome);
std::optional<Outcome> ParseOutcome(const std::string& word);

} // namespace navsim
