// navdnd-sim --module: every editor drags with the classes of the module a
// library describes with its entry, and a library that cannot be played is
// refused before anything starts.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "CommandRun.h"
#include "SimFixture.h"

namespace {

using SimRun = CommandRun;

/// navdnd-sim with `arguments`, as a shell passes them.
SimRun Sim(const std::string& arguments)
{
    return RunCommand(std::string("'") + ZOR_NAVDND_SIM + "' " + arguments);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A move onto another editor: our drop target makes it a move, the test
// module's (a move ends as a copy) a copy, and the script's expectation holds
// for the module alone.
TEST(SimulatorModuleTest, TheModulesClassesDecideTheDrag)
{
    const std::string script =
        ::testing::TempDir() + "module-move-" + std::to_string(getpid()) + ".nds";
    std::ofstream(script) << "demonstration\n"
                             "drag right garage/shelf/lamp onto left bicycle/frame\n"
                             "expect outcome copied\n"
                             "expect tree right garage/shelf/lamp lamp\n";
    const SimRun ours = Sim("--quiet '" + script + "'");
    const SimRun module = Sim("--quiet --module '" ZOR_COPIES_LIBRARY "' '" + script + "'");
    std::remove(script.c_str());

    EXPECT_EQ(ours.status, 1) << ours.err;
    EXPECT_TRUE(Has(ours.out, "outcome: moved (effect move), 1 pasted, 1 cut\n")) << ours.out;
    EXPECT_EQ(module.status, 0) << module.out << module.err;
    EXPECT_TRUE(Has(module.out, "outcome: copied (effect copy), 1 pasted\n")) << module.out;
    EXPECT_TRUE(Has(module.out, "+     lamp\n")) << module.out;
    EXPECT_FALSE(Has(module.out, " cut")) << module.out;
}

// Our module's own entry has the module's drag source, which names no
// approval object: the demonstration plays, journal and all, as with
// --plain-source.
TEST(SimulatorModuleTest, OurModulesEntryPlaysAsThePlainSource)
{
    const SimRun plain = Sim("--journal --stable-names --keep-going --plain-source");
    const SimRun module =
        Sim("--journal --stable-names --keep-going --module '" ZOR_ENTRY_LIBRARY "'");
    EXPECT_EQ(module.status, plain.status) << module.err;
    EXPECT_EQ(module.err, plain.err);
    EXPECT_EQ(module.out, plain.out);
    EXPECT_TRUE(Has(module.out, "ZORPLMNavDropTarget::DropOverRep")) << module.out;
}

// What cannot be played ends with status 2 and says why, naming the library,
// before any drag or output.
TEST(SimulatorModuleTest, ALibraryThatCannotBePlayedIsRefusedAtTheStart)
{
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--module /nonexistent/libmodule.so",
         "navdnd-sim: cannot load /nonexistent/libmodule.so: /nonexistent/libmodule.so: cannot "
         "open shared object file: No such file or directory\n"},
        {"--module=" ZOR_NAVDND_SIM, "navdnd-sim: cannot load " ZOR_NAVDND_SIM ": "},
        {"--module " ZOR_HOSTSIM_LIBRARY,
         "navdnd-sim: " ZOR_HOSTSIM_LIBRARY " exports no ZORNavDnDModuleEntry: "},
        {"--module " ZOR_NEWER_LIBRARY, "navdnd-sim: " ZOR_NEWER_LIBRARY ": its module entry has "
                                        "version "},
        {"--module " ZOR_NEWER_LIBRARY,
         " this navdnd-sim reads; use the navdnd-sim of the package it was built against\n"},
        {"--module", "navdnd-sim: --module needs a value\n"},
        {"--plain-source --module " ZOR_COPIES_LIBRARY,
         "navdnd-sim: --plain-source and --module choose the drag source both; give one\n"},
    };
    for (const auto& c : cases) {
        const SimRun run = Sim("- " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_TRUE(Has(run.err, c.message)) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

class SessionModuleTest : public SimFixture {};

// A module's drag source names an approval object when its entry names a
// late type: the session tells a copy for want of one from a rule's refusal.
TEST_F(SessionModuleTest, TheEntrysLateTypeSaysWhetherTheSourceNamesAnApproval)
{
    const struct {
        const char* library;
        bool noApproval;
    } cases[] = {{ZOR_ENTRY_LIBRARY, true}, {ZOR_COPIES_LIBRARY, false}};
    for (const auto& c : cases) {
        navsim::SessionOptions options;
        std::string error;
        ASSERT_TRUE(navsim::EditorClasses::Load(c.library, "sim_test", options.classes, error))
            << error;
        Start(options);
        ASSERT_TRUE(Run("demonstration\nselect right garage/shelf/lamp\n"));
        ASSERT_TRUE(session_->StartDrag(*session_->FindEditor("right")));
        EXPECT_EQ(session_->CutRefusal().noApproval, c.noApproval) << c.library;
        session_->FinishDrag();
    }
}

} // namespace
#endif
