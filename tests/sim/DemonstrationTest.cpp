// The built-in demonstration, drag by drag: each drag's feedback, outcome and
// the trees it changed, the module's lines set off for a copy and a move,
// and the journal of a move in time order.
#include <sstream>
#include <string>
#include <vector>

#include "DemonstrationScript.h"
#include "ExpectedTexts.h"
#include "SameLines.h"
#include "SimFixture.h"

namespace {

// Plays the built-in demonstration script and compares what it printed with exact expected text,
// under several settings: quiet, traced, dimmed and journalled. PlayDrags feeds the script a line
// at a time and keeps one Played per drag line; a test that needs settings of its own calls Start
// before that, because the drags run on whichever session is current. Expected trace lines are
// assembled from the shared texts constants by Mod, StartOf and Joined. Addresses are masked
// before an exact comparison, since they change from run to run.
struct Played {
    std::string out;
    std::string err;
};

// The drags of one playback share a session, so a later drag sees the trees the earlier ones left:
// the bell and lamp put under the frame by drags 1 and 2 stand there unmarked when drag 6 adds the
// pump.
class DemonstrationTest : public SimFixture {
protected:
    /// Runs the demonstration a line at a time; what each drag line printed, in order.
    std::vector<Played> PlayDrags()
    {
        std::vector<Played> drags;
        std::istringstream script(navsim::DemonstrationScript());
        std::string line;
        while (std::getline(script, line)) {
            // A failing line is reported but does not end the playback, so the drags after it
            // still run and keep their positions in the result.
            EXPECT_TRUE(Line(line)) << line << "\n" << err_.str();
            // The space belongs to the test: only a line whose first word is exactly "drag"
            // counts. The copies are taken at once, before the next line's output replaces this
            // one's.
            if (line.compare(0, 5, "drag ") == 0)
                drags.push_back({out_.str(), err_.str()});
        }
        return drags;
    }
};

// Entry i is compared with the i-th drag line of the script, so the order here must follow the
// script, and a drag added there needs an entry here. The trees accumulate: changing an early drag
// also changes the unmarked context lines of those after it.
const char* const afterEachDrag[] = {
    // 1. a copy with Control
    "drag garage/shelf/bell from right onto left bicycle/frame; keys: Control; allowed: copy+move\n"
    "  over bicycle/frame: copy\n"
    "outcome: copied (effect copy), 1 pasted\n"
    "left:\n"
    "  bicycle\n"
    "    frame\n"
    "+     bell\n",
    // 2. a move
    "drag garage/shelf/lamp from right onto left bicycle/frame; keys: none; allowed: copy+move\n"
    "  over bicycle/frame: move\n"
    "outcome: moved (effect move), 1 pasted, 1 cut\n"
    "left:\n"
    "  bicycle\n"
    "    frame\n"
    "      bell\n"
    "+     lamp\n"
    "right:\n"
    "  garage\n"
    "    shelf\n"
    "      bell\n"
    "-     lamp\n",
    // 3. the wheel would contain itself
    "drag bicycle/front-wheel from left onto left bicycle/front-wheel/rim; keys: none; allowed: "
    "copy+move\n"
    "  over bicycle/front-wheel/rim: none (would contain itself)\n"
    "outcome: refused (effect none): the approval refused: would contain itself\n"
    "(no tree changed)\n",
    // 4. a read-only target
    "drag bicycle/saddle from left onto right garage/catalogue; keys: none; allowed: copy+move\n"
    "  over garage/catalogue: none (read-only)\n"
    "outcome: refused (effect none): the approval refused: read-only\n"
    "(no tree changed)\n",
    // 5. cancelled
    "drag bicycle/rear-wheel from left, cancelled over right garage/shelf; keys: none; allowed: "
    "copy+move\n"
    "  over garage/shelf: move\n"
    "outcome: cancelled (effect none)\n"
    "(no tree changed)\n",
    // 6. out of a read-only component, only a copy
    "drag garage/catalogue/pump from right onto left bicycle/frame; keys: none; allowed: copy\n"
    "  over bicycle/frame: copy\n"
    "outcome: copied (effect copy), 1 pasted\n"
    "left:\n"
    "  bicycle\n"
    "    frame\n"
    "      bell\n"
    "      lamp\n"
    "+     pump\n",
};

// Sets the runner's side only; whether the host records a trace at all is a separate session
// option.
navsim::RunnerOptions Quiet()
{
    navsim::RunnerOptions quiet;
    quiet.quiet = true;
    return quiet;
}

// As --quiet runs it: the host records nothing, and the reasons stay.
TEST_F(DemonstrationTest, EachDragTellsItsFeedbackOutcomeAndChanges)
{
    navsim::SessionOptions untraced;
    untraced.trace = false;
    Start(untraced, Quiet());
    std::vector<Played> drags = PlayDrags();
    // Must stop the test on a mismatch: the loop indexes the table by the number of drags played,
    // so a seventh drag would read past its six entries.
    ASSERT_EQ(drags.size(), std::size(afterEachDrag));
    for (std::size_t i = 0; i < drags.size(); ++i) {
        EXPECT_EQ(drags[i].out, afterEachDrag[i]) << "drag " << i + 1;
        // Holds for the refused and cancelled drags too: those are outcomes, told on the normal
        // output, and they leave the exit code at 0.
        EXPECT_EQ(drags[i].err, "") << "drag " << i + 1;
    }
    EXPECT_EQ(ExitCode(), 0);
}

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text)
{
    // The line ends are dropped, and a final one adds no empty line: "a\nb\n" and "a\nb" both give
    // two lines, while an empty line in the middle is kept.
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A line of the module's as the story sets it off.
std::string Mod(const std::string& line)
{
    return "  | " + line;
}

// Up to the entry into the target, with the run-on CanDrag line explained
// where `explained`.
Lines StartOf(bool explained)
{
    // The last entry is a single output line put together from four texts, with the copy name
    // before the move name.
    Lines lines = {
        Mod(texts::StartDrag),
        Mod(texts::GetSelectedObjects),
        Mod(std::string(texts::SelectionSize) + " 1"),
        Mod(texts::Gathered),
        Mod(texts::CanDrag),
        Mod(std::string(texts::Asking) + texts::Permitted + texts::CopyName + texts::MoveName)};
    // True only for the first drag of a session, since the explanation is given once; the second
    // drag expects the same lines without it.
    if (explained)
        lines.push_back(
            "    (CanDrag writes its call without ending the line, so its answer runs on)");
    for (const char* line :
         {texts::CanDragEnabled, texts::Placed, texts::Started, texts::IsDragged})
        lines.push_back(Mod(line));
    lines.push_back(Mod(std::string(texts::DragEnter) + " <address>"));
    return lines;
}

// Takes `first` by value, so a temporary list can be extended and handed on. This lets calls nest:
// the inner one puts the drag's heading before StartOf, the outer one appends what follows the
// entry.
Lines Joined(Lines first, const Lines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The module's lines byte for byte, set off; each address named once, where
// it first appears; the run-on CanDrag line explained once.
TEST_F(DemonstrationTest, TheModulesLinesAreSetOffAndTheirAddressesNamedOnce)
{
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 2u);
    // The address follows this text directly, whereas the DragEnter and DropOverRep lines are
    // given a space before theirs.
    const std::string putBack = Mod(std::string(texts::PutBack) + "<address>");
    // The window's address appears here for the first time, so a note naming it follows the
    // put-back line. The drop target gets no note, having been named under the demonstration's
    // heading before any drag.
    EXPECT_PRED_FORMAT2(
        SameLines, SplitLines(WithoutAddresses(drags[0].out)),
        Joined(Joined({"drag garage/shelf/bell from right onto left bicycle/frame; keys: Control; "
                       "allowed: copy+move"},
                      StartOf(true)),
               {"  over bicycle/frame: copy", Mod(std::string(texts::DropOverRep) + " <address>"),
                Mod(texts::EndDrop), Mod(std::string(texts::DropEffects) + texts::CopyName),
                Mod(texts::UpdateAfterDrop), putBack, "    (<address> = the left editor's window)",
                "outcome: copied (effect copy), 1 pasted", "left:", "  bicycle", "    frame",
                "+     bell"}));
    // Differs from the copy in three ways: no run-on explanation, a Cut line between the update
    // and the put-back, and no note on the window's address, which the first drag has named.
    EXPECT_PRED_FORMAT2(
        SameLines, SplitLines(WithoutAddresses(drags[1].out)),
        Joined(Joined({"drag garage/shelf/lamp from right onto left bicycle/frame; keys: none; "
                       "allowed: copy+move"},
                      StartOf(false)),
               {"  over bicycle/frame: move", Mod(std::string(texts::DropOverRep) + " <address>"),
                Mod(texts::EndDrop), Mod(std::string(texts::DropEffects) + texts::MoveName),
                Mod(texts::UpdateAfterDrop), Mod(texts::Cut), putBack,
                "outcome: moved (effect move), 1 pasted, 1 cut", "left:", "  bicycle", "    frame",
                "      bell", "+     lamp", "right:", "  garage", "    shelf", "      bell",
                "-     lamp"}));
}

TEST_F(DemonstrationTest, TheConstructorLinesComeUnderAHeadingWithTheirTargetsNamed)
{
    ASSERT_TRUE(Run(navsim::DemonstrationScript()));
    const std::string out = WithoutAddresses(out_.str());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the output begins with this text.
    EXPECT_EQ(out.rfind("the module, during \"demonstration\":\n" + Mod(texts::SourceMade) + "\n" +
                            Mod(texts::TargetMade) + " <address>\n" +
                            "    (<address> = the left editor's drop target)\n",
                        0),
              0u)
        << out;
    // Closing here puts the destructor lines into the output before it is searched. That search
    // reads the unmasked text, so the expected part ends at the space before the address.
    runner_->Close();
    EXPECT_NE(
        out_.str().find("the module, as the editors close:\n" + Mod(texts::TargetDestroyed) + " "),
        std::string::npos)
        << out_.str();
}

// Quiet hides the module's lines outside the drags too, headings and all.
TEST_F(DemonstrationTest, QuietShowsNoConstructorOrDestructorLines)
{
    // The session options keep their defaults, so the host still records the trace; it is the
    // runner's quiet setting alone that has to hide it.
    Start(navsim::SessionOptions(), Quiet());
    ASSERT_TRUE(Run("demonstration\n")) << err_.str();
    runner_->Close();
    EXPECT_EQ(out_.str(), "");
}

TEST_F(DemonstrationTest, DimmedOnATerminalTheTraceLinesOnly)
{
    navsim::RunnerOptions dim;
    dim.dim = true;
    Start(navsim::SessionOptions(), dim);
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 1u);
    // The dimming starts after the two-space indent and is reset before the line end, so neither
    // the indent nor the next line is affected.
    EXPECT_NE(drags[0].out.find(std::string("\n  \x1b[2m| ") + texts::StartDrag + "\x1b[0m\n"),
              std::string::npos)
        << drags[0].out;
    EXPECT_NE(drags[0].out.find("\n  over bicycle/frame: copy\n"), std::string::npos);
    // The heading has to be the very first thing printed, with no escape sequence in front of it.
    EXPECT_EQ(drags[0].out.rfind("drag garage/shelf/bell", 0), 0u);
}

/// Finds each of `parts` in `text` after the start of the one before (so
/// that one part's last line end can begin the next); the first missing, or "".
std::string MissingInOrder(const std::string& text, const std::vector<std::string>& parts)
{
    std::size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos)
            return part;
        // Moves on by one character, not by the part's length. In "\nA\nB\n" the part "\nA\n" is
        // found at 0, and the search from 1 finds "\nB\n" at 2, sharing the middle line end. It
        // also means that a part listed twice must occur twice.
        ++at;
    }
    return "";
}

TEST_F(DemonstrationTest, TheJournalTellsTheDragInTimeOrderWithItsArgumentsNamed)
{
    navsim::SessionOptions journal;
    journal.journal = true;
    Start(journal);
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 2u);
    const std::string move = WithoutAddresses(drags[1].out);
    // Comparing with "" makes a failure print the first part not found. Other lines may stand
    // between the parts, but the indent is checked: two spaces for the frame's calls, four for
    // what happens inside them.
    EXPECT_EQ(
        MissingInOrder(move,
                       {
                           "\n  StartDrag\n",
                           std::string("\n    | ") + texts::StartDrag + "\n",
                           "\n    PLMDocumentCCPApproval::GetApprovedDragEffects -> "
                           "effects=copy+move, S_OK\n",
                           "\n    PLMCCPDragServices::SetPLMClipboardObjects components=1 "
                           "paths=1 type=drag -> S_OK\n",
                           "\n    PLMCCPDragServices::StartUIDrag effects=copy+move -> S_OK\n",
                           "\n    -> allowed=copy+move\n",
                           "\n  DragEnter node=bicycle/frame keys=Left allowed=copy+move "
                           "effect=0\n",
                           std::string("\n    | ") + texts::DragEnter + " <address>\n",
                           "\n    -> effect=0\n",
                           "\n  DragOver node=bicycle/frame keys=Left",
                           "\n  DragOverRep node=bicycle/frame keys=Left",
                           "\n    PLMDocumentCCPApproval::GetApprovedDropEffects components=1 "
                           "requested=move -> approved=move, S_OK\n",
                           "\n    -> effect=move\n",
                           "\n  DropOverRep node=bicycle/frame",
                           "\n    PLMDocumentCCPApproval::DoPaste components=1",
                           "\n  EndDrop effects=move\n",
                           "\n    | calling PLMIEditorCCPDragInteraction.DoCut\n",
                           "\n    PLMDocumentCCPApproval::DoCut occurrences=1 -> S_OK\n",
                           "\noutcome: moved (effect move), 1 pasted, 1 cut\n",
                       }),
        "")
        << move;
    // The journal takes the place of the short feedback: the DragOver steps appear as calls with
    // their answers, so no "over" line may be printed beside them.
    EXPECT_EQ(move.find("trace: "), std::string::npos) << move;
    EXPECT_EQ(move.find("\n  over "), std::string::npos) << move;
}

} // namespace
