// The built-in demonstration, drag by drag: each drag's feedback, outcome and
// the trees it changed, the module's lines set off for a copy and a move,
// and the journal of a move in time order.
#include <sstream>
#include <string>
#include <vector>

#include "Demonstration.h"
#include "ExpectedTexts.h"
#include "SameLines.h"
#include "SimFixture.h"

namespace {

struct Played {
    std::string out;
    std::string err;
};

class DemonstrationTest : public SimFixture {
protected:
    /// Runs the demonstration a line at a time; what each drag line printed, in order.
    std::vector<Played> PlayDrags()
    {
        std::vector<Played> drags;
        std::istringstream script(navsim::DemonstrationScript());
        std::string line;
        while (std::getline(script, line)) {
            EXPECT_TRUE(Line(line)) << line << "\n" << err_.str();
            if (line.compare(0, 5, "drag ") == 0)
                drags.push_back({out_.str(), err_.str()});
        }
        return drags;
    }
};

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
    "  over bicycle/front-wheel/rim: none\n"
    "outcome: refused (effect none): the approval refused: would contain itself\n"
    "(no tree changed)\n",
    // 4. a read-only target
    "drag bicycle/saddle from left onto right garage/catalogue; keys: none; allowed: copy+move\n"
    "  over garage/catalogue: none\n"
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

navsim::RunnerOptions Quiet()
{
    navsim::RunnerOptions quiet;
    quiet.quiet = true;
    return quiet;
}

TEST_F(DemonstrationTest, EachDragTellsItsFeedbackOutcomeAndChanges)
{
    Start(navsim::SessionOptions(), Quiet());
    std::vector<Played> drags = PlayDrags();
    ASSERT_EQ(drags.size(), std::size(afterEachDrag));
    for (std::size_t i = 0; i < drags.size(); ++i) {
        EXPECT_EQ(drags[i].out, afterEachDrag[i]) << "drag " << i + 1;
        EXPECT_EQ(drags[i].err, "") << "drag " << i + 1;
    }
    EXPECT_EQ(ExitCode(), 0);
}

const char* const startLines =
    "  | ZORPLMNavDropSource::StartDrag\n"
    "  | ZORPLMNavDropSource::GetSelectedObjects\n"
    "  | ZORPLMNavDropSource::GetSelectedObjects - CSO size = 1\n"
    "  | ZORPLMNavDropSource::StartDrag - Got the Selected Objects\n"
    "  | PLMNavDropSource::CanDrag\n"
    "  | PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects"
    "PLMNavDropSource::CanDrag - Drag permitted with effects: DROPEFFECT_COPY DROPEFFECT_MOVE \n";
const char* const startedLines =
    "  | ZORPLMNavDropSource::StartDrag - Can Drag enabled\n"
    "  | ZORPLMNavDropSource::StartDrag - Objects placed into drag clipboard\n"
    "  | ZORPLMNavDropSource::StartDrag - Drag started successfully!\n"
    "  | ZORPLMNavDropSource::IsDragged\n"
    "  | ZORPLMNavDropTarget::DragEnter <address>\n";

// The module's lines byte for byte, set off; each address named once, where
// it first appears; the run-on CanDrag line explained once.
TEST_F(DemonstrationTest, TheModulesLinesAreSetOffAndTheirAddressesNamedOnce)
{
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 2u);
    EXPECT_EQ(WithoutAddresses(drags[0].out),
              "drag garage/shelf/bell from right onto left bicycle/frame; keys: Control; "
              "allowed: copy+move\n" +
                  std::string(startLines) +
                  "    (CanDrag writes its call without ending the line, so its answer runs on)\n" +
                  startedLines +
                  "  over bicycle/frame: copy\n"
                  "  | ZORPLMNavDropTarget::DropOverRep <address>\n"
                  "  | ZORPLMNavDropSource::EndDrop\n"
                  "  |       DropEffects: DROPEFFECT_COPY \n"
                  "  | ZORPLMNavDropSource::UpdateAfterDrop\n"
                  "  | ZORPLMNavDropSource::__PutBackToDropTargetWindow - window = <address>\n"
                  "    (<address> = the left editor's window)\n"
                  "outcome: copied (effect copy), 1 pasted\n"
                  "left:\n  bicycle\n    frame\n+     bell\n");
    EXPECT_EQ(WithoutAddresses(drags[1].out),
              "drag garage/shelf/lamp from right onto left bicycle/frame; keys: none; "
              "allowed: copy+move\n" +
                  std::string(startLines) + startedLines +
                  "  over bicycle/frame: move\n"
                  "  | ZORPLMNavDropTarget::DropOverRep <address>\n"
                  "  | ZORPLMNavDropSource::EndDrop\n"
                  "  |       DropEffects: DROPEFFECT_MOVE \n"
                  "  | ZORPLMNavDropSource::UpdateAfterDrop\n"
                  "  | calling PLMIEditorCCPDragInteraction.DoCut\n"
                  "  | ZORPLMNavDropSource::__PutBackToDropTargetWindow - window = <address>\n"
                  "outcome: moved (effect move), 1 pasted, 1 cut\n"
                  "left:\n  bicycle\n    frame\n      bell\n+     lamp\n"
                  "right:\n  garage\n    shelf\n      bell\n-     lamp\n");
}

TEST_F(DemonstrationTest, TheConstructorLinesComeUnderAHeadingWithTheirTargetsNamed)
{
    ASSERT_TRUE(Run(navsim::DemonstrationScript()));
    const std::string out = WithoutAddresses(out_.str());
    EXPECT_EQ(out.rfind("the module, during \"demonstration\":\n"
                        "  | ZORPLMNavDropSource::ZORPLMNavDropSource\n"
                        "  | ZORPLMNavDropTarget::ZORPLMNavDropTarget <address>\n"
                        "    (<address> = the left editor's drop target)\n",
                        0),
              0u)
        << out;
    runner_->Close();
    EXPECT_NE(out_.str().find("the module, as the editors close:\n"
                              "  | ZORPLMNavDropTarget::~ZORPLMNavDropTarget "),
              std::string::npos)
        << out_.str();
}

TEST_F(DemonstrationTest, DimmedOnATerminalTheTraceLinesOnly)
{
    navsim::RunnerOptions dim;
    dim.dim = true;
    Start(navsim::SessionOptions(), dim);
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 1u);
    EXPECT_NE(drags[0].out.find("\n  \x1b[2m| ZORPLMNavDropSource::StartDrag\x1b[0m\n"),
              std::string::npos)
        << drags[0].out;
    EXPECT_NE(drags[0].out.find("\n  over bicycle/frame: copy\n"), std::string::npos);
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
    EXPECT_EQ(
        MissingInOrder(move,
                       {
                           "\n  StartDrag\n",
                           "\n    | ZORPLMNavDropSource::StartDrag\n",
                           "\n    PLMDocumentCCPApproval::GetApprovedDragEffects effects=copy\n",
                           "\n    PLMCCPDragServices::SetPLMClipboardObjects components=1 "
                           "paths=1 type=drag\n",
                           "\n    PLMCCPDragServices::StartUIDrag effects=copy+move\n",
                           "\n    -> allowed=copy+move\n",
                           "\n  DragEnter node=bicycle/frame keys=Left allowed=copy+move "
                           "effect=0\n",
                           "\n    | ZORPLMNavDropTarget::DragEnter <address>\n",
                           "\n    -> effect=0\n",
                           "\n  DragOver node=bicycle/frame keys=Left",
                           "\n  DragOverRep node=bicycle/frame keys=Left",
                           "\n    PLMDocumentCCPApproval::GetApprovedDropEffects components=1 "
                           "requested=move approved=move\n",
                           "\n    -> effect=move\n",
                           "\n  DropOverRep node=bicycle/frame",
                           "\n    PLMDocumentCCPApproval::DoPaste components=1",
                           "\n  EndDrop effects=move\n",
                           "\n    | calling PLMIEditorCCPDragInteraction.DoCut\n",
                           "\n    PLMDocumentCCPApproval::DoCut occurrences=1\n",
                           "\noutcome: moved (effect move), 1 pasted, 1 cut\n",
                       }),
        "")
        << move;
    EXPECT_EQ(move.find("trace: "), std::string::npos) << move;
    EXPECT_EQ(move.find("\n  over "), std::string::npos) << move;
}

} // namespace
