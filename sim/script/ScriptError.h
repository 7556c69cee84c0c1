// What is wrong with a script line: a message and the text it is about.
#pragma once

#include <optional>
#include <string>

namespace navsim {

struct ScriptError {
    std::string message;
    std::string offending; ///< the word or text of the line the message is about
};

/// The outcome of a step that may find the line wrong: nothing, or the error.
using Problem = std::optional<ScriptError>;

} // namespace navsim
