// The JSON form of a session read against its text form: the same drags with
// the same outcomes, trace lines, journal and changed paths.
#include <regex>
#include <sstream>
#include <vector>

#include "DemonstrationScript.h"
#include "DragJson.h"
#include "DragSchemaText.h"
#include "JsonQuoting.h"
#include "JsonSchema.h"
#include "SimFixture.h"

namespace {

/// The drags of a journal-form output, each as its lines from the heading on.
std::vector<std::vector<std::string>> DragsOf(const std::string& text)
{
    std::vector<std::vector<std::string>> drags;
    std::istringstream lines(text);
    // True from a "drag " heading up to its outcome line. What is printed between an outcome and
    // the next heading, such as trees, belongs to no drag and is dropped.
    bool inDrag = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 5, "drag ") == 0) {
            drags.emplace_back();
            inDrag = true;
        } else if (line.compare(0, 9, "outcome: ") == 0) {
            // The outcome closes the drag and is stored here, since clearing inDrag keeps the push
            // below from seeing it. So each finished drag has its heading first and its outcome
            // last, which ExpectedOf and the outcome check rely on.
            drags.back().push_back(line);
            inDrag = false;
        }
        if (inDrag)
            drags.back().push_back(line);
    }
    return drags;
}

/// The text form's lines as the JSON form's journal and trace have them.
struct Expected {
    // The drag's lines in order, without their indentation; trace lines are among them, marked
    // "trace: ".
    std::vector<std::string> journal;
    std::vector<std::string> trace;
};

// Takes one drag as DragsOf cuts it, and needs some character other than a space in each line
// between heading and outcome: substr throws on the npos an empty line would give.
Expected ExpectedOf(const std::vector<std::string>& drag)
{
    Expected expected;
    // Skips the heading at 0 and the outcome at the end. Writing i + 1 < size, not i < size - 1,
    // keeps an empty drag from wrapping round to a huge bound.
    for (std::size_t i = 1; i + 1 < drag.size(); ++i) {
        std::string line = drag[i].substr(drag[i].find_first_not_of(' '));
        if (line[0] == '(')
            continue; // a note for the reader
        // A bar marks a trace line, which goes into both lists: "    | Foo" gives "Foo" in the
        // trace and "trace: Foo" in the journal. Only the bar and one space are cut, so
        // indentation after them is kept.
        if (line.compare(0, 2, "| ") == 0) {
            expected.trace.push_back(drag[i].substr(drag[i].find("| ") + 2));
            line = "trace: " + expected.trace.back();
        }
        expected.journal.push_back(line);
    }
    return expected;
}

std::string Array(const std::vector<std::string>& items)
{
    std::string json = "[";
    // The comma depends on the length: while json is still "[" alone, no item has been written. No
    // items at all give "[]".
    for (const std::string& item : items)
        json += (json.size() > 1 ? "," : "") + text::JsonQuoted(item);
    return json + "]";
}

/// `text` with its decimal and hexadecimal addresses as "<address>".
std::string Anonymous(const std::string& text)
{
    // Hexadecimal addresses are replaced first, whatever their length, then WithoutAddresses goes
    // over the result.
    return WithoutAddresses(std::regex_replace(text, std::regex("0x[0-9a-fA-F]+"), "<address>"));
}

// The value must already be JSON text, with its own quotes if it is a string: Field("started",
// "true") gives "started":true. No space follows the colon, so the searches below match compact
// output only.
std::string Field(const std::string& name, const std::string& json)
{
    return "\"" + name + "\":" + json;
}

class JsonFormTest : public SimFixture {
protected:
    // Both forms play the same script with the journal on, so only the form differs. The check is
    // an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string Play(bool json)
    {
        navsim::SessionOptions journal;
        journal.journal = true;
        navsim::RunnerOptions form;
        form.json = json;
        Start(journal, form);
        EXPECT_TRUE(Run(navsim::DemonstrationScript())) << err_.str();
        return out_.str();
    }
};

TEST_F(JsonFormTest, EachDragIsOneObjectThatSaysWhatTheTextSays)
{
    std::vector<std::vector<std::string>> drags = DragsOf(Play(false));
    std::istringstream objects(Play(true));
    std::vector<std::string> lines;
    for (std::string line; std::getline(objects, line);)
        lines.push_back(line);
    // Fatal, because the loop below indexes lines by the drag's number.
    ASSERT_EQ(lines.size(), drags.size()) << "one line a drag, and nothing else";
    // Keeps the loop from passing on no drags, and makes lines[0], lines[1] and lines[3] below
    // valid.
    ASSERT_EQ(drags.size(), 6u);
    for (std::size_t i = 0; i < drags.size(); ++i) {
        // Addresses are the same objects' in both sessions only by chance.
        const std::string object = Anonymous(lines[i]);
        std::vector<std::string> text;
        for (const std::string& line : drags[i])
            text.push_back(Anonymous(line));
        Expected expected = ExpectedOf(text);
        // The search includes both brackets, so a missing, extra or reordered trace line fails,
        // not just a changed one.
        EXPECT_NE(object.find(Field("trace", Array(expected.trace))), std::string::npos)
            << "drag " << i + 1 << ": " << object;
        EXPECT_NE(object.find(Field("journal", Array(expected.journal))), std::string::npos)
            << "drag " << i + 1 << ": " << object;
        const std::string& outcome = text.back();
        // The word starts after the 9 characters of "outcome: " and ends at a space or colon: in
        // "outcome: moved (effect move)" the space is at 14, so 5 characters, "moved", are taken.
        // With neither present, substr takes the rest of the line.
        std::string word = outcome.substr(9, outcome.find_first_of(" :", 9) - 9);
        EXPECT_NE(object.find(Field("outcome", text::JsonQuoted(word))), std::string::npos)
            << "drag " << i + 1 << ": " << object;
        EXPECT_EQ(object.front(), '{');
        EXPECT_EQ(object.back(), '}');
    }
    // Joined with commas, the fields must stand next to each other in this order, not merely be
    // present.
    EXPECT_NE(lines[0].find(Field("keys", "\"Control\"") + "," + Field("started", "true") + "," +
                            Field("allowed", "\"copy+move\"") + "," +
                            Field("target", "\"bicycle/frame\"")),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(
                  Field("effect", "\"move\"") + "," + Field("outcome", "\"moved\"") + "," +
                  Field("reason", "\"\"") + "," +
                  Field("pasted", "[{\"editor\":\"left\",\"path\":\"bicycle/frame/lamp\"}]") + "," +
                  Field("cut", "[{\"editor\":\"right\",\"path\":\"garage/shelf/lamp\"}]")),
              std::string::npos)
        << lines[1];
    EXPECT_NE(
        lines[3].find(Field("feedback", "[{\"call\":\"DragEnter\",\"node\":\"garage/catalogue\","
                                        "\"effect\":\"none\",\"reason\":\"\"},{\"call\":"
                                        "\"DragOver\",\"node\":\"garage/catalogue\",\"effect\":"
                                        "\"move\",\"reason\":\"\"},{\"call\":"
                                        "\"DragOverRep\",\"node\":\"garage/catalogue\",\"effect\":"
                                        "\"none\",\"reason\":\"read-only\"}]")),
        std::string::npos)
        << lines[3];
}

// Lines that print for a person print nothing in the JSON form.
TEST_F(JsonFormTest, OnlyDragsArePrinted)
{
    navsim::RunnerOptions form;
    form.json = true;
    Start(navsim::SessionOptions(), form);
    // No line here starts a drag, so the output must be wholly empty.
    EXPECT_TRUE(Run("demonstration\nhelp\nhelp drag\nshow\nshow left\necho hello\n")) << err_.str();
    EXPECT_EQ(out_.str(), "");
}

// Quiet leaves the module's lines out of the journal too, as the text form does.
TEST_F(JsonFormTest, AQuietJournalHasNoTraceLines)
{
    navsim::SessionOptions quiet;
    quiet.trace = false;
    quiet.journal = true;
    navsim::RunnerOptions form;
    form.json = true;
    form.quiet = true;
    Start(quiet, form);
    EXPECT_TRUE(Run(navsim::DemonstrationScript())) << err_.str();
    // The opening quote after the bracket asks for a journal with at least one line; otherwise
    // empty journals would satisfy the search for "trace: " below.
    EXPECT_NE(out_.str().find(Field("journal", "[\"")), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("trace: "), std::string::npos) << out_.str();
}

// Every shipped script, the demonstration and the guide's example, in each
// session's options: each object matches the schema (Run checks it).
TEST_F(JsonFormTest, EveryScriptsObjectsMatchTheSchema)
{
    const std::string source = ZOR_SOURCE_DIR;
    const std::vector<std::string> scripts = {
        source + "/sim/scripts/workshop.nds", source + "/sim/scripts/big-selection.nds",
        source + "/sim/scripts/plain-source.nds",
        source + "/tests/fuzz/script-corpus/readme-shared-wheel.nds"};
    // With the journal, without it, and quiet (the host records nothing).
    for (int options = 0; options < 3; ++options) {
        navsim::SessionOptions session;
        // Pass 0 has trace without journal, pass 1 both, and pass 2 neither, with the runner
        // quiet.
        session.journal = options == 1;
        session.trace = options != 2;
        navsim::RunnerOptions form;
        form.json = true;
        form.quiet = !session.trace;
        Start(session, form);
        EXPECT_TRUE(Run(navsim::DemonstrationScript())) << err_.str();
        EXPECT_NE(out_.str(), "");
        for (const std::string& script : scripts) {
            // Its expectations hold only for the module's own drag source.
            session.plainSource = script.find("plain-source") != std::string::npos;
            // A new session for each script, so that plainSource takes effect and no script starts
            // from the trees another has changed.
            Start(session, form);
            out_.str("");
            ASSERT_TRUE(runner_->RunFile(script)) << err_.str();
            // RunFile is called on the runner directly, past the fixture's Run and its schema
            // check, so the check is made here.
            ExpectSchemaValid(out_.str());
            EXPECT_NE(out_.str(), "") << script;
        }
    }
}

// The checker finds what the schema forbids.
TEST(JsonSchemaTest, FindsWhatDoesNotMatch)
{
    std::string fault;
    const JsonSchema schema(dragSchemaText, fault);
    ASSERT_EQ(fault, "");
    const std::string good =
        R"({"from":"a","dragged":["x"],"to":"b","onto":"y","ending":"drop","keys":"none",)"
        R"("started":true,"allowed":"copy","target":"y","feedback":[{"call":"DragOver",)"
        R"("node":"","effect":"none","reason":""}],"effect":"copy","outcome":"copied",)"
        R"("reason":"","pasted":[{"editor":"b","path":"y/x"}],"cut":[],"trace":[],"journal":[]})";
    // The unchanged object must pass, so that each finding below can come only from the one part
    // replaced.
    EXPECT_EQ(schema.Check(JsonValue::Parse(good, fault)), "");
    const struct {
        std::string from;
        std::string to;
        const char* finding;
    } faults[] = {
        {R"("keys":"none")", R"("keys":"Control+Left")", "/keys: not one of"},
        {R"("started":true)", R"("started":"yes")", "/started: a string where a boolean"},
        {R"({"editor":"b","path":"y/x"})", R"("b y/x")", "/pasted/0: a string where a object"},
        {R"("node":"",)", "", "/feedback/0: no member node"},
        {R"("journal":[])", R"("journal":[],"extra":1)", "/: a member the schema does not"},
        {R"("dragged":["x"])", R"("dragged":[1])", "/dragged/0: a integer where a string"},
    };
    for (const auto& one : faults) {
        std::string bad = good;
        // Each from must occur in good exactly as written: replace throws if find returns npos.
        bad.replace(bad.find(one.from), one.from.size(), one.to);
        JsonValue value = JsonValue::Parse(bad, fault);
        // The altered text must still parse, so that the finding is the schema's and not the
        // parser's.
        ASSERT_EQ(fault, "") << bad;
        // rfind from position 0 is a prefix test: the path and the start of the message must
        // match, while the rest of the wording is left open.
        EXPECT_EQ(schema.Check(value).rfind(one.finding, 0), 0u)
            << one.finding << " in " << schema.Check(value);
    }
    // A keyword the checker does not know would go unchecked: it is refused.
    const JsonSchema unknown(R"({"type":"object","oneOf":[]})", fault);
    EXPECT_NE(fault.find("oneOf"), std::string::npos) << fault;
}

} // namespace
