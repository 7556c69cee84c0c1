/*
 * Keeps one session and the script runner built on it, starts them when a test first runs a script
 * or line, and writes the session's state as text for comparison.
 */
#include "SimFixture.h"

#include <regex>
#include <sstream>

#include "Component.h"
#include "TreeView.h"

void SimFixture::ReleaseAll()
{
    // The runner holds a reference to the session, so it goes first.
    runner_.reset();
    session_.reset();
}

void SimFixture::Start(navsim::SessionOptions options, navsim::RunnerOptions runnerOptions)
{
    // Assigning session_ alone would build the new session while the old one lives, then destroy
    // the old one under its runner.
    ReleaseAll();
    session_ = std::make_unique<navsim::Session>(options);
    runner_ = std::make_unique<navsim::ScriptRunner>(*session_, out_, err_, runnerOptions);
    line_ = 0;
}

bool SimFixture::Run(const std::string& script, const std::string& name)
{
    if (!runner_)
        Start();
    out_.str("");
    err_.str("");
    return runner_->RunText(script, name);
}

bool SimFixture::Line(const std::string& line)
{
    if (!runner_)
        Start();
    out_.str("");
    err_.str("");
    // Only calls of Line count: after one Line and a three-line Run, the next Line is still
    // test:2.
    return runner_->RunLine(line, "test", ++line_);
}

// Needs a started session, since session_ is used unchecked.
std::string SimFixture::State()
{
    std::string state;
    for (const auto& [name, component] : session_->Model().Components()) {
        state += name + (component->ReadOnly() ? " [read-only]:" : ":");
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
    // 12345 stays, while 12345678 becomes a single marker.
    return std::regex_replace(text, std::regex("[0-9]{6,}"), "<address>");
}
