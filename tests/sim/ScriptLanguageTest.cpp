// The script language without a session: words, effects, the reading of a
// drag line; and the tree printer: the one-line form, labels, folding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "CommandParser.h"
#include "Component.h"
#include "Effects.h"
#include "HostTest.h"
#include "LineReader.h"
#include "ProductModel.h"
#include "Tokenizer.h"
#include "TreeView.h"

namespace {

using namespace navsim;

// Checks the parts of the script language and the tree printer that need no session, by comparing
// their results with written-out texts and values. The script cases follow a line on its way in:
// LineReader bounds its length, Tokenizer splits it into words, and CommandParser turns it into a
// command whose paths and effects can be read back. The printer cases build small models, take
// ProductTree snapshots of a root component and compare what TreeView writes for one snapshot or
// for a pair. Words serves the tokenizer cases: it gathers the token texts and fails the test if
// splitting reports a problem.
std::vector<std::string> Words(const std::string& line)
{
    Problem problem;
    std::vector<std::string> words;
    for (const Token& token : Tokenizer::Split(line, problem))
        words.push_back(token.text);
    // The message is streamed only when the check fails, which is just when there is a problem to
    // dereference.
    EXPECT_FALSE(problem) << problem->message;
    return words;
}

TEST(TokenizerTest, BlanksQuotesAndComments)
{
    using List = std::vector<std::string>;
    EXPECT_EQ(Words("  open\tleft  bicycle "), (List{"open", "left", "bicycle"}));
    EXPECT_EQ(Words("open \"my editor\" bicycle # a comment"),
              (List{"open", "my editor", "bicycle"}));
    // A # inside a word belongs to it; in the line before, the # that follows a blank starts a
    // comment.
    EXPECT_EQ(Words("echo a#b"), (List{"echo", "a#b"}));
    EXPECT_EQ(Words("# only a comment"), List{});
    // A pair of quotes makes a word even with nothing between them, so the result is one empty
    // word and not an empty list.
    EXPECT_EQ(Words("\"\""), List{""});
}

struct EffectText {
    const char* text;
    // Empty means that the text must be refused. Zero is a valid reading, that of "none", so the
    // two must stay distinct.
    std::optional<unsigned long> effects;
};

class EffectsTest : public ::testing::TestWithParam<EffectText> {};

// Reads each text, then writes the effects out as names and reads those again. The order of the
// written names is left open: "move+copy" has to come back as 3, however it is spelled.
TEST_P(EffectsTest, ReadsNamesJoinedByPlus)
{
    EXPECT_EQ(ParseEffects(GetParam().text), GetParam().effects) << GetParam().text;
    // The first test guards the dereference for refused texts; the second leaves zero out of the
    // round trip.
    if (GetParam().effects && *GetParam().effects != 0) {
        EXPECT_EQ(ParseEffects(EffectNames(*GetParam().effects)), GetParam().effects);
    }
}

// Each effect is one bit, so joined names add up: "MOVE+Link" is 2 + 4 = 6. Case is ignored, but a
// name must be whole, each plus needs a name on both sides, and "none" joins with nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, EffectsTest,
    ::testing::Values(EffectText{"copy", 1ul}, EffectText{"move", 2ul}, EffectText{"link", 4ul},
                      EffectText{"move+copy", 3ul}, EffectText{"copy+move+link", 7ul},
                      EffectText{"none", 0ul}, EffectText{"", std::nullopt},
                      EffectText{"copy+", std::nullopt}, EffectText{"+copy", std::nullopt},
                      EffectText{"Copy", 1ul}, EffectText{"MOVE+Link", 6ul},
                      EffectText{"None", 0ul}, EffectText{"copy++move", std::nullopt},
                      EffectText{"none+copy", std::nullopt}, EffectText{"cop", std::nullopt},
                      EffectText{"no", std::nullopt}));

TEST(CommandParserTest, ReadsEveryPartOfADragLine)
{
    Problem problem;
    std::optional<Command> command = CommandParser().Parse(
        "drag left a/b a/* onto right c/d control allow=copy+move via=c via=c/e", problem);
    ASSERT_FALSE(problem) << problem->message;
    // The alternative is checked before std::get, which would throw on another kind of command.
    // The reference taken next points into `command`, which therefore has to stay alive and
    // unchanged.
    ASSERT_TRUE(command && std::holds_alternative<DragCommand>(*command));
    const DragCommand& drag = std::get<DragCommand>(*command);
    EXPECT_EQ(drag.from.text, "left");
    ASSERT_EQ(drag.select.size(), 2u);
    // The path is split at the slash and the star stays a name of its own: parsing has no tree to
    // match it against.
    EXPECT_EQ(drag.select[1].names, (std::vector<std::string>{"a", "*"}));
    EXPECT_EQ(drag.ending, Ending::Drop);
    ASSERT_TRUE(drag.to && drag.onto);
    EXPECT_EQ(drag.to->text, "right");
    EXPECT_EQ(drag.onto->names, (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(drag.control);
    // copy is 1 and move is 2, so copy+move gives 3.
    EXPECT_EQ(drag.allowed, 3ul);
    ASSERT_EQ(drag.via.size(), 2u);
    // A path keeps the token it was read from as well as its separate names.
    EXPECT_EQ(drag.via[1].token.text, "c/e");
}

// The output writes "keys: Control": options are read in any case.
TEST(CommandParserTest, OptionsInAnyCase)
{
    Problem problem;
    std::optional<Command> command =
        CommandParser().Parse("drag left a onto right c/d Control ALLOW=Copy Via=c", problem);
    ASSERT_TRUE(command) << problem->message;
    const DragCommand& drag = std::get<DragCommand>(*command);
    EXPECT_TRUE(drag.control);
    EXPECT_EQ(drag.allowed, 1ul);
    ASSERT_EQ(drag.via.size(), 1u);
    EXPECT_EQ(drag.via[0].names, std::vector<std::string>{"c"});
}

// The word after "cancel" may name an editor, but here it is an option: `control` has to be set
// and `to` left empty, rather than an editor called "control" being looked for.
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
    // The limit covers the whole line, command word included. "echo " is 5 bytes, so 40 more make
    // 45 and are refused, while 35 more make exactly 40 and are read.
    limits.lineLength = 40;
    Problem problem;
    EXPECT_FALSE(CommandParser(limits).Parse("echo " + std::string(40, 'x'), problem));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->message, "line longer than 40 bytes");
    EXPECT_TRUE(CommandParser(limits).Parse("echo " + std::string(35, 'x'), problem))
        << "a line of the limit's length is read";
}

// A count reaches its limit, leading zeros aside, and goes no further.
TEST(CommandParserTest, CountsReachTheirLimit)
{
    struct Count {
        const char* child;
        // Doubles as the switch between the two kinds of row: any other value is the count the
        // parsed child must carry.
        int count; ///< 0: refused
    };
    const Count counts[] = {{"1000*bolt", 1000}, {"0001000*bolt", 1000}, {"1001*bolt", 0}};
    for (const Count& c : counts) {
        Problem problem;
        std::optional<Command> command =
            CommandParser().Parse(std::string("component box ") + c.child, problem);
        // A refused row stops here, since there is no command to dereference below.
        if (c.count == 0) {
            EXPECT_FALSE(command) << c.child;
            continue;
        }
        ASSERT_TRUE(command) << c.child << ": " << problem->message;
        const ComponentCommand& component = std::get<ComponentCommand>(*command);
        // The count stays a number on a single child entry; "1000*bolt" does not become a thousand
        // entries at parse time.
        ASSERT_EQ(component.children.size(), 1u);
        EXPECT_EQ(component.children[0].count, c.count) << c.child;
    }
}

// A stream of `length` bytes of "x" and then a short line, made as it is
// read, so that nothing but the reader can hold the long line.
class LongLine : public std::streambuf {
public:
    explicit LongLine(long long length) : _left(length) {}

protected:
    // Called by the stream when the current block is used up. It points the get area at the next
    // block and returns that block's first byte without consuming it, as streambuf requires. The
    // blocks come in a fixed order: chunks of "x" until _left is zero, the tail once, then end of
    // file.
    int_type underflow() override
    {
        if (_left > 0) {
            // The minimum is taken as long long, before narrowing, so a large _left is not
            // truncated; the result is at most 65536.
            std::size_t chunk = static_cast<std::size_t>(std::min<long long>(_left, sizeof _x));
            _left -= static_cast<long long>(chunk);
            std::fill(_x, _x + chunk, 'x');
            setg(_x, _x, _x + chunk);
        } else if (!_ended) {
            _ended = true;
            // One newline, the 9 bytes of "next line" and "\r\n" make 12. The array has 13 because
            // of the literal's terminating zero, which must not be served as a byte of the stream.
            setg(_tail, _tail, _tail + 12);
        } else
            return traits_type::eof();
        // The conversion keeps a byte of any value distinct from the end-of-file value.
        return traits_type::to_int_type(*gptr());
    }

private:
    long long _left;
    // Set when the tail is handed out, so that the next call reports the end instead of serving it
    // again.
    bool _ended = false;
    char _x[65536];
    char _tail[13] = "\nnext line\r\n";
};

TEST(LineReaderTest, KeepsNoMoreThanTheLimitOfALongLine)
{
    // 104857600 bytes, served as 1600 chunks. The stream keeps a pointer to this buffer and does
    // not own it, so the buffer is declared first and destroyed last.
    LongLine bytes(100LL << 20);
    std::istream in(&bytes);
    LineReader reader(in, 4096);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_TRUE(reader.Cut());
    // The reader keeps one byte more than the limit, 4097 for 4096, so that a later length check
    // still sees a line that is too long.
    EXPECT_EQ(line, std::string(4097, 'x'));
    // Twice the limit leaves room for the string's own growth, yet would expose a reader that
    // first stored the long line and shortened it afterwards.
    EXPECT_LE(line.capacity(), 8192u);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_FALSE(reader.Cut());
    EXPECT_EQ(line, "next line");
    // The dropped rest of the long line does not count as lines of its own, so line numbers still
    // match the input.
    EXPECT_EQ(reader.Number(), 2);
    EXPECT_FALSE(reader.Next(line));
}

TEST(LineReaderTest, ALineLosesItsReturnOnlyWhenNotCut)
{
    // With a limit of 8, the first line has 9 bytes before its newline, but the ninth is the
    // return that ends it, so 8 remain and nothing is cut. In the second line the ninth byte is
    // also a return, but more bytes follow it. That line has no newline either, and is still
    // delivered at the end of the input.
    std::istringstream in(std::string(8, 'a') + "\r\n" + std::string(8, 'b') + "\r" +
                          std::string(9, 'c'));
    LineReader reader(in, 8);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, std::string(8, 'a'));
    EXPECT_FALSE(reader.Cut());
    // A return inside a line too long stays, so that it is still too long.
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, std::string(8, 'b') + "\r");
    EXPECT_TRUE(reader.Cut());
    EXPECT_FALSE(reader.Next(line));
}

TEST(TokenizerTest, ExcerptsAreCutAtACharacterAndMarked)
{
    // Without a second argument the limit is 80 bytes: a text of exactly 80 comes back unmarked,
    // and the marker is added on top of the limit.
    EXPECT_EQ(Tokenizer::Excerpt(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(Tokenizer::Excerpt(std::string(81, 'a')), std::string(80, 'a') + "[...]");
    // "é" is two bytes: the one that would be split is left out whole.
    EXPECT_EQ(Tokenizer::Excerpt(std::string(79, 'a') + "\xc3\xa9" + "b"),
              std::string(79, 'a') + "[...]");
    // The limit counts bytes of the source, not of what is shown: the 2 bytes kept are the escape
    // character, which takes four characters to show, and one "a".
    EXPECT_EQ(Tokenizer::Excerpt("\x1b" + std::string(90, 'a'), 2), "\\x1ba[...]");
}

// Valid UTF-8 passes whole; each byte of no valid character is escaped, and
// what follows it is read afresh.
TEST(TokenizerTest, VisibleEscapesEveryByteThatIsNotUtf8)
{
    // Each row holds the bytes and their visible form. A hex escape in a literal takes in every
    // hex digit that follows it, so a new row with a letter from a to f or a digit right after
    // such a byte needs the literal split in two.
    const std::pair<const char*, const char*> cases[] = {
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xb2", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xb2"},
        {"a\xffz", "a\\xffz"},                        // never in UTF-8
        {"\x80x", "\\x80x"},                          // a continuation without its lead
        {"x\xc3", "x\\xc3"},                          // cut short at the end
        {"\xe2\x82x", "\\xe2\\x82x"},                 // cut short before an ASCII byte
        {"\xc0\xaf", "\\xc0\\xaf"},                   // an overlong "/"
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},          // an overlong "/" in three
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xc3\x1b\xc3\xa9", "\\xc3\\x1b\xc3\xa9"},   // control bytes as before
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(Tokenizer::Visible(text), shown) << shown;
}

/// A model to build small trees in; components are made on first use.
class TreeViewTest : public HostTest {
protected:
    // Gives up the model and its hold on the components. model_ is null afterwards, so Part and
    // Build must not be called after it.
    void ReleaseAll() override { model_.reset(); }

    // Looking the name up first makes one name mean one component throughout a test, so subtrees
    // are shared and a later Build can extend a component already in use.
    hostsim::Component* Part(const std::string& name)
    {
        hostsim::Component* component = model_->Find(name);
        return component ? component : model_->AddComponent(name);
    }
    /// Gives `parent` the children written "name" (an instance of that
    /// component) or "name*n" (n instances, numbered).
    hostsim::Component* Build(const std::string& parent, const std::vector<std::string>& children)
    {
        // Children are added to those the component already has, never put in their place; a
        // second call for the same parent makes it grow.
        hostsim::Component* component = Part(parent);
        for (const std::string& child : children) {
            std::size_t star = child.find('*');
            // Without a star, find gives npos and substr takes the whole text. For "spoke*30" the
            // name is "spoke" and the count 30, giving spoke-1 to spoke-30.
            std::string name = child.substr(0, star);
            HRESULT rc = star == std::string::npos
                             ? model_->AddInstance(component, name, Part(name))
                             : model_->AddInstances(component, name, Part(name),
                                                    std::stoi(child.substr(star + 1)));
            EXPECT_TRUE(SUCCEEDED(rc)) << parent << ": " << child;
        }
        return component;
    }
    static std::string Printed(const hostsim::ProductTree& tree, long long foldBelow)
    {
        std::ostringstream out;
        TreeView::Print(out, tree, foldBelow);
        return out.str();
    }
    // Passes no fold limit, so the expected texts of its callers depend on the default of
    // PrintChanges.
    static std::string Changes(const hostsim::ProductTree& before,
                               const hostsim::ProductTree& after)
    {
        std::ostringstream out;
        TreeView::PrintChanges(out, before, after);
        return out.str();
    }

    std::unique_ptr<hostsim::ProductModel> model_ = std::make_unique<hostsim::ProductModel>();
};

TEST_F(TreeViewTest, OneLineFormIsCanonical)
{
    // The canonical form has one blank between siblings and none inside the parentheses. Quotes
    // stay just where a name needs them: "b" loses them, while a name with a blank or a tab, or an
    // empty one, keeps them. A tab within quotes is part of the name and is not turned into a
    // blank.
    const std::pair<const char*, const char*> forms[] = {
        {"  a ( b  c(d)\t\"e f\" )  ", "a(b c(d) \"e f\")"},
        {"a(\"b\")", "a(b)"},
        {"a( \"e\tf\" )", "a(\"e\tf\")"},
        {"\"\"", "\"\""},
    };
    for (const auto& [text, canonical] : forms)
        EXPECT_EQ(TreeView::Canonical(text), canonical) << text;
}

TEST_F(TreeViewTest, FoldsWhatDidNotChange)
{
    hostsim::ProductModel model;
    hostsim::Component* wheel = model.AddComponent("wheel");
    hostsim::Component* bike = model.AddComponent("bike");
    hostsim::Component* spoke = model.AddComponent("spoke");
    ASSERT_TRUE(SUCCEEDED(model.AddInstances(wheel, "spoke", spoke, 30)));
    ASSERT_TRUE(SUCCEEDED(model.AddInstance(bike, "front", wheel)));
    // A snapshot does not follow the model: the bell added next must be missing here, or the
    // comparison below would find no change.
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
    // Names go in whole before the length is tested. "bike(front(spoke-1" is 18 characters, within
    // 20, so " spoke-2" follows; that makes 26, and the text ends there with dots.
    EXPECT_EQ(TreeView::Compact(after, 0, 20), "bike(front(spoke-1 spoke-2...");

    // Folded only beyond the limit: 30 nodes below, folded from 29.
    for (long long foldBelow : {30, 29}) {
        std::ostringstream folded;
        TreeView::PrintChanges(folded, before, after, foldBelow);
        EXPECT_EQ(folded.str(), foldBelow == 30 ? "  bike\n"
                                                  "    front (wheel)\n"
                                                  "      spoke-1 .. spoke-30  (30 x spoke)\n"
                                                  "+   bell\n"
                                                : "  bike\n"
                                                  "    front (wheel)  (30 nodes below)\n"
                                                  "+   bell\n");
    }
}

TEST_F(TreeViewTest, RemovedNodesStandWhereTheyWere)
{
    hostsim::ProductModel model;
    hostsim::Component* cart = model.AddComponent("cart");
    hostsim::Component* wheel = model.AddComponent("wheel");
    hostsim::Component* box = model.AddComponent("box");
    model.AddInstance(cart, "left", wheel);
    model.AddInstance(cart, "right", wheel);
    model.AddInstance(cart, "box", box);
    // Set before the first snapshot and cleared before the second, so the flag differs between
    // them. The change shows in the label alone: box gets neither a plus nor a minus.
    box->SetReadOnly(true);
    hostsim::ProductTree before = hostsim::ProductTree::Of(cart);
    std::ostringstream shown;
    TreeView::Print(shown, before);
    EXPECT_EQ(shown.str(), "  cart\n"
                           "    left (wheel)\n"
                           "    right (wheel)\n"
                           "    box [read-only]\n");

    // An instance is cut by its parent and its id, so the id has to be looked up while "right"
    // still exists.
    ASSERT_EQ(model.Cut({{cart, cart->FindInstance("right")->id}}), S_OK);
    // This has to come before the paste, which a read-only component refuses.
    box->SetReadOnly(false);
    ASSERT_EQ(model.Paste(box, {wheel}), S_OK);
    std::ostringstream changes;
    TreeView::PrintChanges(changes, before, hostsim::ProductTree::Of(cart));
    // The mark takes the first column and the indentation follows it. The removed node keeps its
    // place between left and box, although the second snapshot no longer holds it.
    EXPECT_EQ(changes.str(), "  cart\n"
                             "    left (wheel)\n"
                             "-   right (wheel)\n"
                             "    box\n"
                             "+     wheel\n");
}

// shop(bin(bell lamp(bulb)) catalogue(pump))
TEST_F(TreeViewTest, FindsNodesAndWritesTheirSubtreesUpToTheLimit)
{
    Build("lamp", {"bulb"});
    Build("bin", {"bell", "lamp"});
    Build("catalogue", {"pump"});
    hostsim::ProductTree tree = hostsim::ProductTree::Of(Build("shop", {"bin", "catalogue"}));

    EXPECT_EQ(TreeView::Find(tree, "shop"), 0);
    // Nodes are numbered parent first, each subtree in full before the next sibling: shop 0, bin
    // 1, bell 2, lamp 3, bulb 4. This is also why bin + 1 below is bell.
    EXPECT_EQ(TreeView::Find(tree, "shop/bin/lamp/bulb"), 4);
    // Every name in a path must match whole; the beginning of "bin" finds nothing, which is
    // reported as -1.
    EXPECT_EQ(TreeView::Find(tree, "shop/bi"), -1);
    const int bin = TreeView::Find(tree, "shop/bin");
    EXPECT_EQ(TreeView::Children(tree, bin), (std::vector<std::string>{"bell", "lamp"}));
    EXPECT_EQ(TreeView::Children(tree, bin + 1), std::vector<std::string>{}) << "a leaf";

    EXPECT_EQ(TreeView::Compact(tree, 0, 200), "shop(bin(bell lamp(bulb)) catalogue(pump))");
    EXPECT_EQ(TreeView::Compact(tree, bin, 200), "bin(bell lamp(bulb))");
    // Cut once the text is longer than the limit, not when it reaches it.
    EXPECT_EQ(TreeView::Compact(tree, 0, 8), "shop(bin(bell...");
}

TEST_F(TreeViewTest, LabelsNameTheComponentOnlyWhereTheNameDoesNot)
{
    struct Case {
        const char* name;
        const char* component;
        bool readOnly;
        const char* label;
    };
    // The component is left out when the name equals it or is the component's name with a hyphen
    // and a number, as AddInstances makes them. "wheelbase" merely begins with "wheel", so its
    // component is named. The read-only mark is added independently of that.
    const Case cases[] = {
        {"front", "wheel", false, "front (wheel)"},
        {"wheel", "wheel", false, "wheel"},
        {"wheel-3", "wheel", false, "wheel-3"},
        {"wheelbase", "wheel", false, "wheelbase (wheel)"},
        {"box", "box", true, "box [read-only]"},
        {"lid", "box", true, "lid (box) [read-only]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeView::Label(c.name, c.component, c.readOnly), c.label) << c.name;
}

// Four or more instances of one component, or six or more items of any kind
// (leaves, folded subtrees, runs already made), print as one line.
TEST_F(TreeViewTest, RunsOfChildrenFoldIntoOneLine)
{
    Build("wheel", {"spoke*30"});
    Build("axle", {"hub", "pin"});
    struct Case {
        std::vector<std::string> children;
        std::string lines;
    };
    // The limits are met from both sides. "a*4" folds first and then counts as one item: with b
    // and c that makes 3 items and no further run, with b to f it makes 6 and becomes one line,
    // which counts the 9 instances. Each wheel has 30 nodes below, over the limit of 20, so it is
    // folded and can join a run; four of them are 4 x 31 = 124 nodes. The axle, with 2 below,
    // stays open and is no item, leaving five leaves, too few for a run.
    const Case cases[] = {
        {{"a*4"}, "    a-1 .. a-4  (4 x a)\n"},
        {{"a*3"}, "    a-1\n    a-2\n    a-3\n"},
        {{"a", "b", "c", "d", "e", "f"}, "    a .. f  (6 instances)\n"},
        {{"a", "b", "c", "d", "e"}, "    a\n    b\n    c\n    d\n    e\n"},
        {{"a*4", "b", "c"}, "    a-1 .. a-4  (4 x a)\n    b\n    c\n"},
        {{"a*4", "b", "c", "d", "e", "f"}, "    a-1 .. f  (9 instances)\n"},
        {{"b", "c", "d", "e", "f", "a*4"}, "    b .. a-4  (9 instances)\n"},
        {{"wheel*4"}, "    wheel-1 .. wheel-4  (4 x wheel, 124 nodes)\n"},
        {{"a", "b", "c", "d", "e", "axle"},
         "    a\n    b\n    c\n    d\n    e\n    axle\n      hub\n      pin\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each row gets a root of its own, because Build would otherwise add to the children of
        // the row before. The child components are shared between rows.
        const std::string root = "case" + std::to_string(++n);
        EXPECT_EQ(Printed(hostsim::ProductTree::Of(Build(root, c.children)), 20),
                  "  " + root + "\n" + c.lines)
            << root;
    }
}

TEST_F(TreeViewTest, AChangeKeepsEveryLevelAboveItOpen)
{
    Build("drawer", {"bell"});
    Build("bin", {"drawer", "spoke*30"});
    hostsim::Component* shop = Build("shop", {"bin"});
    hostsim::ProductTree before = hostsim::ProductTree::Of(shop);
    // The growth is made on the shared drawer component, two levels below the root; shop and bin
    // are not touched themselves, and must still be printed open to lead to it.
    Build("drawer", {"lamp"});
    EXPECT_EQ(Changes(before, hostsim::ProductTree::Of(shop)),
              "  shop\n"
              "    bin\n"
              "      drawer\n"
              "        bell\n"
              "+       lamp\n"
              "      spoke-1 .. spoke-30  (30 x spoke)\n");
}

// Added and kept instances of one component are never one run.
TEST_F(TreeViewTest, RunsKeepTheirMark)
{
    hostsim::Component* rack = Build("rack", {"a*2"});
    hostsim::ProductTree before = hostsim::ProductTree::Of(rack);
    // With these there are four instances of one component in a row, enough for a run if the marks
    // were ignored. Part returns the component the first two already use, so the mark is the one
    // thing that keeps them apart.
    ASSERT_TRUE(SUCCEEDED(model_->AddInstance(rack, "a-3", Part("a"))));
    ASSERT_TRUE(SUCCEEDED(model_->AddInstance(rack, "a-4", Part("a"))));
    EXPECT_EQ(Changes(before, hostsim::ProductTree::Of(rack)), "  rack\n"
                                                               "    a-1\n"
                                                               "    a-2\n"
                                                               "+   a-3\n"
                                                               "+   a-4\n");
}

} // namespace
