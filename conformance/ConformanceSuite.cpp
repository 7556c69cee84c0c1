#include "ConformanceSuite.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "ConformanceReport.h"
#include "internal/Checks.h"
#include "internal/Play.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

const char* const ModuleScenario = "module";

/// A module described in this run, the line of its suite, and its cases.
struct Registered {
    ConformanceModule module;
    const char* file;
    int line;
    std::vector<Case> cases;
};

/// Every module described in this run; a deque, so that the cases' indexes
/// and references stay valid as modules are added.
std::deque<Registered>& Modules()
{
    static std::deque<Registered> modules;
    return modules;
}

/// The clean play of each module's scenarios, played once for every promise.
const Play& CleanPlay(std::size_t module, const Scenario& scenario)
{
    static std::map<std::pair<std::size_t, std::string>, Play> plays;
    auto key = std::make_pair(module, std::string(scenario.name));
    auto found = plays.find(key);
    if (found == plays.end())
        found =
            plays.emplace(key, PlayScenario(Modules()[module].module, scenario, 0, false)).first;
    return found->second;
}

/// Records each case a filter left out as not run, so that the report tells
/// it from a case where the promise says nothing.
void RecordNotRun(ConformanceReport& report)
{
    std::set<std::tuple<std::string, std::string, std::string>> ran;
    for (const Result& result : report.Results())
        ran.insert({result.module, result.promise, result.scenario});
    for (const Registered& registered : Modules())
        for (const Case& c : registered.cases) {
            const char* promise = InfoOf(c.promise).name;
            if (!ran.count({registered.module.name, promise, c.scenario}))
                report.Record({registered.module.name, promise, c.scenario,
                               DriverFrame::Instance().Name(), true, "", false});
        }
}

/// Prints the report at the end of the run and writes it where
/// ZOR_CONFORMANCE_REPORT says, else to the file given at the first suite.
class ReportEnvironment : public ::testing::Environment {
public:
    explicit ReportEnvironment(std::string fallback) : _fallback(std::move(fallback)) {}

    void TearDown() override
    {
        ConformanceReport& report = ConformanceReport::Instance();
        RecordNotRun(report);
        report.Print(std::cout);
        const char* path = std::getenv("ZOR_CONFORMANCE_REPORT");
        const std::string file = path && *path ? path : _fallback;
        std::ofstream out(file);
        report.WriteJUnit(out);
        out.close(); // what the buffer held is written only now
        if (!out) {
            // A failure here fails the run, so that CI never reads an old report.
            ADD_FAILURE() << "could not write the JUnit XML to " << file << ": "
                          << std::strerror(errno) << "; the report there is missing or incomplete";
            return;
        }
        std::cout << "JUnit XML: " << file << std::endl;
    }

private:
    std::string _fallback;
};

} // namespace

std::vector<Case> Cases(const ConformanceModule& module, const char* file, int line,
                        const char* report)
{
    if (Modules().empty())
        ::testing::AddGlobalTestEnvironment(new ReportEnvironment(report));
    const std::size_t index = Modules().size();
    std::vector<Case> cases;
    for (const PromiseInfo& info : Promises()) {
        if (!info.perScenario) {
            cases.push_back({index, info.promise, ModuleScenario});
            continue;
        }
        for (const Scenario& scenario : Scenarios())
            if (Applies(info.promise, scenario, ExpectationOf(module, scenario)))
                cases.push_back({index, info.promise, scenario.name});
    }
    Modules().push_back({module, file, line, cases});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(InfoOf(info.param.promise).name) + "_" + info.param.scenario;
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << InfoOf(c.promise).name << " in " << c.scenario;
}

// cppcheck knows no GoogleTest macro that defines a test.
// cppcheck-suppress syntaxError
TEST_P(ConformanceTest, Keeps)
{
    const Case& c = GetParam();
    const Registered& registered = Modules()[c.module];
    const ConformanceModule& module = registered.module;
    const Scenario* scenario = FindScenario(c.scenario);
    const Verdict verdict =
        scenario ? CheckScenario(c.promise, module, *scenario, CleanPlay(c.module, *scenario))
                 : CheckModule(c.promise, module);
    const PromiseInfo& info = InfoOf(c.promise);
    ConformanceReport::Instance().Record({module.name, info.name, c.scenario,
                                          DriverFrame::Instance().Name(), verdict.kept,
                                          verdict.brokenBy});
    // Reported at the module's own suite, the line its developer reads.
    if (!verdict.kept)
        ADD_FAILURE_AT(registered.file, registered.line)
            << module.name << " breaks " << info.name << " in " << c.scenario << ": "
            << verdict.brokenBy << "\n  (" << info.reason << ")";
}

} // namespace conformance
