// The host's journal: each host call's entry keeps what the call was given
// and, once it came back, what it wrote and returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "PLMCCPDragServices.h"
#include "World.h"
#include "ZORIPLMComponent.h"
#include "control/Journal.h"

using namespace hostsim;
using hostsim::JournalEntry;

namespace {

// Each test builds a fresh World as the fixture is constructed and drops it in ReleaseAll. The
// tests record calls, through host services or by hand, and then compare the structured entries
// and their text form.
class JournalTest : public HostTest {
protected:
    void ReleaseAll() override { world_.reset(); }

    std::unique_ptr<World> world_ = std::make_unique<World>();
};

TEST_F(JournalTest, AHostCallKeepsWhatItWasGivenThenWhatItWroteAndReturned)
{
    ZORListPtrZORIPLMComponent components;
    components.Append(World::ComponentOf(world_->Node("a")));
    ZORListValZORBaseUnknown_var paths;
    ASSERT_EQ(PLMCCPDragServices::SetPLMClipboardObjects(components, paths, 1), S_OK);
    // Drops the entry of the setup's own SetPLMClipboardObjects call, so the two reads below are
    // entries 0 and 1.
    control::ClearJournal();

    ZORListPtrZORIPLMComponent read;
    ASSERT_EQ(PLMCCPDragServices::GetPLMClipboardObjects(read, 1), S_OK);
    control::FailOp(control::Op::ClipboardRead);
    ZORListPtrZORIPLMComponent none;
    ASSERT_EQ(PLMCCPDragServices::GetPLMClipboardObjects(none, 1), E_FAIL);

    const std::vector<JournalEntry>& journal = control::JournalEntries();
    ASSERT_EQ(journal.size(), 2u);
    for (const JournalEntry& entry : journal) {
        EXPECT_EQ(entry.kind, JournalEntry::Kind::HostCall);
        EXPECT_EQ(entry.name, "PLMCCPDragServices::GetPLMClipboardObjects");
        // The journal keeps the input alone as an argument. The list the call fills shows up under
        // written, by its count: 1 for the good read, 0 for the failed one.
        EXPECT_EQ(entry.arguments, (std::vector<JournalEntry::Value>{{"type", "1"}}));
    }
    EXPECT_EQ(journal[0].written, (std::vector<JournalEntry::Value>{{"components", "1"}}));
    EXPECT_EQ(journal[0].result, S_OK);
    EXPECT_EQ(journal[1].written, (std::vector<JournalEntry::Value>{{"components", "0"}}));
    EXPECT_EQ(journal[1].result, E_FAIL);
    EXPECT_EQ(control::Journal(),
              (std::vector<std::string>(2, "PLMCCPDragServices::GetPLMClipboardObjects(1)")));
    // The successful read left the caller a reference to give back. The list counts from 1, and
    // the failed read returned no component to release.
    read[1]->Release();
}

// Entries made while a call runs come after its own, which still gets the
// answer; an answer for a journal cleared since, or not kept, lands nowhere.
TEST_F(JournalTest, AnAnswerGoesToItsOwnCallOnly)
{
    const control::CallMark outer = control::RecordCall("Outer", control::Labelled("n", 1));
    control::RecordCall("Inner");
    control::RecordLine(JournalEntry::Kind::Trace, "a line");
    // RecordAnswer hands its result straight back, so a call can return through it. The written n
    // is 2 while the argument stays 1, which is why the text below still reads Outer(1).
    EXPECT_EQ(control::RecordAnswer(outer, S_FALSE, "n", 2), S_FALSE);
    const std::vector<JournalEntry>& journal = control::JournalEntries();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].written, (std::vector<JournalEntry::Value>{{"n", "2"}}));
    EXPECT_EQ(journal[0].result, S_FALSE);
    EXPECT_FALSE(journal[1].Answered());
    EXPECT_EQ(control::Journal(),
              (std::vector<std::string>{"Outer(1)", "Inner()", "trace: a line"}));

    const control::CallMark cleared = control::RecordCall("Cleared");
    control::ClearJournal();
    control::RecordCall("After");
    // The marked entry is gone by now and After is the only one left, so E_FAIL must not land on
    // it.
    control::RecordAnswer(cleared, E_FAIL);
    control::SetJournaling(false);
    // With journaling off a call still gets a mark, and its answer still passes the result
    // through.
    const control::CallMark unkept = control::RecordCall("Unkept");
    EXPECT_EQ(control::RecordAnswer(unkept, E_FAIL), E_FAIL);
    control::SetJournaling(true);
    ASSERT_EQ(control::JournalEntries().size(), 1u);
    EXPECT_FALSE(control::JournalEntries()[0].Answered());
}

} // namespace

TEST(JournalResultTest, ResultsAreNamedOrWrittenInFullHex)
{
    // The last two codes have no name here. 0x00040102 shows that leading zeros are kept, to eight
    // digits.
    const std::pair<HRESULT, const char*> cases[] = {
        {S_OK, "S_OK"},
        {E_FAIL, "E_FAIL"},
        {static_cast<HRESULT>(0x80040201L), "0x80040201"},
        {static_cast<HRESULT>(0x00040102L), "0x00040102"},
    };
    for (const auto& [result, name] : cases)
        EXPECT_EQ(hostsim::ResultName(result), name);
}
