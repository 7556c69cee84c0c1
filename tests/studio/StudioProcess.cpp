/*
 * Runs a program as a child process whose events, standard output and standard error go to files
 * in a temporary directory, and reads those files afresh at each question. The constructor spawns
 * the child; both waits poll Running, which reaps it and keeps the result in _exitCode. Once that
 * is set the pid is neither signalled nor waited for again. WaitForEvent works through the events
 * with _eventsSeen, which only moves forward. The destructor kills the child before it removes the
 * directory.
 */
#include "StudioProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// A file that cannot be opened gives an empty text, just as an empty one does, so polling can
// begin before the child has made its events file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

constexpr std::chrono::milliseconds kPoll{5};

} // namespace

StudioProcess::StudioProcess(const std::vector<std::string>& args, const std::string& program)
{
    char pattern[] = "/tmp/navdnd-studio-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a directory for the studio's files");
    _dir = pattern;

    std::vector<std::string> argv{program, "--test-events", _dir + "/events"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers lead into the strings of argv, so argv must stay unchanged from here until the
    // spawn.
    for (std::string& arg : argv)
        cargv.push_back(arg.data());
    cargv.push_back(nullptr);

    // The studio's settings in its directory, never the user's.
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + _dir};
    // An inherited XDG_CONFIG_HOME is left out, since with two entries of that name the child
    // might read the wrong one.
    for (char** var = environ; *var; ++var)
        if (!StartsWith(*var, "XDG_CONFIG_HOME="))
            env.emplace_back(*var);
    std::vector<char*> cenv;
    for (std::string& var : env)
        cenv.push_back(var.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (_dir + "/stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (_dir + "/stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int rc = posix_spawn(&_pid, cargv[0], &files, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0)
        throw std::runtime_error("cannot start " + argv[0]);
}

StudioProcess::~StudioProcess()
{
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

bool StudioProcess::Running()
{
    if (_exitCode)
        return false;
    int status = 0;
    if (waitpid(_pid, &status, WNOHANG) == 0)
        return true;
    // An end by a signal becomes 128 plus its number, as shells report it: SIGKILL, 9, gives 137.
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

void StudioProcess::Kill()
{
    if (!Running())
        return;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _exitCode = 128 + SIGKILL;
}

std::optional<std::string> StudioProcess::WaitForEvent(const std::string& prefix,
                                                       std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Sampled before reading, so that an ended studio's last lines are read.
        bool running = Running();
        std::vector<std::string> events = Events();
        // Lines passed over are used up too: with the events "a" and "b", waiting for "b" means
        // that a later wait for "a" finds only a new one.
        for (; _eventsSeen < events.size(); ++_eventsSeen) {
            if (StartsWith(events[_eventsSeen], prefix))
                return events[_eventsSeen++];
        }
        if (!running || std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPoll);
    }
}

std::vector<std::string> StudioProcess::Events() const
{
    // A line the studio is still writing has no end yet and is left for later.
    std::string text = ReadFile(_dir + "/events");
    // Without any newline find_last_of gives npos, and npos + 1 wraps to 0, so the whole text
    // goes; "a\nb" is cut to "a\n".
    text.erase(text.find_last_of('\n') + 1);
    return Lines(text);
}

std::optional<int> StudioProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // Kill leaves an exit code behind, so a later call returns that at once although this
            // one gives nothing.
            Kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return _exitCode;
}

std::string StudioProcess::Output() const
{
    return ReadFile(_dir + "/stdout");
}

std::string StudioProcess::Errors() const
{
    return ReadFile(_dir + "/stderr");
}

std::vector<std::string> StudioProcess::OutputLines() const
{
    return Lines(Output());
}

std::vector<std::string> StudioProcess::ErrorLines() const
{
    return Lines(Errors());
}
