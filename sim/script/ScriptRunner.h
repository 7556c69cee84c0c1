// Plays script lines against a session and prints what a person follows:
// each drag as a story (its heading, the module's trace lines set off, the
// feedback over the target, its outcome and the trees it changed), or with
// the session's journal the frame's calls, the trace lines and the host calls
// in the order they came; or each drag as one JSON object.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Command.h"
#include "CommandParser.h"
#include "Drag.h"
#include "DragStory.h"
#include "LineNotes.h"
#include "ScriptError.h"

namespace navsim {

class Session;

struct RunnerOptions {
    bool keepGoing = false; ///< go on after an error or a failed expectation
    bool quiet = false;     ///< do not print the module's trace lines
    bool dim = false;       ///< dim the module's trace lines (for a terminal)
    /// Each drag as one JSON object on a line (WriteDragJson), and nothing
    /// else on `out`: no trees shown, no echo, no help.
    bool json = false;
    /// Each address written as the role of the object there ("<left drop
    /// target>"), so that two runs print the same; no address notes then.
    bool stableNames = false;
    /// Print the host calls of the journal the session keeps; off when the
    /// session keeps them for the diagrams only.
    bool showJournal = true;
    /// The folder each drag's diagram is written to (DiagramFileName), "" for
    /// none; the session must keep its journal for the host calls to show.
    std::string diagrams;
};

/// Reads scripts line by line, each line bounded while it is read. A script
/// is checked whole first (ScriptCheck), and one with a line found wrong so
/// runs none of its lines; each line is also checked whole against the
/// session before anything of it runs, so a wrong line changes nothing. With
/// `keepGoing` a script runs line by line, unchecked ahead, past its errors.
/// Drags, the module's trace lines, trees, outcomes and host calls go to
/// `out`; errors and failed expectations to `err`. The trace lines are
/// marked "| " and each address in them (and in the host calls) is named
/// where it first appears. Never throws.
class ScriptRunner {
public:
    ScriptRunner(Session& session, std::ostream& out, std::ostream& err,
                 RunnerOptions options = RunnerOptions());

    /// Runs the script read from `in`, naming it `name` in messages; an
    /// interactive run is a Prompt that reads `in`. False when it stopped at
    /// an error, a failed expectation or a failed read (reported with the
    /// system's reason), or because `out` failed.
    bool Run(std::istream& in, const std::string& name, bool interactive = false);
    bool RunText(const std::string& text, const std::string& name);
    /// Runs the script file at `path`; a file that cannot be read (missing, a
    /// directory, no permission) is an error that gives the system's reason.
    bool RunFile(const std::string& path);
    /// Lines typed by a person: `read` shows the prompt and gives the next
    /// line, false at the end. A banner comes first; an error stops nothing;
    /// `quit` ends it.
    bool Prompt(const std::function<bool(std::string&)>& read, const std::string& name);
    /// Runs one line; false on an error or a failed expectation.
    bool RunLine(const std::string& text, const std::string& name, int number);
    /// Closes the session's editors and prints the trace lines they write.
    void Close();

    /// Whether a `quit` ran: nothing more is to run.
    bool Quit() const { return _quit; }
    int Errors() const { return _errors; }
    int FailedExpectations() const { return _failed; }
    /// 2 after any error in a script, else 1 after any failed expectation in
    /// a script, else 0; at a prompt only the last command counts, not the
    /// typing errors before it.
    int ExitCode() const;
    /// The outcome of the last drag, if there was one.
    const std::optional<DragReport>& LastDrag() const { return _lastDrag; }

private:
    struct Where {
        const std::string& name;
        int number;
        const std::string& line;
    };

    /// Plays the lines of `in`, stopping at the first that fails unless keepGoing.
    bool Play(std::istream& in, const std::string& name);
    /// Reads the whole script from `in` into `script`, checking each line;
    /// false, with the problem reported, at the first line found wrong.
    bool CheckWhole(std::istream& in, const std::string& name, std::string& script);
    /// The exit status of the line (0, 1 or 2), or nothing for a line without a command.
    std::optional<int> RunRead(const std::string& line, const std::string& name, int number);
    bool CannotRead(const std::string& path, const std::error_code& reason);
    Problem Execute(const Command& command, const Where& where);
    Problem RunDrag(const DragCommand& drag);
    /// Whether the drags are told with their journal.
    bool Journal() const;
    /// Writes the drag's diagram into the diagrams' folder.
    Problem WriteDiagram(const DragSpec& request, const DragReport& report,
                         const std::vector<StoryLine>& lines);
    /// Prints the drag's story, or with the session's journal its journal.
    void TellDrag(const DragSpec& request, const DragReport& report,
                  const std::vector<StoryLine>& lines);
    /// A trace line set off, then what it calls for the reader to be told.
    void TellTrace(const std::string& line, int indent);
    void TellNotes(const std::string& line, int indent);
    /// The line as it is printed: with stableNames, its addresses named.
    std::string Shown(const std::string& line);
    Problem RunHelp(const HelpCommand& help);
    Problem RunShow(const ShowCommand& show);
    Problem RunExpect(const ExpectCommand& expect, const Where& where);
    void Report(const Where& where, const ScriptError& error);
    void Fail(const Where& where, const std::string& expected, const std::string& actual);
    /// Prints the trace lines written since the last call under `heading`;
    /// with none, only forgets them.
    void FlushTrace(const char* heading);

    Session& _session;
    std::ostream& _out;
    std::ostream& _err;
    RunnerOptions _options;
    CommandParser _parser;
    LineNotes _notes;
    int _errors = 0;
    int _failed = 0;
    bool _lineFailed = false;
    bool _quit = false;
    int _scriptStatus = 0; ///< the worst of the scripts' lines
    int _promptStatus = 0; ///< the last command's at a prompt
    std::optional<DragReport> _lastDrag;
    int _drags = 0; ///< the drags played, for their diagrams' names
};

} // namespace navsim
