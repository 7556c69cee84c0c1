// Plays script lines against a session and prints what a person follows:
// each drag announced, the module's trace lines, the host calls made (when
// the session keeps them), the trees it changed with the added and removed
// nodes marked, and its outcome.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "CommandParser.h"
#include "Drag.h"
#include "ScriptError.h"

namespace navsim {

class Session;

struct RunnerOptions {
    bool keepGoing = false; ///< go on after an error or a failed expectation
    bool quiet = false;     ///< do not print the module's trace lines
};

/// Reads scripts line by line; each line is checked whole against the
/// session before anything of it runs, so a wrong line changes nothing.
/// Drags, trees, outcomes and host calls go to `out`; the module's trace
/// lines, errors and failed expectations to `err`. Never throws.
class ScriptRunner {
public:
    ScriptRunner(Session& session, std::ostream& out, std::ostream& err,
                 RunnerOptions options = RunnerOptions());

    /// Runs the lines of `in`, naming the script `name` in messages; an
    /// interactive run prompts for each line and goes on after errors.
    /// False when it stopped at an error or a failed expectation.
    bool Run(std::istream& in, const std::string& name, bool interactive = false);
    bool RunText(const std::string& text, const std::string& name);
    /// Runs the script file at `path`; a file that cannot be read is an error.
    bool RunFile(const std::string& path);
    /// Runs one line; false on an error or a failed expectation.
    bool RunLine(const std::string& line, const std::string& name, int number);
    /// Closes the session's editors and prints the trace lines they write.
    void Close();

    int Errors() const { return _errors; }
    int FailedExpectations() const { return _failed; }
    /// 2 after any error, else 1 after any failed expectation, else 0.
    int ExitCode() const;
    /// The outcome of the last drag, if there was one.
    const std::optional<DragReport>& LastDrag() const { return _lastDrag; }

private:
    struct Where {
        const std::string& name;
        int number;
        const std::string& line;
    };

    Problem Execute(const Command& command, const Where& where);
    Problem RunDrag(const DragCommand& drag);
    Problem RunShow(const ShowCommand& show);
    Problem RunExpect(const ExpectCommand& expect, const Where& where);
    void Report(const Where& where, const ScriptError& error);
    void Fail(const Where& where, const std::string& expected, const std::string& actual);
    void FlushTrace();

    Session& _session;
    std::ostream& _out;
    std::ostream& _err;
    RunnerOptions _options;
    CommandParser _parser;
    int _errors = 0;
    int _failed = 0;
    bool _lineFailed = false;
    std::optional<DragReport> _lastDrag;
};

} // namespace navsim
