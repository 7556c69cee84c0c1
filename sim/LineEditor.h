// Line editing at a terminal, through the system's editline library.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace navsim {

/// Reads lines typed at a terminal with line editing, the history of the
/// lines before (the arrow keys) and completion on Tab. One at a time: the
/// library keeps its state in globals.
class LineEditor {
public:
    /// The words completing the one being typed, given the line before it.
    using Completer =
        std::function<std::vector<std::string>(const std::string& before, const std::string& word)>;

    /// Whether the build has line editing; without it Read gives no line.
    static bool Available();

    LineEditor(const std::string& name, Completer completer);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    /// The next line after showing `prompt`, kept to `most` bytes; false at
    /// the end (Ctrl-D).
    bool Read(const char* prompt, std::size_t most, std::string& line);

private:
    std::string _name;
    Completer _completer;
};

} // namespace navsim
