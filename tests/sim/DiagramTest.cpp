// The drags' sequence diagrams read back as XML: the lanes, an arrow for each
// call of the drag's journal in its order, the trace lines as notes on their
// lanes, the outcome; text escaped; the same bytes in every run; and every
// failure to write one reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "CommandRun.h"
#include "DemonstrationScript.h"
#include "DiagramSvg.h"
#include "DragDiagram.h"
#include "DragStory.h"
#include "FrameScenarios.h"
#include "SimFixture.h"
#include "XmlReader.h"

namespace {

namespace fs = std::filesystem;

// Checks the sequence diagrams by parsing their SVG back into elements and comparing these with
// the journal or the texts they were drawn from. Read gives the element tree, Groups and Keys pick
// its groups by class, Shown joins a group's text, and Masked evens out addresses. The scenario
// tests draw a diagram from a session's report; the others let the runner write files, build a
// diagram by hand or start the simulator as a process. The pointers Groups and ArrowOf return
// refer to elements of the parsed tree, so its root must be kept in a variable while they are
// used.
XmlElement Read(const std::string& svg)
{
    XmlElement root;
    std::string error;
    EXPECT_TRUE(ReadXml(svg, root, error)) << error << "\n" << svg.substr(0, 2000);
    return root;
}

std::string ReadFile(const fs::path& path)
{
    // Opened as binary so that no line end is translated: the run comparison is about exact bytes.
    // A file that cannot be opened fails the expectation and gives an empty string, so the caller
    // carries on.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

/// A fresh, empty folder for one test's diagrams.
fs::path Folder(const std::string& name)
{
    // Emptied first, because a test that lists the folder would otherwise count diagrams left by
    // an earlier run. Each test needs a name of its own, or one would delete another's files.
    fs::path folder = fs::path(::testing::TempDir()) / ("diagrams-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

/// Addresses, as written and as named by role, alike.
std::string Masked(const std::string& text)
{
    // Matches a name in angle brackets, a hexadecimal address or a run of six or more digits.
    // "dialog=<drag dialog>" and "dialog=0x7f12" both become "dialog=@", while a short number as
    // in "components=1" stays and is still compared.
    static const std::regex address("<[^<>]*>|0x[0-9a-fA-F]+|[0-9]{6,}");
    return std::regex_replace(text, address, "@");
}

/// The visible text of an arrow's call or answer, or of a note: its lines
/// joined, as they were cut from one text.
std::string Shown(const XmlElement& group, const std::string& textClass)
{
    // An empty `textClass` takes every text of the group. The pieces are joined with nothing
    // between them, because wrapped text keeps its spaces; adding one here would break the
    // comparison with the uncut text.
    std::string shown;
    for (const XmlElement* text : group.All("text"))
        if (textClass.empty() || text->Attribute("class") == textClass)
            shown += text->AllText();
    return shown;
}

// Gives one attribute of the groups of a class in the order they are found, so a comparison checks
// the order as well as the values.
std::vector<std::string> Keys(const XmlElement& svg, const std::string& groupClass,
                              const std::string& attribute)
{
    std::vector<std::string> keys;
    for (const XmlElement* group : svg.All("g"))
        if (group->Attribute("class") == groupClass)
            keys.push_back(group->Attribute(attribute));
    return keys;
}

// The class attribute must equal `groupClass` as a whole; a group carrying a second class beside
// it would not be found.
std::vector<const XmlElement*> Groups(const XmlElement& svg, const std::string& groupClass)
{
    std::vector<const XmlElement*> groups;
    for (const XmlElement* group : svg.All("g"))
        if (group->Attribute("class") == groupClass)
            groups.push_back(group);
    return groups;
}

// "bicycle/frame" gives two names and an empty text gives an empty path. A slash at the end adds
// no empty name.
navsim::Path PathOf(const std::string& text)
{
    navsim::Path path;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name, '/');)
        path.push_back(name);
    return path;
}

/// The scenario's drag as the simulator's line asks for it.
navsim::DragSpec RequestOf(const FrameScenario& scenario)
{
    navsim::DragSpec request;
    request.from = scenario.from;
    for (const std::string& dragged : scenario.dragged)
        request.select.push_back(PathOf(dragged));
    request.ending = scenario.ending;
    request.to = scenario.to;
    // A drag that ends outside has no node under it, so `onto` keeps its default there.
    if (scenario.ending != hostsim::Ending::Outside)
        request.onto = PathOf(scenario.onto);
    request.control = scenario.control;
    return request;
}

// Each test of this class runs once for each row of the scenario table, and gtest makes a new
// fixture every time, so no row sees the trees another row has changed.
class DiagramScenarioTest : public SimFixture,
                            public ::testing::WithParamInterface<FrameScenario> {};

// Builds the expected arrows and notes from the story lines of the row's drag, then compares them
// with what the parsed SVG shows. Whole lists are compared, so an arrow too many, one left out and
// two swapped all fail.
TEST_P(DiagramScenarioTest, ShowsTheLanesAndEachCallOfTheJournalInOrder)
{
    navsim::SessionOptions journal;
    journal.journal = true;
    Start(journal);
    ASSERT_TRUE(Run("demonstration\n")) << err_.str();
    const navsim::DragSpec request = RequestOf(GetParam());
    navsim::DragReport report;
    // Stops the test on failure, as everything below reads the report this call fills in.
    ASSERT_FALSE(session_->Drag(request, report));
    // The host's output is taken once, after the drag, and the same lines serve both the diagram
    // and the expectations.
    const std::vector<navsim::StoryLine> lines =
        navsim::StoryLines(report, session_->TakeHostOutput().journal);
    // The diagram writes the role name this function gives for an address, while the story lines
    // hold the address itself. That is why both sides go through Masked before they are compared.
    const navsim::DragDiagram diagram =
        navsim::DiagramOf(request, report, lines, [this](std::uintptr_t address) {
            return session_->AddressName(address);
        });
    const XmlElement svg = Read(navsim::DiagramSvg(diagram));

    EXPECT_EQ(svg.name, "svg");
    EXPECT_EQ(Keys(svg, "lane", "data-lane"),
              (std::vector<std::string>{"frame", "source", "target", "approval", "host"}));
    // A host call's answer shows apart on its arrow; the frame's calls answer
    // what their step says, which their lines do not.
    std::vector<std::string> calls;
    // Grows in step with `calls`: each call adds one entry to both, an empty one if there is no
    // answer to compare, so that the same index means the same arrow.
    std::vector<std::string> answers;
    std::vector<std::string> traces;
    for (const navsim::StoryLine& line : lines) {
        if (line.kind == navsim::StoryLine::Kind::Call) {
            calls.push_back(Masked(line.text));
            answers.emplace_back();
        }
        if (line.kind == navsim::StoryLine::Kind::Host) {
            calls.push_back(Masked(line.text));
            // The drawing puts "-> " before an answer and shows nothing when there is none, so the
            // prefix is added only to a non-empty one.
            answers.push_back(line.answer.empty() ? "" : "-> " + Masked(line.answer));
        }
        if (line.kind == navsim::StoryLine::Kind::Trace)
            traces.push_back(Masked(line.text));
    }
    std::vector<std::string> arrows;
    std::vector<std::string> hostAnswers;
    for (const XmlElement* arrow : Groups(svg, "arrow")) {
        // Blanks the answers of the frame's own calls, matching the empty entries pushed for them
        // above. Those answers are checked in EachArrowGoesFromTheCallerToTheCalleeWithItsAnswer
        // instead.
        const bool frameCall = arrow->Attribute("data-from") == "frame";
        arrows.push_back(Masked(Shown(*arrow, "call")));
        hostAnswers.push_back(frameCall ? "" : Masked(Shown(*arrow, "answer")));
    }
    EXPECT_EQ(arrows, calls);
    EXPECT_EQ(hostAnswers, answers);
    std::vector<std::string> notes;
    for (const XmlElement* note : Groups(svg, "note"))
        notes.push_back(Masked(Shown(*note, "")));
    EXPECT_EQ(notes, traces);
    const std::vector<const XmlElement*> outcome = Groups(svg, "outcome");
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(Shown(*outcome.front(), ""), navsim::OutcomeLine(report));
    EXPECT_EQ(outcome.front()->Attribute("class"), "outcome");
}

/// "several-from-several-parents" for "SeveralFromSeveralParents".
std::string FileNameOf(const std::string& name)
{
    std::string file;
    for (char c : name) {
        // Puts a hyphen before each capital but one at the very start, so "MoveToOther" gives
        // "move-to-other", and two capitals in a row are parted as well. The cast is needed
        // because isupper and tolower are undefined for negative values.
        if (std::isupper(static_cast<unsigned char>(c)) && !file.empty())
            file += '-';
        file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return file;
}

// The documentation draws each row of the table from a script of its own,
// which plays the row's line in the demonstration and expects its outcome.
TEST_P(DiagramScenarioTest, TheDocumentationHasTheRowsScript)
{
    const FrameScenario& scenario = GetParam();
    // The row's name decides the file name, so renaming a row means renaming its script. A script
    // that cannot be opened fails in ReadFile and then again below, where its list of lines is
    // empty.
    const fs::path script = fs::path(ZOR_DOCS_DIAGRAMS) / (FileNameOf(scenario.name) + ".nds");
    std::istringstream text(ReadFile(script));
    std::vector<std::string> lines;
    // Blank lines and lines starting with # are left out, so a script may carry comments without
    // failing the comparison.
    for (std::string line; std::getline(text, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"demonstration", scenario.line,
                                               std::string("expect outcome ") + scenario.outcome}))
        << script;
}

// The other direction of the check above: that one fails for a row without a script, this one for
// a script whose row is gone or has been renamed.
TEST(DiagramScriptsTest, TheDocumentationDrawsOnlyTheTablesRows)
{
    std::vector<std::string> rows;
    for (const FrameScenario& scenario : FrameScenarios())
        rows.push_back(FileNameOf(scenario.name) + ".nds");
    std::vector<std::string> scripts;
    // Only .nds files count, so other files may lie beside them. The iteration order is
    // unspecified, hence the sorting of both lists before they are compared.
    for (const fs::directory_entry& entry : fs::directory_iterator(ZOR_DOCS_DIAGRAMS))
        if (entry.path().extension() == ".nds")
            scripts.push_back(entry.path().filename().string());
    std::sort(rows.begin(), rows.end());
    std::sort(scripts.begin(), scripts.end());
    EXPECT_EQ(scripts, rows);
}

// The row's name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Frames, DiagramScenarioTest, ::testing::ValuesIn(FrameScenarios()),
                         [](const auto& test) { return std::string(test.param.name); });

// For tests that let the runner write the diagrams while it plays the whole script, as opposed to
// drawing one from a report.
class DiagramTest : public SimFixture {
protected:
    /// The demonstration's drags with their diagrams written into `folder`.
    bool PlayDemonstration(const fs::path& folder)
    {
        navsim::RunnerOptions options;
        options.quiet = true;
        options.diagrams = folder.string();
        // The journal has to be recorded, because the diagrams are drawn from it, but it is not to
        // be printed; the session option and this one settle the two separately.
        options.showJournal = false;
        navsim::SessionOptions journal;
        journal.journal = true;
        Start(journal, options);
        return Run(navsim::DemonstrationScript());
    }
};

/// The arrow whose call begins with `call`, or null.
const XmlElement* ArrowOf(const XmlElement& svg, const std::string& call)
{
    // Takes the first arrow that fits, and the text must begin with `call`: "DragOverRep node="
    // does not find "ZORFrmDropTarget::DragOverRep". Callers check for null before they use the
    // result.
    for (const XmlElement* arrow : Groups(svg, "arrow"))
        if (Shown(*arrow, "call").rfind(call, 0) == 0)
            return arrow;
    return nullptr;
}

// Each call goes from its caller's lane to its callee's, with its answer
// below it; addresses are named by role.
TEST_F(DiagramTest, EachArrowGoesFromTheCallerToTheCalleeWithItsAnswer)
{
    const fs::path folder = Folder("callers");
    ASSERT_TRUE(PlayDemonstration(folder)) << err_.str();
    EXPECT_EQ(out_.str().find("PLMCCPDragServices::"), std::string::npos)
        << "the journal kept for the diagrams is not printed";
    // The second drag is the move, so its diagram also has the cut, which a copy would not show.
    const XmlElement move = Read(ReadFile(folder / "drag-002.svg"));
    struct Expected {
        const char* call;
        const char* from;
        const char* to;
        const char* answer;
    };
    // The calls are beginnings only, cut short where the rest is not of interest; an empty answer
    // means that the arrow must show none. The two DragOverRep rows differ on purpose: the dialog
    // answers effect=0 to the target, and the target then answers effect=move to the frame.
    const Expected arrows[] = {
        {"StartDrag", "frame", "source", "-> allowed=copy+move"},
        {"DragOverRep node=bicycle/frame keys=Left allowed=copy+move effect=0", "frame", "target",
         "-> effect=move"},
        {"ZORFrmDropTarget::DragOverRep dialog=<drag dialog> keys=Left path=<path element of "
         "left bicycle/frame> allowed=copy+move",
         "target", "frame", "-> effect=0"},
        {"PLMDocumentCCPApproval::GetApprovedDropEffects ", "target", "approval",
         "-> approved=move, S_OK"},
        {"PLMCCPDragServices::GetPLMClipboardObjects type=drag", "target", "host",
         "-> components=1, S_OK"},
        {"PLMDocumentCCPApproval::DoCut occurrences=1", "source", "approval", "-> S_OK"},
        {"ZORFrmLayout::GetWindowList", "source", "frame", ""},
    };
    for (const Expected& expected : arrows) {
        const XmlElement* arrow = ArrowOf(move, expected.call);
        // Must end the test when no arrow fits, since the lines after it dereference the pointer.
        ASSERT_NE(arrow, nullptr) << expected.call;
        EXPECT_EQ(arrow->Attribute("data-from"), expected.from) << expected.call;
        EXPECT_EQ(arrow->Attribute("data-to"), expected.to) << expected.call;
        EXPECT_EQ(Shown(*arrow, "answer"), expected.answer) << expected.call;
    }
    // Each note is written as its lane, a space and its text, so that a single search checks both.
    // The text is not masked here, because the role name in it is part of what is tested.
    std::vector<std::string> notes;
    for (const XmlElement* note : Groups(move, "note"))
        notes.push_back(note->Attribute("data-lane") + " " + Shown(*note, ""));
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "target ZORPLMNavDropTarget::DragEnter <left drop target>"),
              notes.end());
    EXPECT_NE(
        std::find(notes.begin(), notes.end(), "source calling PLMIEditorCCPDragInteraction.DoCut"),
        notes.end());
}

// One file a drag, numbered in the order they ran; the third is the drop
// refused because the component would contain itself.
TEST_F(DiagramTest, EachDragHasItsFileInOrder)
{
    const fs::path folder = Folder("numbered");
    ASSERT_TRUE(PlayDemonstration(folder)) << err_.str();
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory gives no fixed order. The numbers are padded to three digits, so sorting by
    // name is sorting by number.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"drag-001.svg", "drag-002.svg", "drag-003.svg",
                                               "drag-004.svg", "drag-005.svg", "drag-006.svg"}));
    const XmlElement refused = Read(ReadFile(folder / "drag-003.svg"));
    const std::vector<const XmlElement*> outcome = Groups(refused, "outcome");
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(Shown(*outcome.front(), ""),
              "outcome: refused (effect none): the approval refused: would contain itself");
}

TEST_F(DiagramTest, AFileThatCannotBeWrittenStopsTheScriptNamingIt)
{
    const fs::path folder = Folder("unwritable");
    fs::create_directory(folder / "drag-001.svg"); // a folder where the file would go
    EXPECT_FALSE(PlayDemonstration(folder));
    // The failed write must reach the exit code, not only the error output.
    EXPECT_EQ(ExitCode(), 2);
    const std::string path = (folder / "drag-001.svg").string();
    // The message is checked in two pieces around the reason in parentheses, whose wording comes
    // from the system and is left open.
    EXPECT_NE(err_.str().find(": cannot write the drag's diagram ("), std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find("): " + path + "\n"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(folder / "drag-002.svg")) << "the script stopped at the failure";
}

// A frame that takes the host's output at each step, as the studio does,
// still gets the drag's whole journal with its steps placed in it.
TEST_F(DiagramTest, ADragTakenStepByStepKeepsItsWholeJournal)
{
    // Plays the same drag from a new session each time, so both runs start from equal trees; the
    // only difference is whether the host's output is drained after each step.
    auto play = [this](bool takeEachStep) {
        navsim::SessionOptions journal;
        journal.journal = true;
        Start(journal);
        EXPECT_TRUE(Run("demonstration\nselect left bicycle/saddle\n")) << err_.str();
        hostsim::FrameDriver& driver = session_->Driver();
        const unsigned long left = hostsim::FrameDriver::LeftButton;
        auto take = [&] {
            if (takeEachStep)
                session_->TakeHostOutput();
        };
        // Drains what the demonstration and the selection left, in both runs, so that only the
        // drag's own output is taken from here on.
        session_->TakeHostOutput();
        session_->StartDrag(*session_->FindEditor("left"));
        take();
        driver.Enter(session_->FindEditor("right")->Target(), left, hostsim::Pointer());
        take();
        driver.Over(left, hostsim::Pointer());
        take();
        driver.Release();
        take();
        const navsim::DragReport report = session_->LastDrag();
        std::vector<std::string> lines;
        // Reads the journal the session keeps for the drag. TakeHostOutput would not do: in the
        // step-by-step run the earlier parts have already been taken, and only the rest would come
        // back.
        for (const navsim::StoryLine& line : navsim::StoryLines(report, session_->DragJournal()))
            lines.push_back(std::to_string(static_cast<int>(line.kind)) + " " +
                            Masked(navsim::Told(line)));
        session_->TakeHostOutput();
        return lines;
    };
    const std::vector<std::string> stepByStep = play(true);
    // The lines can be compared as text because each holds its kind as a number and its words with
    // the addresses masked; the objects of two sessions lie at different addresses.
    EXPECT_EQ(stepByStep, play(false));
    // Guards against two journals that are equal only because both lack the host's calls.
    EXPECT_NE(std::find(stepByStep.begin(), stepByStep.end(),
                        std::to_string(static_cast<int>(navsim::StoryLine::Kind::Host)) +
                            " PLMCCPDragServices::StartUIDrag effects=copy+move -> S_OK"),
              stepByStep.end());
}

// Markup characters are escaped, bytes XML cannot hold replaced, long text
// wrapped within the page without losing a character.
TEST_F(DiagramTest, TextIsEscapedAndWrappedWithinThePage)
{
    // Filled in by hand, without a session, because a real drag would not bring such text.
    navsim::DragDiagram diagram;
    diagram.title = "drag a&b <c> \"d\" 'e'";
    // One detail for each of the five lanes, in lane order; the second belongs to the drag source,
    // whose lane is read back below.
    diagram.details = {"the host's frame", "of the <left> editor", "", "", ""};
    const std::string awkward =
        "Name(<x> & \"y\" 'z') \x01 \xff\xfe \xef\xbf\xbf \xed\xa0\x80 tail";
    const std::string bad = "\xef\xbf\xbd";
    // The number of replacement marks matters. The control character gives one and the two stray
    // bytes one each. The sequence ef bf bf is well-formed UTF-8 for a character XML does not
    // allow and gives one, while ed a0 80 encodes a surrogate, is not valid UTF-8 and gives three,
    // one for each byte.
    const std::string shown = "Name(<x> & \"y\" 'z') " + bad + " " + bad + bad + " " + bad + " " +
                              bad + bad + bad + " tail";
    std::string longNote;
    for (int i = 0; i < 60; ++i)
        longNote += "word" + std::to_string(i) + " ";
    // Brings the note to 710 characters: ten words of 6 with their space, fifty of 7, then 300
    // without any space, so the wrapping also meets a stretch that offers no place to break.
    longNote += std::string(300, 'x');
    diagram.rows.emplace_back(navsim::DragDiagram::Arrow{
        navsim::DragDiagram::Target, navsim::DragDiagram::Host, awkward, "S_OK & more"});
    diagram.rows.emplace_back(navsim::DragDiagram::Note{navsim::DragDiagram::Approval, longNote});
    diagram.outcome = "outcome: copied";
    const std::string svg = navsim::DiagramSvg(diagram);
    const XmlElement root = Read(svg);

    const std::vector<const XmlElement*> arrows = Groups(root, "arrow");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(Shown(*arrows[0], "call"), shown);
    EXPECT_EQ(Shown(*arrows[0], "answer"), "-> S_OK & more");
    // The title holds the whole call and answer in one uncut text, so nothing is lost where the
    // visible text is wrapped.
    EXPECT_EQ(arrows[0]->All("title").at(0)->text, shown + " -> S_OK & more");
    // The lane's name and its detail are separate texts and Shown joins them without a space,
    // which gives "sourceof".
    EXPECT_EQ(Shown(*Groups(root, "lane").at(1), ""), "drag sourceof the <left> editor");
    const std::vector<const XmlElement*> notes = Groups(root, "note");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(Shown(*notes[0], ""), longNote);
    const int width = std::stoi(root.Attribute("width"));
    for (const XmlElement* text : notes[0]->All("text")) {
        std::string line = text->AllText();
        // Spaces at a cut stay in the text, so that joining the lines restores it, but they show
        // nothing; they are dropped before the width is measured.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        // Reckons 7.25 units a character in whole numbers: a line of 40 characters takes 40 * 725
        // / 100 = 290, which added to its x must not pass the page's width.
        EXPECT_LE(std::stoi(text->Attribute("x")) + static_cast<int>(line.size()) * 725 / 100,
                  width)
            << line;
    }
    EXPECT_GT(notes[0]->All("text").size(), 4u) << "the long note is wrapped";
}

#ifndef _WIN32
/// Runs navdnd-sim with `arguments` (quoted by the caller); its standard
/// output, and its exit status in `status`.
std::string RunSimulator(const std::string& arguments, int& status)
{
    // The arguments are appended as they stand, so a caller can add redirections such as 2>file,
    // and has to quote its own paths.
    const CommandRun run = RunCommand(std::string("'") + ZOR_NAVDND_SIM + "' " + arguments);
    status = run.status;
    return run.out;
}

// Two processes, with their objects at other addresses, write the same bytes.
TEST(DiagramRunTest, TwoRunsWriteTheSameBytes)
{
    const fs::path first = Folder("first-run");
    const fs::path second = Folder("second-run");
    int status = -1;
    // The two runs also cover both spellings of the option: the folder as the next argument here,
    // and after an equals sign in the second.
    RunSimulator("--quiet --diagram '" + first.string() + "' >/dev/null", status);
    EXPECT_EQ(status, 0);
    RunSimulator("--quiet --diagram='" + second.string() + "' >/dev/null", status);
    EXPECT_EQ(status, 0);
    // With no script named, the simulator plays the demonstration, which has six drags.
    for (int drag = 1; drag <= 6; ++drag) {
        const std::string name = navsim::DiagramFileName(drag);
        const std::string svg = ReadFile(first / name);
        EXPECT_EQ(svg, ReadFile(second / name)) << name;
        // Equal files are not enough: two processes could happen to place their objects alike. So
        // the text is also searched for anything shaped like an address, in hexadecimal or as nine
        // or more digits.
        EXPECT_FALSE(std::regex_search(svg, std::regex("0x[0-9a-f]|[0-9]{9,}"))) << name;
    }
}

TEST(DiagramRunTest, AFolderThatCannotTakeThemIsRefusedBeforeAnythingRuns)
{
    const fs::path folder = Folder("refused");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the simulator starts.
    std::ofstream(folder / "file") << "not a folder\n";
    struct Case {
        fs::path folder;
        const char* reason;
    };
    // The reasons are the system's own wording on POSIX, one for a folder that does not exist and
    // one for a plain file in its place.
    const Case cases[] = {{folder / "missing", "No such file or directory"},
                          {folder / "file", "Not a directory"}};
    for (const Case& c : cases) {
        int status = -1;
        // The error output goes to the parent folder, which exists in both cases, and not to the
        // folder under test, which cannot take a file.
        const std::string err = folder.string() + "/err";
        std::string out =
            RunSimulator("--diagram '" + c.folder.string() + "' 2>'" + err + "'", status);
        EXPECT_EQ(status, 2) << c.folder;
        // The run is not quiet, so a drag played before the refusal would have printed something
        // here.
        EXPECT_EQ(out, "") << c.folder;
        // The whole error output is compared, so a second message after the refusal would fail
        // too.
        EXPECT_EQ(ReadFile(err),
                  c.folder.string() + ": cannot write the diagrams there: " + c.reason + "\n");
    }
}
#endif

} // namespace
