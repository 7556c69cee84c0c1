// navdnd-studio --module, started as its users start it on the minimal
// platform: the start script plays the module's rule, and a library that
// cannot be played is refused before any window opens.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "StudioProcess.h"

namespace {

using std::chrono::seconds;

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// A move in the start script: our drop target moves, the test module's (a
// move ends as a copy) copies, which is what the script expects.
TEST(StudioModuleTest, TheStartScriptPlaysTheModule)
{
    const struct {
        std::vector<std::string> options;
        std::string summary;
    } cases[] = {
        {{"--module", ZOR_COPIES_LIBRARY}, "script 1 drag, 1 expectation, held"},
        {{},
         "script 1 drag, 1 expectation, 1 failed: line 3: expected: copied, actual: "
         "moved"},
    };
    for (const auto& c : cases) {
        const std::string script = ::testing::TempDir() + "move.nds";
        std::ofstream(script) << "demonstration\n"
                                 "drag right garage/shelf/lamp onto left bicycle/frame\n"
                                 "expect outcome copied\n";
        std::vector<std::string> arguments = c.options;
        arguments.push_back(script);
        StudioProcess studio(arguments, ZOR_NAVDND_STUDIO);
        const std::optional<std::string> summary = studio.WaitForEvent("script ", seconds(30));
        std::remove(script.c_str());
        ASSERT_TRUE(summary.has_value()) << studio.Errors();
        EXPECT_EQ(*summary, c.summary);
    }
}

// Exit status 2 and the reason, naming the library, with no window opened.
TEST(StudioModuleTest, ALibraryThatCannotBePlayedIsRefusedAtTheStart)
{
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--module", "/nonexistent/libmodule.so"},
         "navdnd-studio: cannot load /nonexistent/libmodule.so: /nonexistent/libmodule.so: "
         "cannot open shared object file: No such file or directory"},
        {{"--module", ZOR_HOSTSIM_LIBRARY},
         "navdnd-studio: " ZOR_HOSTSIM_LIBRARY " exports no ZORNavDnDModuleEntry: "},
        {{"--module", ZOR_NEWER_LIBRARY},
         " this navdnd-studio reads; use the navdnd-studio of the package it was built against"},
        {{"--plain-source", "--module", ZOR_COPIES_LIBRARY},
         "navdnd-studio: --plain-source and --module choose the drag source both; give one"},
    };
    for (const auto& c : cases) {
        StudioProcess studio(c.options, ZOR_NAVDND_STUDIO);
        EXPECT_EQ(studio.WaitForExit(seconds(30)), 2) << c.message;
        EXPECT_TRUE(Has(studio.ErrorLines(), c.message)) << studio.Errors();
        EXPECT_EQ(studio.Events(), std::vector<std::string>{}) << c.message;
    }
}

} // namespace
