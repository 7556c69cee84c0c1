// What is wrong with a script line: a message and the text it is about.
#pragma once

#include <optional>
#include <string>

#include "SessionError.h"

namespace navsim {

struct ScriptError {
    std::string message;
    std::string offending; ///< the word or text of the line the message is about
};

/// The outcome of a step that may find the line wrong: nothing, or the error.
using Problem = std::optional<ScriptError>;

/// What the session refused as the line's error: what the refusal is about is
/// a word of the line.
inline Problem LineProblem(const Failure& failure)
{
    if (!failure)
        return std::nullopt;
    return ScriptError{failure->message, failure->subject};
}

} // namespace navsim
