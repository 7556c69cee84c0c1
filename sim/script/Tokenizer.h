// Splits a script line into words.
#pragma once

#include <string>
#include <vector>

#include "ScriptError.h"
#include "Token.h"

namespace navsim {

/// Words are separated by blanks and tabs; a word in double quotes may hold
/// blanks; "#" outside quotes begins a comment that runs to the end of the
/// line. Any other byte below 0x20 and a quote left open are errors. The line
/// is read once, left to right, whatever bytes it holds.
class Tokenizer {
public:
    /// The words of `line`, or the error in `problem` (and no words).
    static std::vector<Token> Split(const std::string& line, Problem& problem);
    /// `text` with each byte below 0x20 but the tab, 0x7f, and each byte that
    /// is no part of a valid UTF-8 character written as "\xNN", so that
    /// messages quoting a line cannot upset a terminal or a reader of UTF-8.
    static std::string Visible(const std::string& text);
    /// The first `most` bytes of `text` as Visible shows them, marked "[...]"
    /// where the rest was left out; a character of several bytes is not split.
    static std::string Excerpt(const std::string& text, std::size_t most = 80);
    /// Whether `word` is `known` but for the case of its ASCII letters.
    static bool SameWord(const std::string& word, const std::string& known);
};

} // namespace navsim
