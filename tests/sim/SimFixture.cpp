/*
 * Runs simulator scripts against a session and turns what they print and change into strings a
 * test can compare. Run and Line start a default session on first use, empty both streams, pass
 * the text to the runner and, in JSON mode, check the output against the schema. State reads the
 * session directly, so one must have been started before it.
 */
#include "SimFixture.h"

#include <regex>
#include <sstream>

#include "Component.h"
#include "DragSchemaText.h"
#include "JsonSchema.h"
#include "TreeView.h"

void SimFixture::ReleaseAll()
{
    // The runner was built on *session_, so it goes before the session.
    runner_.reset();
    session_.reset();
}

void SimFixture::Start(navsim::SessionOptions options, navsim::RunnerOptions runnerOptions)
{
    ReleaseAll();
    session_ = std::make_unique<navsim::Session>(options);
    runner_ = std::make_unique<navsim::ScriptRunner>(*session_, out_, err_, runnerOptions);
    // Line counts from 1 again in each new session; Run leaves the count alone.
    line_ = 0;
    json_ = runnerOptions.json;
}

void SimFixture::ExpectSchemaValid(const std::string& out)
{
    std::string fault;
    // Built on the first call only; later calls find fault still empty here.
    static const JsonSchema schema(dragSchemaText, fault);
    ASSERT_EQ(fault, "") << "the schema itself";
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        JsonValue object = JsonValue::Parse(line, fault);
        EXPECT_EQ(fault, "") << line;
        EXPECT_EQ(schema.Check(object), "") << line;
    }
}

bool SimFixture::Run(const std::string& script, const std::string& name)
{
    if (!runner_)
        Start();
    out_.str("");
    err_.str("");
    bool ran = runner_->RunText(script, name);
    if (json_)
        ExpectSchemaValid(out_.str());
    return ran;
}

bool SimFixture::Line(const std::string& line)
{
    if (!runner_)
        Start();
    out_.str("");
    err_.str("");
    bool ran = runner_->RunLine(line, "test", ++line_);
    if (json_)
        ExpectSchemaValid(out_.str());
    return ran;
}

std::string SimFixture::State()
{
    std::string state;
    for (const auto& [name, component] : session_->Model().Components()) {
        state += name + (component->ReadOnly() ? " [read-only]:" : ":");
        // A component reads like "garage: shelf=rack", instance name before the child component's
        // name.
        for (const hostsim::Component::Instance& instance : component->Instances())
            state += " " + instance.name + "=" + instance.Child()->Name();
        state += "\n";
    }
    for (const std::string& editor : session_->EditorNames()) {
        std::ostringstream shown;
        navsim::TreeView::Print(shown, session_->Snapshot(editor));
        state += editor + " shows " + shown.str() + "selected:";
        for (const std::string& path : session_->FindEditor(editor)->Editor().SelectedPaths())
            state += " " + path;
        state += "\n";
    }
    return state;
}

std::string WithoutAddresses(const std::string& text)
{
    // The match is greedy: 1234567 becomes one <address>, while 12345 stays.
    return std::regex_replace(text, std::regex("[0-9]{6,}"), "<address>");
}
