// Line editing at a terminal, through the system's editline library.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace navsim {

/// Reads lines typed at a terminal with line editing, the history of the
/// lines before (the arrow keys), kept in a file across sessions, and
/// completion on Tab. Ctrl-C cancels the line being typed; pressed while a
/// command runs, it is only noted (Interrupted), so that the command runs to
/// its end. One at a time: the library keeps its state in globals.
class LineEditor {
public:
    /// The words completing the one being typed, given the line before it.
    using Completer =
        std::function<std::vector<std::string>(const std::string& before, const std::string& word)>;

    /// The most lines the history keeps.
    static constexpr int historyLines = 1000;

    /// Whether the build has line editing; without it Read gives no line.
    static bool Available();

    /// `history` is the file the lines are kept in ("" for none); it is read
    /// here, when it exists.
    LineEditor(const std::string& name, Completer completer, std::string history = "");
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    /// The next line after showing `prompt`, kept to `most` bytes; false at
    /// the end (Ctrl-D). A line cancelled with Ctrl-C is shown a new prompt.
    bool Read(const char* prompt, std::size_t most, std::string& line);
    /// Whether Ctrl-C was pressed since the last line was read, that is,
    /// while the command of that line ran; the next call says no again.
    bool Interrupted();
    /// Keeps the last `historyLines` lines in the history file; false, with
    /// the system's reason in `problem`, when it cannot be written.
    bool SaveHistory(std::string& problem);
    /// Why the history file could not be read, "" when it could or did not exist.
    const std::string& HistoryProblem() const { return _historyProblem; }

private:
    std::string _name;
    Completer _completer;
    std::string _history;
    std::string _historyProblem;
};

} // namespace navsim
