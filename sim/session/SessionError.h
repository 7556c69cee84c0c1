// Why a session refused what it was asked: a message and what it is about.
#pragma once

#include <optional>
#include <string>

namespace navsim {

struct SessionError {
    std::string message;
    std::string subject; ///< the name, path or number the message is about
};

/// The outcome of an operation that may be refused: nothing, or why.
using Failure = std::optional<SessionError>;

} // namespace navsim
