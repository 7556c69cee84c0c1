// The simulator's script reader under fuzzing: each input is a script, played
// line by line against a fresh session as navdnd-sim plays it with
// --keep-going. Whatever the bytes, the reader must not crash or hang; a line
// it rejects must name the script and its own line number, change nothing in
// the model and make the exit code 2; and once the session closes, nothing of
// it may be left alive. The check made ahead of a script may only find a line
// wrong that would fail: some line up to it must fail when played.
#include <cstdint>
#include <sstream>
#include <string>

#include "Component.h"
#include "Invariant.h"
#include "ProductModel.h"
#include "ReferenceCheck.h"
#include "ScriptCheck.h"
#include "ScriptRunner.h"
#include "Session.h"
#include "control/Panel.h"
#include "control/Registry.h"

namespace {

const char* const ScriptName = "fuzz.nds";

// Small enough that no input spends long building, large enough for every
// command to reach its limit.
navsim::SessionOptions FuzzOptions()
{
    navsim::SessionOptions options;
    navsim::Limits& limits = options.limits;
    limits.childCount = 40;
    limits.generatedParts = 400;
    limits.fanOut = 40;
    limits.depth = 12;
    limits.components = 2000;
    limits.shownNodes = 4000;
    limits.editors = 4;
    return options;
}

// Every component with its flag and its instances, in the model's order.
std::string Describe(const hostsim::ProductModel& model)
{
    std::string text;
    for (const auto& [name, component] : model.Components()) {
        text += name + (component->ReadOnly() ? " [read-only]:" : ":");
        for (const hostsim::Component::Instance& instance : component->Instances())
            text += " " + instance.name + "=" + instance.Child()->Name() + "#" +
                    std::to_string(instance.id);
        text += "\n";
    }
    return text;
}

// The first line the check ahead finds wrong, or 0.
int FirstFoundAhead(navsim::Session& session, const std::string& script)
{
    navsim::CommandParser parser(session.Options().limits);
    navsim::ScriptCheck check(session, parser);
    std::istringstream in(script);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (check.Line(line))
            return number;
    }
    return 0;
}

void Play(const std::string& script)
{
    std::ostringstream out, err;
    navsim::Session session(FuzzOptions());
    navsim::RunnerOptions options;
    options.keepGoing = true;
    options.quiet = true;
    navsim::ScriptRunner runner(session, out, err, options);
    int foundAhead = FirstFoundAhead(session, script);
    int firstError = 0;

    std::istringstream in(script);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        int errors = runner.Errors();
        int failed = runner.FailedExpectations();
        std::string before = Describe(session.Model());
        std::string::size_type written = err.str().size();
        bool ran = runner.RunLine(line, ScriptName, number);
        std::string said = err.str().substr(written);
        std::string where = std::string(ScriptName) + ":" + std::to_string(number) + ": ";
        if (runner.Errors() > errors) {
            Check(!ran, "a rejected line reported as run");
            Check(runner.Errors() == errors + 1, "one line rejected more than once");
            Check(said.compare(0, where.size(), where) == 0,
                  "a rejected line's message without the script and its line number");
            Check(Describe(session.Model()) == before, "a rejected line changed the model");
            if (firstError == 0)
                firstError = number;
        } else if (runner.FailedExpectations() > failed) {
            Check(!ran, "a failed expectation reported as run");
            Check(said.find(where) != std::string::npos,
                  "a failed expectation's message without its line number");
        } else {
            Check(ran, "a line that ran reported as failed");
        }
    }
    Check(foundAhead == 0 || (firstError != 0 && firstError <= foundAhead),
          "the check ahead found a line wrong that runs");
    int expected = runner.Errors() > 0 ? 2 : runner.FailedExpectations() > 0 ? 1 : 0;
    Check(runner.ExitCode() == expected,
          "exit code not 2 after an error, 1 after a failed expectation");
    runner.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    hostsim::control::Reset();
    const std::uint64_t mark = hostsim::control::LiveMark();
    Play(std::string(reinterpret_cast<const char*>(bytes), size));
    CheckReferences(mark);
    return 0;
}
