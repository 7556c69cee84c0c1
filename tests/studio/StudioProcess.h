// navdnd-studio run in its test mode as a child process: its events file is
// read as the studio writes it, its output is kept for the checks at exit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class StudioProcess {
public:
    /// Starts the studio (`program`) with `args` after its test-mode options;
    /// the events, standard output, standard error and its settings
    /// (XDG_CONFIG_HOME) go to a directory of its own.
    explicit StudioProcess(const std::vector<std::string>& args,
                           const std::string& program = ZOR_STUDIO_PATH);
    /// Kills the studio if it still runs and removes its files.
    ~StudioProcess();
    StudioProcess(const StudioProcess&) = delete;
    StudioProcess& operator=(const StudioProcess&) = delete;

    /// Waits until the studio has written an event line beginning with
    /// `prefix` after the ones already waited for, and gives it; nothing when
    /// `timeout` passes first or the studio has ended.
    std::optional<std::string> WaitForEvent(const std::string& prefix,
                                            std::chrono::milliseconds timeout);
    /// Every event line written so far.
    std::vector<std::string> Events() const;

    /// Waits for the studio to exit and gives its exit code; kills it and
    /// gives nothing when `timeout` passes first.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    /// A path for a file of the test's own, in the studio's directory.
    std::string File(const std::string& name) const { return _dir + "/" + name; }

    std::string Output() const;
    std::string Errors() const;
    /// The same, split into lines.
    std::vector<std::string> OutputLines() const;
    std::vector<std::string> ErrorLines() const;

private:
    /// Reaps the studio when it has ended, keeping its exit code.
    bool Running();
    void Kill();

    std::string _dir;
    pid_t _pid = -1;
    std::optional<int> _exitCode;
    std::size_t _eventsSeen = 0;
};
