// navdnd-validate run as its users run it, over our module's entry library and
// over broken modules' libraries: its exit status, its report and its messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// navdnd-validate with `arguments`, as a shell passes them.
Outcome Validate(const std::string& arguments)
{
    // CTest runs the cases at once: each run its own file.
    static int runs = 0;
    const std::string errors = ::testing::TempDir() + "navdnd-validate-stderr-" +
                               std::to_string(getpid()) + "-" + std::to_string(++runs) + ".txt";
    const std::string command = std::string(ZOR_VALIDATE_PATH) + " " + arguments + " 2>" + errors;
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errors);
    std::remove(errors.c_str());
    return run;
}

/// `text` with each run of spaces as one.
std::string Squeezed(const std::string& text)
{
    std::string squeezed;
    for (char c : text)
        if (c != ' ' || squeezed.empty() || squeezed.back() != ' ')
            squeezed += c;
    return squeezed;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Our module keeps every promise at both levels; level 1 leaves the failure
// sweep out of each of the six scenarios and says so. The children's
// ReferencesGivenBack rows are the reference checks of these drags.
TEST(ValidateTest, OurModuleKeepsEveryPromise)
{
    const Outcome level1 = Validate(std::string("--json ") + ZOR_ENTRY_PATH);
    EXPECT_EQ(level1.status, 0) << level1.out << level1.err;
    EXPECT_EQ(Count(level1.out, "\"result\": \"fail\""), 0u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"promise\": \"ReferencesGivenBack\""), 6u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"result\": \"not run\""), 6u) << level1.out;

    const std::string junit = ::testing::TempDir() + "navdnd-validate-junit.xml";
    const Outcome level10 = Validate("--level 10 --junit " + junit + " " + ZOR_ENTRY_PATH);
    EXPECT_EQ(level10.status, 0) << level10.out << level10.err;
    EXPECT_NE(level10.out.find("37 of 37 kept\n"), std::string::npos) << level10.out;
    const std::string xml = ReadFile(junit);
    EXPECT_NE(xml.find("<testsuite name=\"ZORPLMNavDragDrop.driver\" tests=\"37\" failures=\"0\">"),
              std::string::npos)
        << xml;
}

// A crash or a hang in the first feedback fails every scenario with how the
// child died and the callback it was in; the run goes on to the end, and the
// promise kept once for the module still holds.
TEST(ValidateTest, ACrashOrAHangFailsEachScenarioAndTheRunGoesOn)
{
    const struct {
        const char* library;
        const char* options;
        const char* death;
    } cases[] = {
        {ZOR_CRASHES_PATH, "", "crashed with SIGSEGV during DragOverRep"},
        {ZOR_HANGS_PATH, "--timeout 1 ", "hung past 1 s during DragOverRep"},
    };
    for (const auto& c : cases) {
        const Outcome run = Validate(std::string(c.options) + "--json " + c.library);
        EXPECT_EQ(run.status, 1) << c.library << run.err;
        // Six scenarios, each with its five promises of level 1.
        EXPECT_EQ(Count(run.out, std::string("\"brokenBy\": \"") + c.death + "\""), 30u) << run.out;
        EXPECT_NE(run.out.find("\"promise\": \"SlotsUnchanged\", \"scenario\": \"module\", "
                               "\"result\": \"pass\""),
                  std::string::npos)
            << run.out;
    }
}

// A broken promise fails exactly the drags that break it, the table says so,
// and the line below it says what happened.
TEST(ValidateTest, ABrokenPromiseFailsTheDragsThatBreakIt)
{
    const struct {
        const char* library;
        const char* row;
        const char* kept;
        const char* message;
    } cases[] = {
        {ZOR_LEAKS_PATH, "ReferencesGivenBack FAIL FAIL pass pass pass FAIL -",
         "28 of 31 kept, 6 not run\n",
         "ReferencesGivenBack in Move: after the drag: hostsim::Component of saddle, returned by "
         "PLMCCPDragServices::GetPLMClipboardObjects during DropOverRep, never released"},
        {ZOR_COPIES_PATH, "MoveCutOnceCopyNever FAIL pass - - - FAIL -",
         "27 of 31 kept, 6 not run\n",
         "MoveCutOnceCopyNever in SeveralNodes: ended as a copy: 2 pasted (garage/shelf/saddle "
         "garage/shelf/tyre), not cut"},
    };
    for (const auto& c : cases) {
        const Outcome run = Validate(c.library);
        EXPECT_EQ(run.status, 1) << c.library << run.err;
        const std::string report = Squeezed(run.out);
        EXPECT_NE(report.find(c.row), std::string::npos) << run.out;
        EXPECT_NE(report.find(c.kept), std::string::npos) << run.out;
        EXPECT_NE(report.find(c.message), std::string::npos) << run.out;
    }
}

// What cannot be validated ends with status 2 and says why, before any drag.
TEST(ValidateTest, RefusesWhatItCannotValidate)
{
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {ZOR_NEWER_PATH, "its module entry has version 2, newer than the version 1 this "
                         "navdnd-validate reads"},
        {"/nonexistent/libmodule.so",
         "cannot load /nonexistent/libmodule.so: /nonexistent/libmodule.so: cannot open shared "
         "object file: No such file or directory"},
        {std::string(ZOR_VALIDATE_PATH), "cannot load " ZOR_VALIDATE_PATH ": "},
        {ZOR_HOSTSIM_PATH, "exports no ZORNavDnDModuleEntry"},
        {"", "no library given"},
        {"--level 0 x.so", "--level takes a number from 1 to 10, not \"0\""},
        {"--timeout", "--timeout needs a value"},
        {"--frame qt x.so", "unknown option --frame"},
        {"a.so b.so", "one library only: a.so and b.so"},
        {std::string("--junit /dev/full ") + ZOR_ENTRY_PATH,
         "could not write the JUnit XML to /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        const Outcome run = Validate(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

} // namespace
