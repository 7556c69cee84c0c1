// The script language's grammar: one command per line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "Limits.h"
#include "ScriptError.h"

namespace navsim {

/// Reads one line into a command, checking everything that needs no session:
/// the command word, the number and shape of its words, numbers, options and
/// effects. Never throws; any byte sequence gives a command, nothing (an
/// empty or comment line) or an error.
class CommandParser {
public:
    explicit CommandParser(const Limits& limits = Limits());

    /// The command on `line`; nothing with `problem` unset for a blank line.
    std::optional<Command> Parse(const std::string& line, Problem& problem) const;

    struct Usage {
        const char* form;
        const char* meaning;
    };
    /// Every command's form and meaning, for help.
    static const std::vector<Usage>& Usages();
    /// The form and meaning of the command `word`, if it is one.
    static std::optional<Usage> UsageOf(const std::string& word);
    /// Every word that begins a command, aliases included.
    static std::vector<std::string> CommandWords();

private:
    Limits _limits;
};

/// The effect bits `text` names ("copy", "move", "link" joined with "+", or
/// "none"), in any case, or nothing when it is malformed.
std::optional<unsigned long> ParseEffects(const std::string& text);

} // namespace navsim
