// A child process run to its end or to a timeout, with what it wrote.
#pragma once

#include <string>
#include <vector>

namespace validate {

/// How a child ended and what it wrote on its standard output.
struct ChildResult {
    std::string output;
    bool started = false;  ///< false when the process could not be made (see `failure`)
    bool timedOut = false; ///< killed after the timeout
    int exitCode = 0;      ///< the exit status when it exited
    /// Empty when it exited; else how it died: "SIGSEGV", "exception 0xc0000005".
    std::string death;
    std::string failure; ///< why it could not be started
};

/// Runs this executable again with `arguments`, for at most `timeoutSeconds`.
/// On a timeout it is asked to stop (natively with SIGTERM, so that it can
/// say where it was), then killed.
ChildResult RunSelf(const std::vector<std::string>& arguments, int timeoutSeconds);

} // namespace validate
