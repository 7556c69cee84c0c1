// What the simulator adds for a reader: host calls with their arguments
// named, key states by name, and each address named once where it appears.
#include <gtest/gtest.h>

#include "HostCalls.h"
#include "LineNotes.h"

namespace {

// Gives LabelledCall, KeyNames and LineNotes literal input and compares the text they return, with
// no simulator session behind them. Labelling depends on both the call's name and its argument
// count, and a value without a name stays a number. LineNotes holds state between calls, so the
// order of the For calls within a test matters.
TEST(HostCallsTest, KnownCallsGetTheirArgumentsNamedOthersStayAsTheyAre)
{
    const struct {
        const char* entry;
        const char* labelled;
    } cases[] = {
        {"PLMCCPDragServices::GetPLMClipboardObjects(1)",
         "PLMCCPDragServices::GetPLMClipboardObjects type=drag"},
        {"PLMCCPDragServices::GetPLMClipboardObjects(2)",
         "PLMCCPDragServices::GetPLMClipboardObjects type=2"},
        {"ZORFrmDropTarget::DragEnter(0x10, 9, 24, 40, 3, 0)",
         "ZORFrmDropTarget::DragEnter dialog=0x10 keys=Control+Left x=24 y=40 allowed=copy+move "
         "effect=0"},
        {"PLMDocumentCCPApproval::DoPaste(2, 6, 0)",
         "PLMDocumentCCPApproval::DoPaste components=2 approved=move+link effect=0"},
        // A call with other arguments than known, or none known, as it was.
        {"PLMCCPDragServices::StartUIDrag(3, 4)", "PLMCCPDragServices::StartUIDrag(3, 4)"},
        {"ZORFrmLayout::GetCurrentLayout()", "ZORFrmLayout::GetCurrentLayout()"},
        {"ZORPathElement::MetaObject", "ZORPathElement::MetaObject"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(navsim::LabelledCall(one.entry), one.labelled) << one.entry;
}

TEST(HostCallsTest, KeysByName)
{
    EXPECT_EQ(navsim::KeyNames(0), "0");
    EXPECT_EQ(navsim::KeyNames(1), "Left");
    EXPECT_EQ(navsim::KeyNames(9), "Control+Left");
    // Bits without a name are kept as a number after the named ones: 12 is 8 for Control and a
    // remaining 4.
    EXPECT_EQ(navsim::KeyNames(8 | 4), "Control+4");
}

TEST(LineNotesTest, EachKnownAddressIsNamedOnceDecimalOrHexadecimal)
{
    // The lookup answers an empty string for an address it does not know, and then no note is
    // made. 19088743 is 0x1234567 in decimal, so the later hexadecimal spelling counts as already
    // named, while the decimal count 1234567 is another value.
    navsim::LineNotes notes([](std::uintptr_t address) {
        return address == 0x1234567 ? std::string("the left editor's drop target") : std::string();
    });
    EXPECT_EQ(notes.For("ZORPLMNavDropTarget::DragEnter 19088743"),
              std::vector<std::string>{"19088743 = the left editor's drop target"});
    EXPECT_TRUE(notes.For("ZORFrmDropTarget::DragLeave dialog=0x1234567").empty());
    EXPECT_TRUE(notes.For("an unknown 0x7654321 and a count 1234567 x=24").empty());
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
    // Captured by reference, so assigning to owner changes what the same LineNotes is told. A
    // changed name for a known address brings a new note.
    navsim::LineNotes notes([&owner](std::uintptr_t) { return owner; });
    EXPECT_EQ(notes.For("HandleDrop 0x1234567").size(), 1u);
    EXPECT_TRUE(notes.For("HandleDrop 0x1234567").empty());
    owner = "the path element of right garage/shelf";
    EXPECT_EQ(notes.For("HandleDrop 0x1234567"),
              std::vector<std::string>{"0x1234567 = the path element of right garage/shelf"});
}

} // namespace
