// A program run through the shell, as a user runs it, by the tests of the
// tools: what it wrote and how it ended.
#pragma once

#include <string>

struct CommandRun {
    int status = -1; ///< the exit status, -1 when it did not exit (a signal)
    std::string out; ///< its standard output
    std::string err; ///< its standard error
};

/// Runs `command` with /bin/sh and waits for it. Its standard error is read
/// into `err` through a file of its own, so that runs at once do not mix.
CommandRun RunCommand(const std::string& command);
