/*
 * Runs a shell command, reading its standard output through a pipe and its standard error from a
 * temporary file that is deleted afterwards.
 */
#include "CommandRun.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

CommandRun RunCommand(const std::string& command)
{
    static std::atomic<int> runs{0};
    // The pid separates test processes, the counter the runs within one.
    const std::string errors = ::testing::TempDir() + "command-stderr-" + std::to_string(getpid()) +
                               "-" + std::to_string(++runs) + ".txt";
    CommandRun run;
    // The braces make the redirection cover the whole command: in "a; b" the errors of both are
    // caught.
    FILE* pipe = popen(("{ " + command + "; } 2>'" + errors + "'").c_str(), "r");
    if (!pipe) {
        run.err = "the shell could not be started";
        return run;
    }
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, read);
    // Comes after the pipe is read to its end, as a command with much output would otherwise block
    // on a full pipe.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream told(errors);
    std::ostringstream text;
    text << told.rdbuf();
    run.err = text.str();
    std::remove(errors.c_str());
    return run;
}

#endif
