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

#include "CommandRun.h"

namespace {

using Outcome = CommandRun;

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
    return RunCommand(std::string(ZOR_VALIDATE_PATH) + " " + arguments);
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

/// The frames of this build besides the frame driver and the hostile frame.
#ifdef ZOR_VALIDATE_QT
constexpr bool HasQt = true;
#else
constexpr bool HasQt = false;
#endif

// Our module keeps every promise in every frame at each level; level 1
// leaves out the failure sweep, the drags inside one editor and the hostile
// frame altogether, with its row of fuzzed call sequences, level 5 the sweep
// and the sequences, and says so. The children's ReferencesGivenBack rows are the
// reference checks of these drags.
TEST(ValidateTest, OurModuleKeepsEveryPromiseInEveryFrame)
{
    const std::size_t played = HasQt ? 2 : 1; // frames at level 1
    const Outcome level1 = Validate(std::string("--json ") + ZOR_ENTRY_PATH);
    EXPECT_EQ(level1.status, 0) << level1.out << level1.err;
    EXPECT_EQ(Count(level1.out, "\"result\": \"fail\""), 0u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"promise\": \"ReferencesGivenBack\""), 8u * (played + 1))
        << level1.out;
    EXPECT_EQ(Count(level1.out, "\"frame\": \"hostile\""), 41u) << level1.out;
    EXPECT_EQ(Count(level1.out, "\"result\": \"not run\""), 41u + 18u * played) << level1.out;

    const Outcome level5 = Validate(std::string("--level 5 ") + ZOR_ENTRY_PATH);
    EXPECT_EQ(level5.status, 0) << level5.out << level5.err;
    EXPECT_NE(level5.out.find("driver: 41 of 41 kept, 8 not run\n"), std::string::npos)
        << level5.out;

    const std::string junit = ::testing::TempDir() + "navdnd-validate-junit.xml";
    const Outcome level10 = Validate("--level 10 --junit " + junit + " " + ZOR_ENTRY_PATH);
    EXPECT_EQ(level10.status, 0) << level10.out << level10.err;
    EXPECT_EQ(level10.out.find("not run"), std::string::npos) << level10.out;
    for (const char* frame : {"driver: 49 of 49 kept\n", "hostile: 41 of 41 kept\n",
                              "fuzzed call sequences: 200 from seed 1\n"})
        EXPECT_NE(level10.out.find(frame), std::string::npos) << level10.out;
    if (HasQt) {
        EXPECT_NE(level10.out.find("qt: 48 of 48 kept\n"), std::string::npos) << level10.out;
    }
    const std::string xml = ReadFile(junit);
    for (const char* suite :
         {"<testsuite name=\"ZORPLMNavDragDrop.driver\" tests=\"49\" failures=\"0\">",
          "<testsuite name=\"ZORPLMNavDragDrop.hostile\" tests=\"41\" failures=\"0\">"})
        EXPECT_NE(xml.find(suite), std::string::npos) << xml;
}

// A module that refuses a node in the feedback only and pastes there anyway
// passes the frame driver, which never drops after a refusal; the hostile
// frame drops there and catches it, in that scenario alone.
TEST(ValidateTest, TheHostileFrameCatchesARefusalInTheFeedbackOnly)
{
    const Outcome driver =
        Validate(std::string("--level 5 --frame driver ") + ZOR_PLANT_FEEDBACK_ONLY_PATH);
    EXPECT_EQ(driver.status, 0) << driver.out << driver.err;

    const Outcome all = Validate(std::string("--level 5 ") + ZOR_PLANT_FEEDBACK_ONLY_PATH);
    EXPECT_EQ(all.status, 1) << all.out << all.err;
    const std::string report = Squeezed(all.out);
    EXPECT_NE(report.find(std::string("Refused NoDropNoCutWhenRefused pass FAIL") +
                          (HasQt ? " pass\n" : "\n")),
              std::string::npos)
        << all.out;
    EXPECT_NE(report.find("hostile: 31 of 32 kept, 9 not run\n"), std::string::npos) << all.out;
    EXPECT_NE(report.find("NoDropNoCutWhenRefused in Refused (hostile): "), std::string::npos)
        << all.out;
}

// A crash or a hang in the first feedback fails every scenario with how the
// child died and the callback it was in; the run goes on to the end, and the
// promise kept once for the module still holds.
TEST(ValidateTest, ACrashOrAHangFailsEachScenarioAndTheRunGoesOn)
{
    struct Case {
        const char* library;
        const char* options;
        const char* death;
    };
    std::vector<Case> cases = {
        {ZOR_CRASHES_PATH, "--frame driver ", "crashed with SIGSEGV during DragOverRep"},
        {ZOR_HANGS_PATH, "--frame driver --timeout 1 ", "hung past 1 s during DragOverRep"},
        // Its drags keep every promise, then its exit functions crash.
        {ZOR_CRASHES_AT_EXIT_PATH, "--frame driver ",
         "kept, but then the scenario's process crashed with SIGSEGV"},
    };
    // Qt's drag engine runs in the child too: the crash is inside its drag loop.
    if (HasQt)
        cases.push_back(
            {ZOR_CRASHES_PATH, "--frame qt ", "crashed with SIGSEGV during DragOverRep"});
    for (const auto& c : cases) {
        const Outcome run = Validate(std::string(c.options) + "--json " + c.library);
        EXPECT_EQ(run.status, 1) << c.options << c.library << run.err;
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
        const Outcome run = Validate(std::string("--level 5 --frame driver --json ") + row.library);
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

// A broken promise fails exactly the drags that break it, in the frames that
// play them; the table says so, and the line below it says what happened.
TEST(ValidateTest, ABrokenPromiseFailsTheDragsThatBreakIt)
{
    const struct {
        const char* library;
        std::vector<const char*> rows;
        const char* kept;
        const char* message;
    } cases[] = {
        {ZOR_LEAKS_PATH,
         {"Move ReferencesGivenBack FAIL not run",
          "CopyWithControl ReferencesGivenBack FAIL not run",
          "Refused ReferencesGivenBack pass not run",
          "SeveralNodes ReferencesGivenBack FAIL not run"},
         "driver: 28 of 31 kept, 18 not run\n",
         "ReferencesGivenBack in Move (driver): after the drag: hostsim::Component of saddle, "
         "returned by PLMCCPDragServices::GetPLMClipboardObjects during DropOverRep, never "
         "released"},
        {ZOR_COPIES_PATH,
         {"Move MoveCutOnceCopyNever FAIL not run",
          "CopyWithControl MoveCutOnceCopyNever pass not run",
          "SeveralNodes MoveCutOnceCopyNever FAIL not run"},
         "driver: 27 of 31 kept, 18 not run\n",
         "MoveCutOnceCopyNever in SeveralNodes (driver): ended as a copy: 2 pasted "
         "(garage/shelf/saddle garage/shelf/tyre), not cut"},
    };
    for (const auto& c : cases) {
        const Outcome run = Validate(c.library);
        EXPECT_EQ(run.status, 1) << c.library << run.err;
        const std::string report = Squeezed(run.out);
        for (const char* row : c.rows)
            EXPECT_NE(report.find(row), std::string::npos) << row << "\n" << run.out;
        EXPECT_NE(report.find(c.kept), std::string::npos) << run.out;
        EXPECT_NE(report.find(c.message), std::string::npos) << run.out;
    }
}

// The plant module also keeps every promise with every host failure injected.
TEST(ValidateTest, ThePlantModuleKeepsItsPromisesUnderFaults)
{
    const Outcome run = Validate(std::string("--level 10 ") + ZOR_PLANT_PATH);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("49 of 49 kept\n"), std::string::npos) << run.out;
}

/// What follows "FuzzedSequencesHold in module (hostile): " in `report`, to its line's end.
std::string FuzzMessage(const std::string& report)
{
    const std::string key = "FuzzedSequencesHold in module (hostile): ";
    const std::size_t at = report.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + key.size();
    return report.substr(from, report.find('\n', from) - from);
}

// At level 10 random call sequences catch what a module breaks off the road:
// the row fails with the sequence's seed, its calls and what broke, and
// --seed with --sequences 1 plays that sequence again, failing alike. A
// crash fails the row with the signal, the callback and the sequence.
TEST(ValidateTest, FuzzedSequencesCatchABrokenModuleReplayably)
{
    const struct {
        const char* library;
        const char* broke;
    } cases[] = {
        {ZOR_LEAKS_PATH, ": references not given back: hostsim::Component of saddle, returned by "
                         "PLMCCPDragServices::GetPLMClipboardObjects during DropOverRep, never "
                         "released"},
        {ZOR_PLANT_CUTS_PATH, ": lost: added none, removed store/pump"},
        {ZOR_CRASHES_PATH, "crashed with SIGSEGV during DragOverRep, in sequence "},
    };
    for (const auto& c : cases) {
        const Outcome run = Validate(std::string("--level 10 --frame hostile ") + c.library);
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        const std::string message = FuzzMessage(run.out);
        EXPECT_NE(message.find(c.broke), std::string::npos) << run.out;
        const std::size_t seedAt = message.find("(seed ");
        ASSERT_NE(seedAt, std::string::npos) << run.out;
        const std::string seed = message.substr(seedAt + 6, message.find(')', seedAt) - seedAt - 6);
        const std::string calls = message.substr(message.find(") in "));
        EXPECT_NE(calls.find(": Start, "), std::string::npos) << message;

        const Outcome replay =
            Validate("--level 10 --frame hostile --sequences 1 --seed " + seed + " " + c.library);
        EXPECT_EQ(replay.status, 1) << replay.out << replay.err;
        EXPECT_NE(FuzzMessage(replay.out).find("sequence 1 (seed " + seed + calls),
                  std::string::npos)
            << message << "\n"
            << replay.out;
    }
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
        {"--sequences 0 x.so", "--sequences takes a number from 1 to 1000000, not \"0\""},
        {"--seed -1 x.so", "--seed takes a number from 0 to 4294967295, not \"-1\""},
        {"--seed 4294967296 x.so", "--seed takes a number from 0 to 4294967295"},
        {"--frame ole x.so", "--frame takes one of driver, hostile"},
        {"--frame driver,,qt x.so", "--frame takes one of driver, hostile"},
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
