// Lines a script gets wrong: each names the script, the line and the word at
// fault, makes the exit code 2 and leaves the model and the editors as they were.
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "CommandRun.h"
#include "Component.h"

#include "SimFixture.h"

namespace {

// A row gives only what differs between errors; the test adds the script's name and line number
// before the message and the echo of the line after it.
struct BadLine {
    const char* line;
    const char* message; ///< the first line of the error, after "test:2: "
};

// The rows are run after the demonstration and a selection, so their names must fit its
// components, editors and paths. Some turn on one detail: 2*bolt makes an instance bolt-2 of its
// own, which meets the bolt-2 named before it, and a number of 23 digits must still be told as out
// of range, not as malformed.
const BadLine badLines[] = {
    {"frobnicate left", "unknown command (help lists them): frobnicate"},
    {"select middle bicycle", "unknown editor: middle"},
    {"select left bicycle/frame bicycle/pedal", "no node at this path in left: bicycle/pedal"},
    {"select left bicycle/*/hub", "no node at this path in left: bicycle/*/hub"},
    {"drag left bicycle/saddle onto right garage/attic",
     "no node at this path in right: garage/attic"},
    {"drag left bicycle/saddle onto middle garage", "unknown editor: middle"},
    {"drag left bicycle/saddle onto right garage/shelf shift",
     "unknown option (control, allow=EFFECTS, via=PATH): shift"},
    {"drag left bicycle/saddle onto right garage/shelf allow=copy+teleport",
     "malformed effect (copy, move, link joined by +, or none): allow=copy+teleport"},
    {"drag left bicycle/saddle onto right garage/shelf allow=",
     "malformed effect (copy, move, "
     "link joined by +, or none): allow="},
    {"drag left bicycle/saddle onto right garage/*", "a target path is one node: no *: garage/*"},
    {"drag left bicycle/saddle over right garage",
     "missing onto, outside or cancel: drag left bicycle/saddle over right garage"},
    {"drag left bicycle/saddle", "missing onto, outside or cancel: drag left bicycle/saddle"},
    {"component box 0*bolt", "number out of range (1 to 1000): 0"},
    {"component box 12x*bolt", "malformed number: 12x"},
    {"component bicycle horn frame",
     "instance name already used under bicycle (use COUNT*COMPONENT or INSTANCE=COMPONENT): "
     "frame"},
    {"component garage x=bolt x=nut",
     "instance name already used under garage (use COUNT*COMPONENT or INSTANCE=COMPONENT): x"},
    {"component box bolt-2 2*bolt",
     "instance name already used under box (use COUNT*COMPONENT or INSTANCE=COMPONENT): bolt-2"},
    {"demonstration", "the demonstration needs a session without its components: bell"},
    {"component wheel spare=bicycle", "a component would contain itself: bicycle"},
    {"component rim rim", "a component would contain itself: rim"},
    {"readonly frame spaceship", "unknown component: spaceship"},
    {"open third spaceship", "unknown component: spaceship"},
    {"open left garage", "editor already open: left"},
    {"generate bicycle 10", "component already exists: bicycle"},
    {"generate big 9999999", "number out of range (1 to 200000): 9999999"},
    {"generate big 1000000000000", "number out of range (1 to 200000): 1000000000000"},
    {"expect nodes left 99999999999999999999999",
     "number out of range (1 to 1000000000000): 99999999999999999999999"},
    {"help frobnicate", "unknown command (help lists them): frobnicate"},
    {"quit now", "unexpected word: now"},
    {"expect colour left bicycle", "unknown expectation (tree, children, absent, nodes, "
                                   "outcome): colour"},
    {"expect outcome exploded",
     "unknown outcome (copied, moved, refused, released, cancelled, not-started): exploded"},
    {"show left middle", "unknown editor: middle"},
    {"open \"left", "quote not closed: \"left"},
    {"select left bicycle/fr=ame", "malformed path: bicycle/fr=ame"},
    {"select left */frame", "a path begins with its root's name: */frame"},
    {"open third garage now", "unexpected word: now"},
    {"drag left bicycle/saddle onto right garage/shelf allow=copy allow=move",
     "option given twice: allow=move"},
    {"drag left bicycle/saddle cancel via=garage", "via needs a target editor: garage"},
    {"drag left bicycle/saddle outside right via=garage",
     "a release outside passes no node: via=garage"},
    {"component box =bolt", "malformed instance name: =bolt"},
    {"component box spare=2*bolt",
     "malformed child (COMPONENT, COUNT*COMPONENT or INSTANCE=COMPONENT): spare=2*bolt"},
    {"readonly", "missing component name: readonly"},
    {"expect tree left bicycle",
     "missing tree, as name(child child(grandchild)): expect tree left bicycle"},
};

class ScriptErrorTest : public SimFixture, public ::testing::WithParamInterface<BadLine> {};

// The line is run alone, after a script that went well, and State() is compared from before to
// after, so a row whose line did part of its work before failing would show here.
TEST_P(ScriptErrorTest, NamesTheLineAndChangesNothing)
{
    ASSERT_TRUE(Run("demonstration\nselect left bicycle/saddle\n"));
    std::string before = State();
    const BadLine& bad = GetParam();
    // The components exist already, so this fails too. It is there to move the count on: lines
    // given alone are counted from 1, not from the script run before, and the line under test
    // becomes test:2. The state was taken before it, so this failure must change nothing either.
    Line("demonstration"); // an error too: line 1
    err_.str("");
    EXPECT_FALSE(Line(bad.line));
    EXPECT_EQ(err_.str(), std::string("test:2: ") + bad.message + "\n    " + bad.line + "\n");
    EXPECT_EQ(ExitCode(), 2);
    EXPECT_EQ(State(), before);
}

// The tests are numbered by their row from 0, so a row put in the middle renames those after it; a
// filter that names a test by number then picks another.
INSTANTIATE_TEST_SUITE_P(EveryKind, ScriptErrorTest, ::testing::ValuesIn(badLines));

using ScriptFileTest = SimFixture;

TEST_F(ScriptFileTest, AnErrorFoundAheadRunsNothingUnlessKeepGoing)
{
    // Only the last line is wrong. The check must follow what demonstration would make to know
    // that bicycle has no pedal, without making it.
    const char* script = "demonstration\nreadonly frame\nselect left bicycle/pedal\n";
    EXPECT_FALSE(Run(script, "first.nds"));
    EXPECT_EQ(err_.str(), "first.nds:3: no node at this path in left: bicycle/pedal\n"
                          "    select left bicycle/pedal\n");
    // An empty model shows that the two good lines did not run either.
    EXPECT_TRUE(session_->Model().Components().empty());
    EXPECT_EQ(ExitCode(), 2);

    // Line by line, each line checked as it comes.
    navsim::RunnerOptions keepGoing;
    keepGoing.keepGoing = true;
    // Start makes a new session with these options, so the script finds no components left from
    // before.
    Start(navsim::SessionOptions(), keepGoing);
    // With keepGoing a failed line does not make Run false; the failure shows only in the exit
    // code, which is still 2.
    EXPECT_TRUE(Run(script, "second.nds"));
    EXPECT_EQ(ExitCode(), 2);
    const hostsim::Component* frame = session_->Model().Find("frame");
    ASSERT_NE(frame, nullptr) << "the lines before the wrong one did not run";
    EXPECT_TRUE(frame->ReadOnly());
}

// Each file that cannot be read is refused with the system's reason, the same
// on every system.
TEST_F(ScriptFileTest, UnreadableScriptsAreRefusedWithTheReason)
{
    // RunFile is called on the runner itself, not through the fixture's Run, so the runner is
    // started first.
    Start();
    std::string directory = ::testing::TempDir();
    std::string missing = directory + "no-such-script.nds";
    EXPECT_FALSE(runner_->RunFile(missing));
    EXPECT_FALSE(runner_->RunFile(directory));
    // No line was read, so the path stands without a line number. Both errors are compared at
    // once, in the order of the calls.
    EXPECT_EQ(err_.str(), missing + ": cannot read the script: No such file or directory\n" +
                              directory + ": cannot read the script: Is a directory\n");
    EXPECT_EQ(ExitCode(), 2);
}

#ifndef _WIN32
TEST_F(ScriptFileTest, AScriptWithoutReadPermissionIsRefused)
{
    Start();
    // The process number keeps test programs that run at the same time from using each other's
    // file.
    std::string path =
        ::testing::TempDir() + "unreadable-script-" + std::to_string(getpid()) + ".nds";
    // The stream is a temporary, closed at the end of the statement: the text is in the file
    // before chmod takes the permissions away.
    std::ofstream(path) << "echo secret\n";
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Root reads any file: the check is made as nobody, which root can become and leave again.
    uid_t user = geteuid();
    // For a user other than root the first half is true and seteuid is not called. Only the
    // effective user changes, which is what lets root come back below.
    ASSERT_TRUE(user != 0 || seteuid(65534) == 0);
    // The result is kept and judged later, once the user is restored and the file removed.
    bool ran = runner_->RunFile(path);
    ASSERT_TRUE(user != 0 || seteuid(0) == 0);
    std::remove(path.c_str());
    EXPECT_FALSE(ran);
    EXPECT_EQ(err_.str(), path + ": cannot read the script: Permission denied\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(ExitCode(), 2);
}
#endif

#ifndef _WIN32
// navdnd-sim plays its scripts in turn, and none after one that stopped
// unless told to keep going.
TEST(SimulatorTest, PlaysTheScriptsInTurn)
{
    struct Case {
        const char* options;
        const char* out;
    };
    // The first script fails at its second line. Without --keep-going neither its third line nor
    // the second script is played; with it both are. The status is 1 in both cases: unlike at a
    // prompt, commands that succeed later do not clear the failure.
    const Case cases[] = {{"--quiet", "first\n"},
                          {"--quiet --keep-going", "first\nafter the failure\nsecond\n"}};
    std::string base = ::testing::TempDir() + "in-turn-" + std::to_string(getpid());
    std::ofstream(base + "-first.nds")
        << "echo first\nexpect outcome moved\necho after the failure\n";
    std::ofstream(base + "-second.nds") << "echo second\n";
    for (const Case& c : cases) {
        // The quotes keep each path one argument even if the temporary folder has a space in its
        // name.
        const CommandRun run = RunCommand(std::string("'") + ZOR_NAVDND_SIM + "' " + c.options +
                                          " '" + base + "-first.nds' '" + base + "-second.nds'");
        EXPECT_EQ(run.out, c.out) << c.options;
        EXPECT_EQ(run.status, 1) << c.options << ": an expectation failed";
    }
    std::remove((base + "-first.nds").c_str());
    std::remove((base + "-second.nds").c_str());
}
#endif

TEST_F(ScriptFileTest, AScriptStopsAtAQuit)
{
    // A quit is a good end, not a failure: Run is true, though the last line is not played. Quit()
    // is how the caller learns that the session is over.
    EXPECT_TRUE(Run("echo one\nquit\necho two\n"));
    EXPECT_EQ(out_.str(), "one\n");
    EXPECT_TRUE(runner_->Quit());
}

// A line the check ahead cannot judge fails as it runs: the script stops there.
TEST_F(ScriptFileTest, AScriptStopsAtTheFirstLineThatFailsAsItRuns)
{
    // The rim would contain itself through the wheel: the model tells, not the check.
    EXPECT_FALSE(Run("echo one\ncomponent wheel rim\ncomponent rim wheel\necho two\n"));
    // The echo has run, unlike when the check ahead finds the error; the exit code is the same 2.
    EXPECT_EQ(out_.str(), "one\n");
    EXPECT_EQ(ExitCode(), 2);
}

// A line given alone loses the return a Windows editor left at its end.
TEST_F(ScriptFileTest, ALineLosesItsCarriageReturn)
{
    EXPECT_TRUE(Line("echo three\r"));
    EXPECT_EQ(out_.str(), "three\n");
}

TEST_F(ScriptFileTest, AtAPromptOnlyTheLastCommandCounts)
{
    struct Typed {
        const char* lines;
        int exitCode;
    };
    // In turn: a good command after an error clears it; a blank line and a comment do not, so the
    // 2 stays; quit leaves the code of the command before it, here a failed expectation's 1; and a
    // failed expectation is cleared just as an error is.
    const Typed sessions[] = {
        {"open left nowhere\necho still here\n", 0},
        {"echo fine\nopen left nowhere\n\n# a comment is no command\n", 2},
        {"demonstration\nexpect nodes left 1\nquit\necho not run\n", 1},
        {"demonstration\nexpect nodes left 1\necho fine\n", 0},
    };
    for (const Typed& typed : sessions) {
        // Each row needs a new session: two of them run demonstration, which is refused where its
        // components exist.
        Start();
        std::istringstream in(typed.lines);
        EXPECT_TRUE(runner_->Run(in, "<stdin>", true));
        EXPECT_EQ(ExitCode(), typed.exitCode) << typed.lines;
        EXPECT_EQ(out_.str().find("not run"), std::string::npos);
    }
    // Start also empties the output, so this looks at the last session alone. Searching backwards
    // from position 0 can match only at the start, which makes it a test of the prefix.
    EXPECT_EQ(out_.str().rfind("navdnd-sim: type help; Ctrl-D quits\nnavdnd> ", 0), 0u);
}

TEST_F(ScriptFileTest, AtAPromptAnErrorStopsNothing)
{
    Start();
    std::istringstream typed("open left nowhere\necho still here\n");
    EXPECT_TRUE(runner_->Run(typed, "<stdin>", true));
    // Two lines give three prompts. The first is followed by nothing here, as its error goes to
    // the other stream; the second by the echo; the third meets the end of the input, and a
    // newline closes its line.
    EXPECT_EQ(out_.str(),
              "navdnd-sim: type help; Ctrl-D quits\nnavdnd> navdnd> still here\nnavdnd> \n");
    EXPECT_EQ(err_.str(), "<stdin>:1: unknown component: nowhere\n    open left nowhere\n");
}

TEST_F(ScriptFileTest, ShowPrintsOnlyTheEditorsNamed)
{
    ASSERT_TRUE(Run("component box bolt\nopen a box\nopen b box\n"));
    EXPECT_TRUE(Line("show b"));
    EXPECT_EQ(out_.str(), "b:\n  box\n    bolt\n");
}

// The check ahead keeps the whole script: one that fills its allowance runs,
// one byte more is refused.
TEST_F(ScriptFileTest, AScriptMayFillItsAllowance)
{
    // The script is 18 bytes, newlines included: an allowance of 18 lets it run, one of 17 does
    // not.
    const std::string script = "echo one\necho two\n";
    for (std::size_t allowance : {script.size(), script.size() - 1}) {
        navsim::SessionOptions options;
        options.limits.scriptBytes = static_cast<long long>(allowance);
        Start(options);
        bool fits = allowance == script.size();
        EXPECT_EQ(Run(script), fits) << allowance << " bytes: " << err_.str();
        // A script over its allowance is refused whole: not even its first line, which would fit,
        // is run.
        EXPECT_EQ(out_.str(), fits ? "one\ntwo\n" : "");
    }
}

TEST_F(ScriptFileTest, HelpTellsOneCommand)
{
    // The two names share one entry, so asking for either word has to find it: exit is the second.
    EXPECT_TRUE(Line("help exit"));
    EXPECT_EQ(out_.str(), "quit, exit\n    ends the session (at a prompt, so does Ctrl-D)\n");
}

// The echo of a long line in an error is its beginning, marked as cut.
TEST_F(ScriptFileTest, LongLinesAreEchoedInPart)
{
    std::string line = "echo " + std::string(1 << 20, 'x');
    EXPECT_FALSE(Run(line + "\necho after\n"));
    // The cut comes after 80 bytes, the five of "echo " and 75 of the x, and the mark is added to
    // them. The line is shown twice, in the message and below it, and both must be cut.
    std::string shown = "echo " + std::string(75, 'x') + "[...]";
    EXPECT_EQ(err_.str(),
              "test:1: line longer than 4096 bytes: " + shown + "\n    " + shown + "\n");
    EXPECT_EQ(out_.str(), "");
}

TEST_F(ScriptFileTest, ControlBytesAreShownEscaped)
{
    // Sent raw, these bytes would clear the terminal of whoever reads the error. In the literals
    // here a hexadecimal escape runs on over every hexadecimal digit, so the character after it
    // must not be one: [, o and a space end it. The line number goes on from call to call, while
    // the error stream holds the last error alone.
    EXPECT_FALSE(Line("drag\x1b[2J left"));
    EXPECT_EQ(err_.str(), "test:1: unexpected control character: \\x1b\n    drag\\x1b[2J left\n");
    EXPECT_FALSE(Line("echo rub\x7fout"));
    EXPECT_EQ(err_.str(), "test:2: unexpected control character: \\x7f\n    echo rub\\x7fout\n");
    // Bytes of no UTF-8 character are words like any other, and shown escaped.
    EXPECT_FALSE(Line("select mi\xe9 bicycle"));
    EXPECT_EQ(err_.str(), "test:3: unknown editor: mi\\xe9\n    select mi\\xe9 bicycle\n");
}

// Both texts are what the error prints, not what the line says: the tree written as shelf( bell )
// is shown as shelf(bell). An empty text stands for no children, and a node that is not there is
// told in words, so the two cannot be confused.
struct FailedExpectation {
    const char* line;
    const char* expected;
    const char* actual;
};

const FailedExpectation failedExpectations[] = {
    {"expect children left bicycle/frame bell", "bell", ""},
    {"expect children left bicycle/pedal", "", "(no node at bicycle/pedal)"},
    {"expect tree right garage/shelf shelf( bell )", "shelf(bell)", "shelf(bell lamp)"},
    {"expect absent right garage/shelf/lamp", "(no node at garage/shelf/lamp)", "lamp"},
    {"expect nodes right 3", "3", "7"},
    {"expect outcome moved", "moved", "(no drag yet)"},
};

class FailedExpectationTest : public SimFixture,
                              public ::testing::WithParamInterface<FailedExpectation> {};

TEST_P(FailedExpectationTest, ExitCodeOneWithExpectedAndActual)
{
    ASSERT_TRUE(Run("demonstration\n"));
    const FailedExpectation& failed = GetParam();
    EXPECT_FALSE(Line(failed.line));
    // The line is part of the message here and is not echoed below it, as it is for other errors.
    // The spaces after "actual:" line the two values up and stay even when the value is empty.
    EXPECT_EQ(err_.str(), std::string("test:1: expectation failed: ") + failed.line +
                              "\n  expected: " + failed.expected +
                              "\n  actual:   " + failed.actual + "\n");
    // 1 tells a failed expectation from a line that is wrong, which gives 2.
    EXPECT_EQ(ExitCode(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FailedExpectationTest, ::testing::ValuesIn(failedExpectations));

// Whatever bytes come, the reader answers with an error or a command, and the
// session gives back every reference at the end (checked by the fixture).
TEST_F(ScriptFileTest, ArbitraryBytesNeverBreakTheReader)
{
    ASSERT_TRUE(Run("demonstration\n"));
    const std::vector<std::string> words = {
        "drag",         "select",    "left",     "right",
        "onto",         "outside",   "cancel",   "bicycle/frame",
        "garage/shelf", "bicycle/*", "control",  "allow=move",
        "via=garage",   "component", "generate", "3*",
        "expect",       "tree",      "(",        ")",
        "\"",           "=",         "#",        "show",
        "open",         "x"};
    // The seed is fixed and the generator's sequence is set by the standard, so every run tries
    // the same lines. Taking remainders keeps it so; the library's distributions may differ
    // between systems.
    std::mt19937 random(12);
    for (int i = 0; i < 1500; ++i) {
        std::string line;
        // A line has 0 to 7 pieces, so empty ones come too. About one piece in five is a single
        // byte of any value, zero and newline included.
        int length = static_cast<int>(random() % 8);
        for (int w = 0; w < length; ++w) {
            if (random() % 5 == 0)
                line += static_cast<char>(random() % 256);
            else
                line += words[random() % words.size()];
            // About one time in four no space follows and the next piece is joined on, so that
            // words like 3*x come up.
            line += random() % 4 ? " " : "";
        }
        // The answer is ignored on purpose: a line may turn out good or bad, and only a session
        // that still works afterwards counts.
        Line(line);
    }
    EXPECT_TRUE(Line("show left"));
}

} // namespace
