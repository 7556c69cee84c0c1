/*
 * Starts the running executable again with other arguments, collects its standard output through a
 * pipe and reports how it ended. RunSelf hands over to the platform's Run, and both versions keep
 * one order: make the pipe, spawn, close the parent's write end, read under a timeout, wait for
 * the child, then sort its end into exit code, death or timeout. A start that fails returns early
 * with the reason in `failure`.
 */
#include "ChildProcess.h"

#include <chrono>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <thread>
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves declaring it to the program; glibc declares it too.
extern char** environ; // NOLINT(readability-redundant-declaration)
#endif

namespace validate {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32
std::string SelfPath()
{
    char path[MAX_PATH];
    const DWORD size = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, size);
}

/// `argument` quoted as CommandLineToArgvW reads it back.
std::string Quoted(const std::string& argument)
{
    std::string quoted = "\"";
    std::size_t slashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special only before a quote: n of them become 2n + 1 there, so one
        // backslash and a quote come out as three and the quote. Before other characters they stay
        // as they are.
        quoted.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        quoted += c;
    }
    quoted.append(2 * slashes, '\\');
    return quoted + '"';
}

ChildResult Run(const std::vector<std::string>& arguments, int timeoutSeconds)
{
    ChildResult result;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        result.failure = "CreatePipe failed: error " + std::to_string(GetLastError());
        return result;
    }
    // The pipe was made with both ends inheritable; the child needs only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string command = Quoted(SelfPath());
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    // Handle inheritance must be on (TRUE), or the write end in `startup` would mean nothing in
    // the child.
    const BOOL made = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                     nullptr, &startup, &process);
    // While the parent holds a write end, ReadFile never sees the end of the pipe and the join
    // below would not return.
    CloseHandle(writeEnd);
    if (!made) {
        result.failure = "CreateProcess failed: error " + std::to_string(GetLastError());
        CloseHandle(readEnd);
        return result;
    }
    result.started = true;
    // The pipe is read to its end while the process runs, so that it never blocks on a full one.
    std::thread reader([&] {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
            result.output.append(buffer, read);
    });
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeoutSeconds) * 1000) !=
        WAIT_OBJECT_0) {
        result.timedOut = true;
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is awaited before the
        // exit code is read.
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    // The reader appends to result.output, so it must finish before the result is used or the read
    // end closed.
    reader.join();
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // An unhandled exception ends the process with its code, 0xC0000005 and the like.
    if (!result.timedOut && code >= 0xC0000000u) {
        char text[32];
        std::snprintf(text, sizeof text, "exception 0x%08lx", static_cast<unsigned long>(code));
        result.death = text;
    }
    // After a timeout this is the 1 passed to TerminateProcess.
    result.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return result;
}
#else
std::string SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGTERM: return "SIGTERM";
    case SIGKILL: return "SIGKILL";
    default: return "signal " + std::to_string(signal);
    }
}

/// Reads what `fd` has until its end or `deadline`; false at the deadline.
bool ReadUntil(int fd, Clock::time_point deadline, std::string& output)
{
    char buffer[4096];
    for (;;) {
        // Computed anew each round, so that interrupted polls and small reads do not extend the
        // deadline. Less than a millisecond left counts as none.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched = {fd, POLLIN, 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            return false;
        if (ready < 0)
            return true; // nothing more can be read
        // poll also wakes when the writers have closed the pipe; read then gives 0, which ends the
        // loop as a normal end.
        const ssize_t read = ::read(fd, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return true;
        output.append(buffer, static_cast<std::size_t>(read));
    }
}

ChildResult Run(const std::vector<std::string>& arguments, int timeoutSeconds)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.failure = std::string("pipe failed: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: the write end must become standard output before the
    // pipe's own descriptors are closed in the child.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // Linux's link to the running executable, which holds whatever the working directory or
    // argv[0].
    const std::string self = "/proc/self/exe";
    std::vector<char*> argv;
    std::string name = "navdnd-validate";
    argv.push_back(name.data());
    // argv needs writable strings. It points into these copies, so they must stay unchanged until
    // posix_spawn returns.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        // posix_spawn returns its error number, so errno is not consulted here.
        result.failure = std::string("posix_spawn failed: ") + std::strerror(spawned);
        close(fds[0]);
        return result;
    }
    result.started = true;
    if (!ReadUntil(fds[0], Clock::now() + std::chrono::seconds(timeoutSeconds), result.output)) {
        result.timedOut = true;
        // SIGTERM first: the child's handler writes the call it was in.
        kill(child, SIGTERM);
        // This read also gathers what the handler writes. SIGKILL follows only if the output is
        // still open after two seconds.
        if (!ReadUntil(fds[0], Clock::now() + std::chrono::seconds(2), result.output))
            kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    // A signal can interrupt the wait; without the retry the child would stay unreaped and
    // `status` would say nothing.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that exits from its SIGTERM handler still gives its exit status. One killed after
    // the timeout leaves `death` empty, since the signal came from here.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status) && !result.timedOut)
        result.death = SignalName(WTERMSIG(status));
    return result;
}
#endif

} // namespace

ChildResult RunSelf(const std::vector<std::string>& arguments, int timeoutSeconds)
{
    return Run(arguments, timeoutSeconds);
}

} // namespace validate
