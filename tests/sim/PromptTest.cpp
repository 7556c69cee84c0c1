// The prompt a person types at: completion of the words of a line, and the
// prompt itself through a pseudo-terminal, as a terminal shows it.
#include <string>
#include <vector>

#include "Completion.h"
#include "LineEditor.h"
#include "SimFixture.h"
#include "control/Registry.h"

#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <termios.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // By place: what the command takes there, and nothing else.
    {"show ", "", {"left", "right"}},
    {"open ", "", {}},
    {"open x ", "b", {"bell", "bicycle", "brake"}},
    {"select ", "", {"left", "right"}},
    {"select left bicycle/frame ", "g", {}},
    {"drag ", "r", {"right"}},
    {"drag right ", "", {"cancel", "garage/", "onto", "outside"}},
    {"drag left bicycle/saddle onto ", "", {"left", "right"}},
    {"drag left bicycle/saddle onto right ", "", {"garage/"}},
    {"drag left bicycle/saddle outside right ", "", {"allow=", "control", "via="}},
    {"drag left bicycle/saddle cancel right ", "", {"allow=", "control", "garage/", "via="}},
    {"drag left bicycle/saddle onto right garage/shelf via=", "garage/s", {"garage/shelf/"}},
    {"drag left bicycle/saddle onto right garage allow=", "c", {"copy", "copy+move"}},
    {"expect tree ", "", {"left", "right"}},
    {"expect tree right ", "g", {"garage/"}},
    {"expect nodes right ", "", {}},
    {"readonly ", "w", {"wheel"}},
    {"echo ", "", {}},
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

using BigProductCompletionTest = SimFixture;

// A path is completed from the rows of its own level: in a big product the
// editor makes no row of the rest.
TEST_F(BigProductCompletionTest, MakesOnlyTheRowsOfTheLevelItCompletes)
{
    ASSERT_TRUE(Run("generate big 20000\nopen e big\n"));
    const int before = hostsim::control::LiveCount();
    EXPECT_EQ(navsim::Completions(*session_, "select e ", "big/n1/n1/n1/n1").size(), 2u)
        << "n1 and n10";
    // The rows of five levels of ten, each an occurrence and a path element.
    EXPECT_LT(hostsim::control::LiveCount() - before, 2 * 60);
}

#ifndef _WIN32

/// navdnd-sim reading standard input on a pseudo-terminal of its own; every
/// wait ends at a deadline, and the program is killed if it is still there.
class Terminal {
public:
    /// `state` is the user's state folder, where the history is kept; with
    /// none the history is off.
    explicit Terminal(const std::string& state = "", bool historyOff = false)
    {
        winsize size{30, 100, 0, 0};
        _pid = forkpty(&_master, nullptr, nullptr, &size);
        if (_pid == 0) {
            setenv("TERM", "xterm", 1);
            if (state.empty() || historyOff)
                setenv("NAVDND_SIM_HISTORY", "off", 1);
            else
                unsetenv("NAVDND_SIM_HISTORY");
            setenv("XDG_STATE_HOME", state.c_str(), 1);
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
        return Send(keys);
    }
    /// Types `keys` now, whatever the program is doing.
    bool Send(const std::string& keys)
    {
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
/// A state folder of the test's own, removed at the end.
class StateFolder {
public:
    StateFolder()
    {
        char pattern[] = "/tmp/navdnd-sim-state-XXXXXX";
        if (mkdtemp(pattern))
            _path = pattern;
    }
    ~StateFolder()
    {
        std::error_code ignored;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ignored);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string History() const { return _path + "/navdnd-sim/history"; }
    std::string HistoryText() const
    {
        std::ifstream in(History());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};

TEST(PromptTerminalTest, CtrlCCancelsTheLineBeingTyped)
{
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.Type("echo partial", 1));
    ASSERT_TRUE(terminal.WaitFor("echo partial")) << terminal.Shown();
    ASSERT_TRUE(terminal.Send("\x03"));
    ASSERT_TRUE(terminal.Type("echo after\r", 2)) << terminal.Shown();
    ASSERT_TRUE(terminal.WaitFor("\r\nafter\r\n")) << terminal.Shown();
    EXPECT_EQ(terminal.Shown().find("\r\npartial\r\n"), std::string::npos) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("\x04", 3));
    EXPECT_EQ(terminal.ExitStatus(), 0) << terminal.Shown();
}

// A drag of 10,000 nodes runs long enough for Ctrl-C to come while it runs:
// the drag ends as it would have, and the session is there for the next line.
TEST(PromptTerminalTest, CtrlCDuringACommandStopsAfterIt)
{
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    const char* setup[] = {"generate big 200000\r", "component bin\r", "open left big\r",
                           "open right bin\r", "select left big/*/*/*/*\r"};
    int prompts = 0;
    for (const char* line : setup)
        ASSERT_TRUE(terminal.Type(line, ++prompts)) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("drag left onto right bin\r", ++prompts));
    // Enter is echoed once the line is read, before the drag begins.
    ASSERT_TRUE(terminal.WaitFor("onto right bin\r\n")) << terminal.Shown();
    ASSERT_TRUE(terminal.Send("\x03"));
    ASSERT_TRUE(terminal.WaitFor("interrupted; the command ran to its end")) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("expect nodes left 111\r", ++prompts)) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("expect outcome moved\r", ++prompts)) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("\x04", ++prompts));
    EXPECT_EQ(terminal.ExitStatus(), 0) << terminal.Shown();
}

TEST(PromptTerminalTest, HistoryIsKeptAcrossSessionsUnlessOff)
{
    StateFolder state;
    ASSERT_FALSE(state.Path().empty());
    {
        Terminal first(state.Path());
        ASSERT_TRUE(first.Type("echo remembered\r", 1));
        ASSERT_TRUE(first.Type("\x04", 2));
        EXPECT_EQ(first.ExitStatus(), 0) << first.Shown();
    }
    {
        Terminal second(state.Path());
        ASSERT_TRUE(second.Type("\x1b[A\r", 1)); // up: the last line of the session before
        ASSERT_TRUE(second.WaitFor("\r\nremembered\r\n")) << second.Shown();
        ASSERT_TRUE(second.Type("\x04", 2));
        EXPECT_EQ(second.ExitStatus(), 0) << second.Shown();
    }
    const std::string kept = state.HistoryText();
    {
        Terminal off(state.Path(), true);
        ASSERT_TRUE(off.Type("\x1b[A\r", 1)); // nothing to recall: an empty line
        ASSERT_TRUE(off.Type("echo forgotten\r", 2));
        ASSERT_TRUE(off.Type("\x04", 3));
        EXPECT_EQ(off.ExitStatus(), 0) << off.Shown();
        EXPECT_EQ(off.Shown().find("\r\nremembered\r\n"), std::string::npos) << off.Shown();
    }
    EXPECT_EQ(state.HistoryText(), kept);
}

// The history keeps the last lines only, however many were typed before.
TEST(PromptTerminalTest, HistoryIsBounded)
{
    StateFolder state;
    ASSERT_FALSE(state.Path().empty());
    std::filesystem::create_directories(std::filesystem::path(state.History()).parent_path());
    {
        std::ofstream out(state.History());
        out << "_HiStOrY_V2_\n"; // the library's own form
        for (int i = 1; i <= 1500; ++i)
            out << "echo\\040line" << i << '\n';
        ASSERT_TRUE(out.flush());
    }
    Terminal terminal(state.Path());
    ASSERT_TRUE(terminal.Type("\x1b[A\r", 1));
    ASSERT_TRUE(terminal.WaitFor("\r\nline1500\r\n")) << terminal.Shown();
    ASSERT_TRUE(terminal.Type("\x04", 2));
    EXPECT_EQ(terminal.ExitStatus(), 0) << terminal.Shown();
    const std::string kept = state.HistoryText();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 1 + navsim::LineEditor::historyLines);
    // The line typed again is the last: the oldest two go.
    EXPECT_EQ(kept.find("\\040line501\n"), std::string::npos);
    EXPECT_NE(kept.find("\\040line502\n"), std::string::npos);
}

// Tab offers what the command takes at that place: after "open x", a root.
TEST(PromptTerminalTest, TabCompletesByPlace)
{
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.Type("demonstration\r", 1));
    ASSERT_TRUE(terminal.Type("open x gar\t\r", 2));
    ASSERT_TRUE(terminal.Type("\x04", 3)) << terminal.Shown();
    // "open x garage" opened the editor; "open x garage/" would be refused.
    EXPECT_EQ(terminal.ExitStatus(), 0) << terminal.Shown();
    EXPECT_EQ(terminal.Shown().find("unknown component"), std::string::npos) << terminal.Shown();
}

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
