// navdnd-validate run as its users run it, over our module's entry library and
// over broken modules' libraries: its exit status, its report and its messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

/// The value of `"name": "..."` in one line of the JSON report, unescaped.
std::string Field(const std::string& line, const std::string& name)
{
    const std::string key = "\"" + name + "\": \"";
    const std::size_t at = line.find(key);
    std::string value;
    if (at == std::string::npos)
        return value;
    for (std::size_t i = at + key.size(); i < line.size() && line[i] != '"'; ++i)
        value += line[i] == '\\' && i + 1 < line.size() ? line[++i] : line[i];
    return value;
}

/// The cases of a JSON report that broke, as "<promise> <scenario>", with
/// what broke each.
std::map<std::string, std::string> BrokenCases(const std::string& json)
{
    std::map<std::string, std::string> broken;
    std::istringstream lines(json);
    std::string line;
    while (std::getline(lines, line))
        if (Field(line, "result") == "fail")
            broken[Field(line, "promise") + " " + Field(line, "scenario")] =
                Field(line, "brokenBy");
    return broken;
}

// Our module keeps every promise at each level; a level leaves out what it
// does not play and says so: level 1 the drags inside one editor and the
// failure sweep, level 5 the sweep. The children's ReferencesGivenBack rows
// are the reference checks of these drags.
TEST(ValidateTest, OurModuleKeepsEveryPromise)
{
    const Outcome level1 = Validate(std::string("--json ") + ZOR_ENTRY_PATH);
    EXPECT_EQ(level1.status, 0) << level1.out << level1.err;
    EXPECT_EQ(Count(level1.out, "\"result\": \"fail\""), 0u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"promise\": \"ReferencesGivenBack\""), 8u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"result\": \"not run\""), 18u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"scenario\": \"MoveInOneEditor\", \"result\": \"not run\""), 6u)
        << level1.out;

    const Outcome level5 = Validate(std::string("--level 5 ") + ZOR_ENTRY_PATH);
    EXPECT_EQ(level5.status, 0) << level5.out << level5.err;
    EXPECT_NE(level5.out.find("41 of 41 kept, 8 not run\n"), std::string::npos) << level5.out;

    const std::string junit = ::testing::TempDir() + "navdnd-validate-junit.xml";
    const Outcome level10 = Validate("--level 10 --junit " + junit + " " + ZOR_ENTRY_PATH);
    EXPECT_EQ(level10.status, 0) << level10.out << level10.err;
    EXPECT_NE(level10.out.find("49 of 49 kept\n"), std::string::npos) << level10.out;
    const std::string xml = ReadFile(junit);
    EXPECT_NE(xml.find("<testsuite name=\"ZORPLMNavDragDrop.driver\" tests=\"49\" failures=\"0\">"),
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

// Each module at level 5 breaks exactly the promises it breaks, in the drags
// where it breaks them, and the message says what happened there. The plant
// module has rules of its own (a move from another editor ends as a copy;
// frozen- nodes take no drop), which its entry states; its variants each
// break one thing.
TEST(ValidateTest, EachModuleBreaksExactlyItsPromises)
{
    const struct {
        const char* library;
        std::vector<std::string> broken; ///< "<promise> <scenario>"
        const char* where;               ///< a broken case whose message matters
        const char* message;             ///< what that case's message holds
    } rows[] = {
        {ZOR_ENTRY_PATH, {}, "", ""},
        // A version-1 entry, whose structure names no node for the drags
        // inside one editor.
        {ZOR_FIRST_ENTRY_PATH,
         {"ClipboardEmptyAtTheEnd CopyInOneEditor", "ClipboardEmptyAtTheEnd MoveInOneEditor",
          "EndsAsTheTableSays CopyInOneEditor", "EndsAsTheTableSays MoveInOneEditor",
          "MoveCutOnceCopyNever CopyInOneEditor", "MoveCutOnceCopyNever MoveInOneEditor",
          "ReferencesGivenBack CopyInOneEditor", "ReferencesGivenBack MoveInOneEditor",
          "TraceLinesWellFormed CopyInOneEditor", "TraceLinesWellFormed MoveInOneEditor"},
         "EndsAsTheTableSays MoveInOneEditor",
         "the structure names no node of the source editor to drop onto (Structure::ontoInSource)"},
        {ZOR_PLANT_PATH, {}, "", ""},
        // Without its statement the plant module is held to the table.
        {ZOR_PLANT_STATES_NOTHING_PATH,
         {"EndsAsTheTableSays Move", "EndsAsTheTableSays SeveralNodes", "MoveCutOnceCopyNever Move",
          "MoveCutOnceCopyNever SeveralNodes"},
         "MoveCutOnceCopyNever Move",
         "ended as a copy: 1 pasted (plant/line-a/pump), not cut"},
        {ZOR_PLANT_CUTS_PATH,
         {"EndsAsTheTableSays Refused", "EndsAsTheTableSays ReleasedOutside",
          "MoveCutOnceCopyNever CopyInOneEditor", "MoveCutOnceCopyNever CopyWithControl",
          "MoveCutOnceCopyNever Move", "MoveCutOnceCopyNever SeveralNodes",
          "NoDropNoCutWhenRefused Refused", "NoDropNoCutWhenRefused ReleasedOutside"},
         "NoDropNoCutWhenRefused Refused",
         "EndDrop 0 asked DoCut: added none, removed store/pump"},
        {ZOR_PLANT_RELEASES_PATH,
         {"ReferencesGivenBack CopyInOneEditor", "ReferencesGivenBack CopyWithControl",
          "ReferencesGivenBack Move", "ReferencesGivenBack MoveInOneEditor",
          "ReferencesGivenBack SeveralNodes"},
         "ReferencesGivenBack Move",
         "after the drag: "},
        {ZOR_PLANT_HIDES_PATH,
         {"SlotsUnchanged module"},
         "SlotsUnchanged module",
         "the frame calls the drop target's HRESULT HandlePaste("},
        // Passes on the driver frame, which never drops after a refused
        // feedback: only a frame that does finds the paste it forgot.
        {ZOR_PLANT_FEEDBACK_ONLY_PATH, {}, "", ""},
        {ZOR_LEAKS_PATH,
         {"ReferencesGivenBack CopyInOneEditor", "ReferencesGivenBack CopyWithControl",
          "ReferencesGivenBack Move", "ReferencesGivenBack MoveInOneEditor",
          "ReferencesGivenBack SeveralNodes"},
         "ReferencesGivenBack Move",
         "after the drag: "},
        {ZOR_COPIES_PATH,
         {"EndsAsTheTableSays Move", "EndsAsTheTableSays MoveInOneEditor",
          "EndsAsTheTableSays SeveralNodes", "MoveCutOnceCopyNever Move",
          "MoveCutOnceCopyNever MoveInOneEditor", "MoveCutOnceCopyNever SeveralNodes"},
         "MoveCutOnceCopyNever SeveralNodes",
         "ended as a copy: 2 pasted (garage/shelf/saddle garage/shelf/tyre), not cut"},
    };
    for (const auto& row : rows) {
        const Outcome run = Validate(std::string("--level 5 --json ") + row.library);
        EXPECT_EQ(run.status, row.broken.empty() ? 0 : 1) << row.library << run.err;
        const std::map<std::string, std::string> broken = BrokenCases(run.out);
        std::vector<std::string> cases;
        for (const auto& found : broken)
            cases.push_back(found.first);
        EXPECT_EQ(cases, row.broken) << row.library << "\n" << run.out;
        if (*row.where) {
            auto found = broken.find(row.where);
            ASSERT_NE(found, broken.end()) << row.library << ": " << row.where;
            EXPECT_NE(found->second.find(row.message), std::string::npos)
                << row.library << ": " << found->second;
        }
    }
}

// The plant module also keeps every promise with every host failure injected.
TEST(ValidateTest, ThePlantModuleKeepsItsPromisesUnderFaults)
{
    const Outcome run = Validate(std::string("--level 10 ") + ZOR_PLANT_PATH);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("49 of 49 kept\n"), std::string::npos) << run.out;
}

// What cannot be validated ends with status 2 and says why, before any drag.
TEST(ValidateTest, RefusesWhatItCannotValidate)
{
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {ZOR_NEWER_PATH, "its module entry has version 3, newer than the version 2 this "
                         "navdnd-validate reads"},
        {ZOR_UNKNOWN_SCENARIO_PATH, "the module states an ending for MoveAcrossEditors, a "
                                    "scenario the kit has not"},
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
