// Lines a script gets wrong: each names the script, the line and the word at
// fault, makes the exit code 2 and leaves the model and the editors as they were.
#include <random>
#include <sstream>

#include "Component.h"

#include "SimFixture.h"

namespace {

struct BadLine {
    const char* line;
    const char* message; ///< the first line of the error, after "test:2: "
};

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
    {"component wheel spare=bicycle", "a component would contain itself: bicycle"},
    {"component rim rim", "a component would contain itself: rim"},
    {"readonly frame spaceship", "unknown component: spaceship"},
    {"open third spaceship", "unknown component: spaceship"},
    {"open left garage", "editor already open: left"},
    {"generate bicycle 10", "component already exists: bicycle"},
    {"generate big 9999999", "number out of range (1 to 200000): 9999999"},
    {"expect colour left bicycle", "unknown expectation (tree, children, absent, nodes, "
                                   "outcome): colour"},
    {"expect outcome exploded",
     "unknown outcome (copied, moved, refused, released, cancelled, not-started): exploded"},
    {"show left middle", "unknown editor: middle"},
    {"open \"left", "quote not closed: \"left"},
};

class ScriptErrorTest : public SimFixture, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptErrorTest, NamesTheLineAndChangesNothing)
{
    ASSERT_TRUE(Run("demonstration\nselect left bicycle/saddle\n"));
    std::string before = State();
    const BadLine& bad = GetParam();
    Line("demonstration"); // an error too: line 1
    err_.str("");
    EXPECT_FALSE(Line(bad.line));
    EXPECT_EQ(err_.str(), std::string("test:2: ") + bad.message + "\n    " + bad.line + "\n");
    EXPECT_EQ(ExitCode(), 2);
    EXPECT_EQ(State(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScriptErrorTest, ::testing::ValuesIn(badLines));

using ScriptFileTest = SimFixture;

TEST_F(ScriptFileTest, MissingScriptFileIsAnError)
{
    Start();
    EXPECT_FALSE(runner_->RunFile("no/such/script.nds"));
    EXPECT_EQ(err_.str(), "no/such/script.nds: cannot open the script\n");
    EXPECT_EQ(ExitCode(), 2);
}

TEST_F(ScriptFileTest, AnErrorStopsTheScriptUnlessKeepGoing)
{
    const char* script = "demonstration\nselect left bicycle/pedal\nreadonly frame\n";
    EXPECT_FALSE(Run(script, "first.nds"));
    EXPECT_FALSE(session_->Model().Find("frame")->ReadOnly());
    EXPECT_NE(err_.str().find("first.nds:2: no node at this path in left: bicycle/pedal\n"),
              std::string::npos)
        << err_.str();

    navsim::RunnerOptions keepGoing;
    keepGoing.keepGoing = true;
    Start(navsim::SessionOptions(), keepGoing);
    EXPECT_TRUE(Run(script, "second.nds"));
    EXPECT_TRUE(session_->Model().Find("frame")->ReadOnly());
    EXPECT_EQ(ExitCode(), 2);
}

TEST_F(ScriptFileTest, AtAPromptAnErrorStopsNothing)
{
    Start();
    std::istringstream typed("open left nowhere\necho still here\n");
    EXPECT_TRUE(runner_->Run(typed, "<stdin>", true));
    EXPECT_EQ(out_.str(), "navdnd> navdnd> still here\nnavdnd> \n");
    EXPECT_EQ(err_.str(), "<stdin>:1: unknown component: nowhere\n    open left nowhere\n");
    EXPECT_EQ(ExitCode(), 2);
}

TEST_F(ScriptFileTest, ControlBytesAreShownEscaped)
{
    EXPECT_FALSE(Line("drag\x1b[2J left"));
    EXPECT_EQ(err_.str(), "test:1: unexpected control character: \\x1b\n    drag\\x1b[2J left\n");
}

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
    EXPECT_EQ(err_.str(), std::string("test:1: expectation failed: ") + failed.line +
                              "\n  expected: " + failed.expected +
                              "\n  actual:   " + failed.actual + "\n");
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
    std::mt19937 random(12);
    for (int i = 0; i < 1500; ++i) {
        std::string line;
        int length = static_cast<int>(random() % 8);
        for (int w = 0; w < length; ++w) {
            if (random() % 5 == 0)
                line += static_cast<char>(random() % 256);
            else
                line += words[random() % words.size()];
            line += random() % 4 ? " " : "";
        }
        Line(line);
    }
    EXPECT_TRUE(Line("show left"));
}

} // namespace
