// The prompt a person types at: completion of the words of a line, and the
// prompt itself through a pseudo-terminal, as a terminal shows it.
#include <string>
#include <vector>

#include "Completion.h"
#include "SimFixture.h"

#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#endif

namespace {

struct Completed {
    const char* before;
    const char* word;
    std::vector<std::string> words;
};

const Completed completions[] = {
    {"", "s", {"select", "show"}},
    {"help ", "e", {"echo", "exit", "expect"}},
    {"select ", "l", {"left"}},
    {"select left ", "bicycle/f", {"bicycle/frame", "bicycle/front-wheel/"}},
    {"select left ", "bicycle/front-wheel/t", {"bicycle/front-wheel/tyre"}},
    {"drag left bicycle/saddle ", "o", {"onto", "outside"}},
    {"drag left bicycle/saddle onto right ", "garage/", {"garage/catalogue/", "garage/shelf/"}},
    {"drag left bicycle/saddle onto right garage ", "a", {"allow="}},
    {"expect ", "c", {"children"}},
    {"expect outcome ", "c", {"cancelled", "copied"}},
    {"show ", "", {"bicycle/", "garage/", "left", "right"}},
};

class CompletionTest : public SimFixture, public ::testing::WithParamInterface<Completed> {};

TEST_P(CompletionTest, OffersTheWordsThatFit)
{
    ASSERT_TRUE(Run("demonstration\n"));
    const Completed& completed = GetParam();
    EXPECT_EQ(navsim::Completions(*session_, completed.before, completed.word), completed.words)
        << completed.before << "|" << completed.word;
}

INSTANTIATE_TEST_SUITE_P(Lines, CompletionTest, ::testing::ValuesIn(completions));

#ifndef _WIN32

/// navdnd-sim reading standard input on a pseudo-terminal of its own; every
/// wait ends at a deadline, and the program is killed if it is still there.
class Terminal {
public:
    Terminal()
    {
        winsize size{30, 100, 0, 0};
        _pid = forkpty(&_master, nullptr, nullptr, &size);
        if (_pid == 0) {
            setenv("TERM", "xterm", 1);
            execl(ZOR_NAVDND_SIM, "navdnd-sim", "--quiet", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal()
    {
        if (_pid > 0 && _status < 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_master >= 0)
            close(_master);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Started() const { return _pid > 0; }
    /// Types `keys` once the prompt has been shown `prompts` times and the
    /// program reads the terminal as it does while it waits for a line.
    bool Type(const std::string& keys, int prompts)
    {
        if (!WaitFor("navdnd> ", prompts) || !WaitForInputMode())
            return false;
        return write(_master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
    /// Whether `text` has been shown `times` times before the deadline.
    bool WaitFor(const std::string& text, int times = 1)
    {
        while (Count(text) < times)
            if (!ReadSome())
                return Count(text) >= times;
        return true;
    }
    /// The exit status once the program ends, or -1 if it does not in time.
    int ExitStatus()
    {
        while (ReadSome()) {
        }
        if (!_closed)
            kill(_pid, SIGKILL);
        waitpid(_pid, &_status, 0);
        return _closed && WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
    }
    const std::string& Shown() const { return _shown; }

private:
    /// The line editor reads key by key, and may show its prompt just before
    /// it leaves the terminal's line mode: a Ctrl-D typed then would be the
    /// line mode's end of file. Without the editor the prompt reads lines.
    bool WaitForInputMode() const
    {
#ifdef ZOR_HAVE_LIBEDIT
        termios modes{};
        while (tcgetattr(_master, &modes) == 0 && (modes.c_lflag & ICANON)) {
            if (std::chrono::steady_clock::now() > _deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
#endif
        return true;
    }

    int Count(const std::string& text) const
    {
        int count = 0;
        for (std::size_t at = _shown.find(text); at != std::string::npos;
             at = _shown.find(text, at + 1))
            ++count;
        return count;
    }
    /// Reads what the program shows next; false at its end or at the deadline.
    bool ReadSome()
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        _deadline - std::chrono::steady_clock::now())
                        .count();
        pollfd ready{_master, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0)
            return false;
        char bytes[4096];
        ssize_t got = read(_master, bytes, sizeof bytes);
        if (got <= 0) {
            _closed = true; // the program closed its terminal: it is ending
            return false;
        }
        _shown.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

    int _master = -1;
    pid_t _pid = -1;
    int _status = -1;
    bool _closed = false;
    std::string _shown;
    std::chrono::steady_clock::time_point _deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

TEST(PromptTerminalTest, ExitStatusIsTheLastCommands)
{
    struct Typed {
        std::vector<std::string> lines;
        int status;
    };
    const Typed sessions[] = {
        {{"frobnicate\r", "echo ok\r", "\x04"}, 0},
        {{"echo ok\r", "frobnicate\r", "quit\r"}, 2},
        {{"frobnicate\r", "expect outcome copied\r", "exit\r"}, 1},
    };
    for (const Typed& typed : sessions) {
        Terminal terminal;
        ASSERT_TRUE(terminal.Started());
        ASSERT_TRUE(terminal.WaitFor("navdnd-sim: type help; Ctrl-D quits"));
        for (std::size_t i = 0; i < typed.lines.size(); ++i)
            ASSERT_TRUE(terminal.Type(typed.lines[i], static_cast<int>(i) + 1)) << terminal.Shown();
        EXPECT_EQ(terminal.ExitStatus(), typed.status) << terminal.Shown();
    }
}

#ifdef ZOR_HAVE_LIBEDIT
TEST(PromptTerminalTest, ArrowKeysRecallAndTabCompletes)
{
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.Type("echo first\r", 1));
    ASSERT_TRUE(terminal.WaitFor("\r\nfirst\r\n")) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("\x1b[A\r", 2)); // up: the line before, again
    ASSERT_TRUE(terminal.WaitFor("\r\nfirst\r\n", 2)) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("ec\ttabbed\r", 3));
    ASSERT_TRUE(terminal.WaitFor("\r\ntabbed\r\n")) << terminal.Shown();
    EXPECT_EQ(terminal.Shown().find("unexpected control character"), std::string::npos);
    ASSERT_TRUE(terminal.Type("\x04", 4));
    EXPECT_EQ(terminal.ExitStatus(), 0) << terminal.Shown();
}
#endif

#endif

} // namespace
