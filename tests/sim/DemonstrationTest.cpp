// The built-in demonstration, drag by drag: the trees each drag changed, its
// outcome line, and the module's full trace for a copy and a move.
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
    "left:\n"
    "  bicycle\n"
    "    frame\n"
    "+     bell\n"
    "    front-wheel (wheel)  (34 nodes below)\n"
    "    rear-wheel (wheel)  (34 nodes below)\n"
    "    saddle\n"
    "outcome: copied (effect copy), 1 pasted\n",
    // 2. a move
    "drag garage/shelf/lamp from right onto left bicycle/frame; keys: none; allowed: copy+move\n"
    "left:\n"
    "  bicycle\n"
    "    frame\n"
    "      bell\n"
    "+     lamp\n"
    "    front-wheel (wheel)  (34 nodes below)\n"
    "    rear-wheel (wheel)  (34 nodes below)\n"
    "    saddle\n"
    "right:\n"
    "  garage\n"
    "    shelf\n"
    "      bell\n"
    "-     lamp\n"
    "    catalogue [read-only]\n"
    "      brake\n"
    "      pump\n"
    "outcome: moved (effect move), 1 pasted, 1 cut\n",
    // 3. the wheel would contain itself
    "drag bicycle/front-wheel from left onto left bicycle/front-wheel/rim; keys: none; allowed: "
    "copy+move\n"
    "(no tree changed)\n"
    "outcome: refused (effect none): the approval refused: would contain itself\n",
    // 4. a read-only target
    "drag bicycle/saddle from left onto right garage/catalogue; keys: none; allowed: copy+move\n"
    "(no tree changed)\n"
    "outcome: refused (effect none): the approval refused: read-only\n",
    // 5. cancelled
    "drag bicycle/rear-wheel from left, cancelled over right garage/shelf; keys: none; allowed: "
    "copy+move\n"
    "(no tree changed)\n"
    "outcome: cancelled (effect none)\n",
    // 6. out of a read-only component, only a copy
    "drag garage/catalogue/pump from right onto left bicycle/frame; keys: none; allowed: copy\n"
    "left:\n"
    "  bicycle\n"
    "    frame\n"
    "      bell\n"
    "      lamp\n"
    "+     pump\n"
    "    front-wheel (wheel)  (34 nodes below)\n"
    "    rear-wheel (wheel)  (34 nodes below)\n"
    "    saddle\n"
    "outcome: copied (effect copy), 1 pasted\n",
};

// The module's trace of a drag up to its end, one line a string.
using Lines = std::vector<std::string>;

Lines Joined(Lines first, const Lines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const Lines startLines = {
    texts::StartDrag,
    texts::GetSelectedObjects,
    std::string(texts::SelectionSize) + " 1",
    texts::Gathered,
    texts::CanDrag,
    std::string(texts::Asking) + texts::Permitted + texts::CopyName + texts::MoveName,
    texts::CanDragEnabled,
    texts::Placed,
    texts::Started,
    texts::IsDragged,
    std::string(texts::DragEnter) + " <address>",
    std::string(texts::DropOverRep) + " <address>",
    texts::EndDrop,
};
const std::string putBackLine = std::string(texts::PutBack) + "<address>";

TEST_F(DemonstrationTest, EachDragChangesItsTreesAndEndsAsAnnounced)
{
    std::vector<Played> drags = PlayDrags();
    ASSERT_EQ(drags.size(), std::size(afterEachDrag));
    for (std::size_t i = 0; i < drags.size(); ++i)
        EXPECT_EQ(drags[i].out, afterEachDrag[i]) << "drag " << i + 1;
    EXPECT_EQ(ExitCode(), 0);
}

TEST_F(DemonstrationTest, FullTraceOfTheCopyAndOfTheMove)
{
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 2u);
    EXPECT_PRED_FORMAT2(SameLines, SplitLines(WithoutAddresses(drags[0].err)),
                        Joined(startLines, {std::string(texts::DropEffects) + texts::CopyName,
                                            texts::UpdateAfterDrop, putBackLine}));
    EXPECT_PRED_FORMAT2(SameLines, SplitLines(WithoutAddresses(drags[1].err)),
                        Joined(startLines, {std::string(texts::DropEffects) + texts::MoveName,
                                            texts::UpdateAfterDrop, texts::Cut, putBackLine}));
}

TEST_F(DemonstrationTest, QuietHidesTheTraceAndNothingElse)
{
    navsim::RunnerOptions quiet;
    quiet.quiet = true;
    Start(navsim::SessionOptions(), quiet);
    std::vector<Played> drags = PlayDrags();
    ASSERT_EQ(drags.size(), std::size(afterEachDrag));
    for (std::size_t i = 0; i < drags.size(); ++i) {
        EXPECT_EQ(drags[i].err, "") << "drag " << i + 1;
        EXPECT_EQ(drags[i].out, afterEachDrag[i]) << "drag " << i + 1;
    }
}

TEST_F(DemonstrationTest, JournalListsTheHostCallsOfEachDrag)
{
    navsim::SessionOptions journal;
    journal.journal = true;
    Start(journal);
    std::vector<Played> drags = PlayDrags();
    ASSERT_GE(drags.size(), 2u);
    const std::string& move = drags[1].out;
    EXPECT_NE(move.find("host calls:\n  "), std::string::npos) << move;
    EXPECT_NE(move.find("  PLMCCPDragServices::StartUIDrag(3)\n"), std::string::npos) << move;
    EXPECT_NE(move.find("  PLMDocumentCCPApproval::DoCut(1)\n"), std::string::npos) << move;
    EXPECT_EQ(move.find("trace: "), std::string::npos) << move;
}

} // namespace
