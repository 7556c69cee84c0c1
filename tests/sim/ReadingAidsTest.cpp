// What the simulator adds for a reader: host calls with their arguments
// named, key states by name, and each address named once where it appears.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HostCalls.h"
#include "JournalEntry.h"
#include "LineNotes.h"

namespace {

using hostsim::JournalEntry;

/// A host call's entry; each argument "label=value", or "value" for one
/// without a name.
JournalEntry Call(const char* name, const std::vector<std::string>& arguments,
                  std::vector<JournalEntry::Value> written = {},
                  std::optional<HRESULT> result = std::nullopt)
{
    JournalEntry entry;
    entry.name = name;
    for (const std::string& argument : arguments) {
        // Only the first equals sign splits, so a value may hold another. "type=1" gives the label
        // type and the value 1; "3" has no sign and becomes a value with an empty label, which is
        // how the tests below write an argument without a name.
        const std::size_t equals = argument.find('=');
        entry.arguments.push_back(
            equals == std::string::npos
                ? JournalEntry::Value{"", argument}
                : JournalEntry::Value{argument.substr(0, equals), argument.substr(equals + 1)});
    }
    entry.written = std::move(written);
    // Without a result the entry stands for a call as it was made: with nothing written either,
    // its text has no arrow.
    entry.result = result;
    return entry;
}

TEST(HostCallsTest, LabelledArgumentsAreNamedOthersStayAsTheyAre)
{
    // What a number reads as depends on its label and its call. For the effects, allowed=3 is 1
    // and 2 together, copy+move, and approved=6 is 2 and 4, move+link, while effect=0 has no bit
    // to name and stays 0. A number without a name is kept as it came: type=1 reads drag, type=2
    // stays 2.
    const struct {
        JournalEntry entry;
        const char* labelled;
    } cases[] = {
        {Call("PLMCCPDragServices::GetPLMClipboardObjects", {"type=1"}),
         "PLMCCPDragServices::GetPLMClipboardObjects type=drag"},
        {Call("PLMCCPDragServices::GetPLMClipboardObjects", {"type=2"}),
         "PLMCCPDragServices::GetPLMClipboardObjects type=2"},
        {Call("ZORFrmDropTarget::DragEnter",
              {"dialog=0x10", "keys=9", "x=24", "y=40", "allowed=3", "effect=0"}),
         "ZORFrmDropTarget::DragEnter dialog=0x10 keys=Control+Left x=24 y=40 allowed=copy+move "
         "effect=0"},
        {Call("PLMDocumentCCPApproval::DoPaste", {"components=2", "approved=6", "effect=0"}),
         "PLMDocumentCCPApproval::DoPaste components=2 approved=move+link effect=0"},
        // A call whose arguments have no names, or that has none, as it was made.
        {Call("PLMCCPDragServices::StartUIDrag", {"3", "4"}),
         "PLMCCPDragServices::StartUIDrag(3, 4)"},
        {Call("ZORFrmLayout::GetCurrentLayout", {}), "ZORFrmLayout::GetCurrentLayout()"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(navsim::LabelledCall(one.entry), one.labelled) << one.labelled;
}

// A call's answer takes the place of the arguments it wrote, as they came in.
TEST(HostCallsTest, AnAnsweredCallGivesWhatItWroteAndReturned)
{
    // The argument went in as approved=0 and the call wrote 2. The 0 is left out, and the 2 stands
    // after the arrow, named as an effect just as the argument requested=2 is.
    EXPECT_EQ(navsim::LabelledCall(Call("PLMDocumentCCPApproval::GetApprovedDropEffects",
                                        {"components=1", "requested=2", "approved=0"},
                                        {{"approved", "2"}}, S_OK)),
              "PLMDocumentCCPApproval::GetApprovedDropEffects components=1 requested=move -> "
              "approved=move, S_OK");
    // A trace entry sits between the calls and must leave no text: four entries go in and three
    // texts come out, in the same order. The others cover a failed call that still shows what it
    // wrote, a call with neither values nor result, and one with a result alone.
    JournalEntry trace;
    trace.kind = JournalEntry::Kind::Trace;
    trace.name = "ZORPLMNavDropSource::StartDrag";
    EXPECT_EQ(
        navsim::LabelledCalls({Call("PLMCCPDragServices::GetPLMClipboardObjects", {"type=1"},
                                    {{"components", "3"}}, E_FAIL),
                               Call("ZORFrmLayout::GetCurrentLayout", {}), trace,
                               Call("PLMCCPDragServices::StartUIDrag", {"3", "4"}, {}, S_OK)}),
        (std::vector<std::string>{
            "PLMCCPDragServices::GetPLMClipboardObjects type=drag -> components=3, E_FAIL",
            "ZORFrmLayout::GetCurrentLayout()", "PLMCCPDragServices::StartUIDrag(3, 4) -> S_OK"}));
}

TEST(HostCallsTest, KeysByName)
{
    // The state is a sum of bits: 9 is 8 and 1, so Control+Left. A bit KeyNames has no name for is
    // kept as a number after the names, as the 4 in 12 shows, and no bits at all give "0".
    EXPECT_EQ(navsim::KeyNames(0), "0");
    EXPECT_EQ(navsim::KeyNames(1), "Left");
    EXPECT_EQ(navsim::KeyNames(9), "Control+Left");
    EXPECT_EQ(navsim::KeyNames(8 | 4), "Control+4");
}

TEST(LineNotesTest, EachKnownAddressIsNamedOnceDecimalOrHexadecimal)
{
    // An empty string is the lookup's way to say that it does not know the address; no note is
    // made then.
    navsim::LineNotes notes([](std::uintptr_t address) {
        return address == 0x1234567 ? std::string("the left editor's drop target") : std::string();
    });
    // 19088743 is 0x1234567 in decimal. The note repeats the number in the form the line has it,
    // so that a reader can find it there.
    EXPECT_EQ(notes.For("ZORPLMNavDropTarget::DragEnter 19088743"),
              std::vector<std::string>{"19088743 = the left editor's drop target"});
    // The same address in its other form gets no second note: what counts is the value, remembered
    // from one call of For to the next.
    EXPECT_TRUE(notes.For("ZORFrmDropTarget::DragLeave dialog=0x1234567").empty());
    // 1234567 has the digits of the known address but no 0x, so it is read as decimal, which is
    // 0x12d687, and the lookup does not know it.
    EXPECT_TRUE(notes.For("an unknown 0x7654321 and a count 1234567 x=24").empty());
    // What has been named is kept by each LineNotes, so a new one is needed to see the hexadecimal
    // form named at first sight.
    navsim::LineNotes again([](std::uintptr_t address) {
        return address == 0x1234567 ? std::string("it") : std::string();
    });
    EXPECT_EQ(again.For("SetCurrentWindow window=0x1234567"),
              std::vector<std::string>{"0x1234567 = it"});
}

// A destroyed object's address may come back as another's, which is named anew.
TEST(LineNotesTest, AnAddressThatComesBackAsAnotherObjectIsNamedAgain)
{
    std::string owner = "the path element of left bicycle/frame";
    // The lookup holds owner by reference: assigning to it below changes the answer for the same
    // address, as a new object there would.
    navsim::LineNotes notes([&owner](std::uintptr_t) { return owner; });
    EXPECT_EQ(notes.For("HandleDrop 0x1234567").size(), 1u);
    EXPECT_TRUE(notes.For("HandleDrop 0x1234567").empty());
    owner = "the path element of right garage/shelf";
    EXPECT_EQ(notes.For("HandleDrop 0x1234567"),
              std::vector<std::string>{"0x1234567 = the path element of right garage/shelf"});
}

// With stable names every address reads as its object's role, the same in
// every run; counts stay.
TEST(LineNotesTest, StableNamesGiveRolesAndNumberTheUnknown)
{
    // The roles in stable names are made from these texts: "the left editor's drop target" becomes
    // <left drop target>, without its article and the word editor's.
    navsim::LineNotes notes([](std::uintptr_t address) {
        return address == 0x1234567 ? std::string("the left editor's drop target")
               : address == 0x10    ? std::string("the drag's dialog")
                                    : std::string();
    });
    // Unknown hexadecimal addresses are numbered by first appearance, and one that returns keeps
    // its number: 0xabcdef0 is object 1 both times, 0xfedcba0 object 2. An unknown decimal number
    // may be a count and stays, as does the null address.
    EXPECT_EQ(notes.Named("DragEnter 19088743 dialog=0x10 object=0xabcdef0 next=0xfedcba0 "
                          "again=0xabcdef0 count 1234567 null=0x0"),
              "DragEnter <left drop target> dialog=<drag dialog> object=<object 1> "
              "next=<object 2> again=<object 1> count 1234567 null=0x0");
}

} // namespace
