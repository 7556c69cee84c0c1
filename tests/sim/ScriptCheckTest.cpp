// A script is checked whole before any of it runs: a line found wrong ahead
// names the script and its line, and nothing of the script has run.
#include "Component.h"

#include "SimFixture.h"

namespace {

struct BadScript {
    const char* script;
    const char* error; ///< the first line of the error
};

const BadScript badScripts[] = {
    {"demonstration\nopen third bicycle\necho checked\nselect thrid bicycle\n",
     "test:4: unknown editor: thrid"},
    {"open bikes bicycle\ncomponent bicycle frame\n", "test:1: unknown component: bicycle"},
    {"demonstration\nreadonly frame big-p3\n", "test:2: unknown component: big-p3"},
    {"generate big 10\ngenerate big 5\n", "test:2: component already exists: big"},
    {"demonstration\nopen left garage\n", "test:2: editor already open: left"},
    {"demonstration\nselect left garage/shelf\n",
     "test:2: no node at this path in left: garage/shelf"},
    {"demonstration\nshow left\ndrag left bicycle/sadle onto right garage\n",
     "test:3: no node at this path in left: bicycle/sadle"},
    {"demonstration\ndrag left bicycle/saddle onto right garage/attic\n",
     "test:2: no node at this path in right: garage/attic"},
    {"demonstration\ndrag left bicycle/saddle onto right garage via=garage/*/lamb\n",
     "test:2: no node at this path in right: garage/*/lamb"},
    {"demonstration\nexpect children middle bicycle\n", "test:2: unknown editor: middle"},
    {"demonstration\necho fine\ndrag left onto right garage allow=copy+teleport\n",
     "test:3: malformed effect (copy, move, link joined by +, or none): allow=copy+teleport"},
    {"demonstration\nquit\nfrobnicate\n", "test:3: unknown command (help lists them): frobnicate"},
    {"demonstration\nshow left middle\n", "test:2: unknown editor: middle"},
    {"generate big 10\nreadonly big-px\n", "test:2: unknown component: big-px"},
    // nN names only the parts of a generated product.
    {"demonstration\nselect left bicycle/n1\n", "test:2: no node at this path in left: bicycle/n1"},
    {"demonstration\nselect left bicycle/frame-x\n",
     "test:2: no node at this path in left: bicycle/frame-x"},
    // What the guide says the check finds, and a line run alone would find too.
    {"echo first\nhelp frob\n", "test:2: unknown command (help lists them): frob"},
    {"component box box\n", "test:1: a component would contain itself: box"},
    {"component box\nopen e1 box\nopen e2 box\nopen e3 box\nopen e4 box\nopen e5 box\n"
     "open e6 box\nopen e7 box\nopen e8 box\nopen e9 box\nopen e10 box\nopen e11 box\n"
     "open e12 box\nopen e13 box\nopen e14 box\nopen e15 box\nopen e16 box\nopen e17 box\n",
     "test:18: more than 16 editors: e17"},
};

class ScriptCheckTest : public SimFixture, public ::testing::WithParamInterface<BadScript> {};
using ScriptCheckNamesTest = SimFixture;

TEST_P(ScriptCheckTest, AWrongLineFoundAheadRunsNothing)
{
    EXPECT_FALSE(Run(GetParam().script));
    std::string err = err_.str();
    EXPECT_EQ(err.substr(0, err.find('\n')), GetParam().error);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(State(), "");
    EXPECT_EQ(ExitCode(), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ScriptCheckTest, ::testing::ValuesIn(badScripts));

// A path deeper than any tree can be is refused ahead, whatever it names.
TEST_F(ScriptCheckNamesTest, APathDeeperThanATreeCanBeRunsNothing)
{
    std::string path = "bicycle";
    for (int level = 0; level < 150; ++level)
        path += "/frame";
    EXPECT_FALSE(Run("demonstration\nselect left " + path + "\n"));
    EXPECT_EQ(err_.str().rfind("test:2: no node at this path in left (a tree is at most 100 "
                               "levels deep): bicycle/frame",
                               0),
              0u)
        << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(State(), "");
}

// Names that only the lines before make, or that a paste or a generated
// product gives, pass the check; a path an expectation looks at is the
// expectation's to judge.
TEST_F(ScriptCheckNamesTest, NamesTheLinesWillMakeAreKnown)
{
    navsim::RunnerOptions quiet;
    quiet.quiet = true;
    Start(navsim::SessionOptions(), quiet);
    ASSERT_TRUE(Run("component box 3*bolt nut spare=nut\nopen shop box\n", "first.nds"));
    EXPECT_TRUE(Run("select shop box/bolt-2 box/spare\n"
                    "demonstration\n"
                    "drag right garage/shelf/bell onto left bicycle/frame control\n"
                    "drag right garage/shelf/bell onto left bicycle/frame control\n"
                    "select left bicycle/frame/bell-2\n"
                    "drag shop box/nut onto left bicycle/frame/bell-2\n"
                    "select left bicycle/frame/bell-2/nut\n"
                    "generate big 30 3\n"
                    "readonly big-a2 big-p7\n"
                    "open gen big\n"
                    "select gen big/n1/n2\n"
                    "expect absent left bicycle/pedal\n",
                    "second.nds"))
        << err_.str();
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(ExitCode(), 0);
}

} // namespace
