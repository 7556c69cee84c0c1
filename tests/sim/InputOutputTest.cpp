// Reads and writes that fail: a script whose reading breaks off is an error
// with the system's reason, never its end; output that cannot be written is
// told, with a status of 2, never lost in silence.
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <istream>
#include <sstream>
#include <streambuf>
#include <system_error>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "SimFixture.h"

namespace {

// Gives `text`, then fails the next read with an input/output error.
class BreakingBuffer : public std::streambuf {
public:
    explicit BreakingBuffer(std::string text) : _text(std::move(text))
    {
        setg(_text.data(), _text.data(), _text.data() + _text.size());
    }

protected:
    int_type underflow() override { throw std::system_error(EIO, std::generic_category()); }

private:
    std::string _text;
};

struct BrokenRead {
    const char* mode;
    bool keepGoing;
    bool interactive;
    const char* out; ///< what ran before the read broke off
};

void PrintTo(const BrokenRead& row, std::ostream* out)
{
    *out << row.mode;
}

const BrokenRead brokenReads[] = {
    {"checked whole first", false, false, ""},
    {"line by line", true, false, "one\n"},
    {"at a prompt", false, true, "navdnd-sim: type help; Ctrl-D quits\nnavdnd> one\nnavdnd> \n"},
};

class BrokenReadTest : public SimFixture, public ::testing::WithParamInterface<BrokenRead> {};

// The line cut by the failure never runs, nor, when the script is checked
// whole first, the lines before it.
TEST_P(BrokenReadTest, IsAnErrorWithItsReason)
{
    const BrokenRead& row = GetParam();
    navsim::RunnerOptions options;
    options.keepGoing = row.keepGoing;
    Start(navsim::SessionOptions(), options);
    BreakingBuffer buffer("echo one\necho tw");
    std::istream in(&buffer);
    runner_->Run(in, "<stdin>", row.interactive);
    EXPECT_EQ(out_.str(), row.out);
    EXPECT_EQ(err_.str(), "<stdin>: cannot read the script: Input/output error\n");
    EXPECT_EQ(ExitCode(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, BrokenReadTest, ::testing::ValuesIn(brokenReads));

using ScriptReadTest = SimFixture;

#ifdef __linux__
// A file that opens but whose reading fails: the kernel refuses to read the
// start of a process's own memory.
TEST_F(ScriptReadTest, AFileWhoseReadFailsIsRefusedWithTheReason)
{
    Start();
    EXPECT_FALSE(runner_->RunFile("/proc/self/mem"));
    EXPECT_EQ(err_.str(), "/proc/self/mem: cannot read the script: Input/output error\n");
    EXPECT_EQ(ExitCode(), 2);
}
#endif

#ifndef _WIN32
struct Redirection {
    const char* arguments; ///< to the shell, after navdnd-sim; %d is a pipe no one reads
    const char* err;
    int status;
};

const Redirection redirections[] = {
    {"> /dev/null", "", 0},
    {"> /dev/full",
     "navdnd-sim: cannot write standard output: No space left on device; the output is "
     "incomplete\n",
     2},
    {"--format=json > /dev/full",
     "navdnd-sim: cannot write standard output: No space left on device; the JSON output is "
     "incomplete\n",
     2},
    {">&-",
     "navdnd-sim: cannot write standard output: Bad file descriptor; the output is "
     "incomplete\n",
     2},
    {"--format=json >&-",
     "navdnd-sim: cannot write standard output: Bad file descriptor; the JSON output is "
     "incomplete\n",
     2},
    {">&%d", "navdnd-sim: cannot write standard output: Broken pipe; the output is incomplete\n",
     2},
    {"- < /", "<stdin>: cannot read the script: Is a directory\n", 2},
    {"- <&- > /dev/null", "<stdin>: cannot read the script: Bad file descriptor\n", 2},
};

// navdnd-sim's own standard streams, as the shell hands them over.
TEST(SimulatorStreamsTest, AFailedReadOrWriteIsToldWithStatusTwo)
{
    const std::string err = ::testing::TempDir() + "streams-" + std::to_string(getpid());
    for (const Redirection& redirection : redirections) {
        int unread[2];
        ASSERT_EQ(pipe(unread), 0);
        close(unread[0]);
        char arguments[64];
        std::snprintf(arguments, sizeof arguments, redirection.arguments, unread[1]);
        const std::string command =
            std::string("'") + ZOR_NAVDND_SIM + "' " + arguments + " 2>'" + err + "'";
        const int status = std::system(command.c_str());
        close(unread[1]);
        std::ifstream told(err);
        std::stringstream text;
        text << told.rdbuf();
        EXPECT_EQ(text.str(), redirection.err) << arguments;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == redirection.status)
            << arguments << ": status " << status;
    }
    std::remove(err.c_str());
}
#endif

} // namespace
