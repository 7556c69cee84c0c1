// The script language without a session: words, effects, the reading of a
// drag line, and the one-line tree form.
#include <gtest/gtest.h>

#include <sstream>

#include "CommandParser.h"
#include "Component.h"
#include "Effects.h"
#include "ProductModel.h"
#include "Tokenizer.h"
#include "TreeView.h"

namespace {

using namespace navsim;

std::vector<std::string> Words(const std::string& line)
{
    Problem problem;
    std::vector<std::string> words;
    for (const Token& token : Tokenizer::Split(line, problem))
        words.push_back(token.text);
    EXPECT_FALSE(problem) << problem->message;
    return words;
}

TEST(TokenizerTest, BlanksQuotesAndComments)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(Words("  open\tleft  bicycle "), (List{"open", "left", "bicycle"}));
    EXPECT_EQ(Words("open \"my editor\" bicycle # a comment"),
              (List{"open", "my editor", "bicycle"}));
    EXPECT_EQ(Words("echo a#b"), (List{"echo", "a#b"}));
    EXPECT_EQ(Words("# only a comment"), List{});
    EXPECT_EQ(Words("\"\""), List{""});
}

struct EffectText {
    const char* text;
    std::optional<unsigned long> effects;
};

class EffectsTest : public ::testing::TestWithParam<EffectText> {};

TEST_P(EffectsTest, ReadsNamesJoinedByPlus)
{
    EXPECT_EQ(ParseEffects(GetParam().text), GetParam().effects) << GetParam().text;
    if (GetParam().effects && *GetParam().effects != 0) {
        EXPECT_EQ(ParseEffects(EffectNames(*GetParam().effects)), GetParam().effects);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EffectsTest,
    ::testing::Values(EffectText{"copy", 1ul}, EffectText{"move", 2ul}, EffectText{"link", 4ul},
                      EffectText{"move+copy", 3ul}, EffectText{"copy+move+link", 7ul},
                      EffectText{"none", 0ul}, EffectText{"", std::nullopt},
                      EffectText{"copy+", std::nullopt}, EffectText{"+copy", std::nullopt},
                      EffectText{"Copy", std::nullopt}, EffectText{"copy++move", std::nullopt},
                      EffectText{"none+copy", std::nullopt}));

TEST(CommandParserTest, ReadsEveryPartOfADragLine)
{
    Problem problem;
    std::optional<Command> command = CommandParser().Parse(
        "drag left a/b a/* onto right c/d control allow=copy+move via=c via=c/e", problem);
    ASSERT_FALSE(problem) << problem->message;
    ASSERT_TRUE(command && std::holds_alternative<DragCommand>(*command));
    const DragCommand& drag = std::get<DragCommand>(*command);
    EXPECT_EQ(drag.from.text, "left");
    ASSERT_EQ(drag.select.size(), 2u);
    EXPECT_EQ(drag.select[1].names, (std::vector<std::string>{"a", "*"}));
    EXPECT_EQ(drag.ending, Ending::Drop);
    ASSERT_TRUE(drag.to && drag.onto);
    EXPECT_EQ(drag.to->text, "right");
    EXPECT_EQ(drag.onto->names, (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(drag.control);
    EXPECT_EQ(drag.allowed, 3ul);
    ASSERT_EQ(drag.via.size(), 2u);
    EXPECT_EQ(drag.via[1].token.text, "c/e");
}

TEST(CommandParserTest, ACancelNeedsNoTarget)
{
    Problem problem;
    std::optional<Command> command = CommandParser().Parse("drag left cancel control", problem);
    ASSERT_TRUE(command) << problem->message;
    const DragCommand& drag = std::get<DragCommand>(*command);
    EXPECT_EQ(drag.ending, Ending::Cancel);
    EXPECT_FALSE(drag.to);
    EXPECT_TRUE(drag.control);
}

TEST(CommandParserTest, LongLinesAreRefusedUnread)
{
    Limits limits;
    limits.lineLength = 40;
    Problem problem;
    EXPECT_FALSE(CommandParser(limits).Parse("echo " + std::string(40, 'x'), problem));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "line longer than 40 bytes");
}

TEST(TreeViewTest, OneLineFormIsCanonical)
{
    EXPECT_EQ(TreeView::Canonical("  a ( b  c(d)\t\"e f\" )  "), "a(b c(d) \"e f\")");
    EXPECT_EQ(TreeView::Canonical("a(\"b\")"), "a(b)");
}

TEST(TreeViewTest, FoldsWhatDidNotChange)
{
    hostsim::ProductModel model;
    hostsim::Component* wheel = model.AddComponent("wheel");
    hostsim::Component* bike = model.AddComponent("bike");
    hostsim::Component* spoke = model.AddComponent("spoke");
    ASSERT_TRUE(SUCCEEDED(model.AddInstances(wheel, "spoke", spoke, 30)));
    ASSERT_TRUE(SUCCEEDED(model.AddInstance(bike, "front", wheel)));
    hostsim::ProductTree before = hostsim::ProductTree::Of(bike);
    ASSERT_TRUE(SUCCEEDED(model.AddInstance(bike, "bell", model.AddComponent("bell"))));
    hostsim::ProductTree after = hostsim::ProductTree::Of(bike);

    std::ostringstream shown;
    TreeView::Print(shown, after);
    EXPECT_EQ(shown.str(), "  bike\n"
                           "    front (wheel)\n"
                           "      spoke-1 .. spoke-30  (30 x spoke)\n"
                           "    bell\n");
    std::ostringstream changes;
    TreeView::PrintChanges(changes, before, after);
    EXPECT_EQ(changes.str(), "  bike\n"
                             "    front (wheel)  (30 nodes below)\n"
                             "+   bell\n");
    EXPECT_EQ(TreeView::Compact(after, 0, 20), "bike(front(spoke-1 spoke-2...");
}

} // namespace
