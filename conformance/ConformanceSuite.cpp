#include "ConformanceSuite.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <utility>

#include "ConformanceReport.h"
#include "internal/Checks.h"
#include "internal/Play.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

const char* const Frame = "driver";
const char* const ModuleScenario = "module";

/// Every module described in this run; a deque, so that the cases' indexes
/// and references stay valid as modules are added.
std::deque<ConformanceModule>& Modules()
{
    static std::deque<ConformanceModule> modules;
    return modules;
}

/// The clean play of each module's scenarios, played once for every promise.
const Play& CleanPlay(std::size_t module, const Scenario& scenario)
{
    static std::map<std::pair<std::size_t, std::string>, Play> plays;
    auto key = std::make_pair(module, std::string(scenario.name));
    auto found = plays.find(key);
    if (found == plays.end())
        found = plays.emplace(key, PlayScenario(Modules()[module], scenario, 0, false)).first;
    return found->second;
}

/// The scenarios where a promise says something.
bool Applies(Promise promise, const Scenario& scenario)
{
    switch (promise) {
    case Promise::NoDropNoCutWhenRefused: return EndsWithoutDrop(scenario);
    case Promise::MoveCutOnceCopyNever: return !EndsWithoutDrop(scenario);
    default: return true;
    }
}

/// Prints the report at the end of the run and writes it where
/// ZOR_CONFORMANCE_REPORT says, by default conformance-report.xml.
class ReportEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        const ConformanceReport& report = ConformanceReport::Instance();
        report.Print(std::cout);
        const char* path = std::getenv("ZOR_CONFORMANCE_REPORT");
        const std::string file = path && *path ? path : "conformance-report.xml";
        std::ofstream out(file);
        report.WriteJUnit(out);
        out.close(); // what the buffer held is written only now
        if (out)
            std::cout << "JUnit XML: " << file << std::endl;
        else
            ADD_FAILURE() << "could not write the JUnit XML to " << file
                          << "; the report there is missing or incomplete";
    }
};

} // namespace

std::vector<Case> Cases(const ConformanceModule& module)
{
    if (Modules().empty())
        ::testing::AddGlobalTestEnvironment(new ReportEnvironment);
    Modules().push_back(module);
    const std::size_t index = Modules().size() - 1;
    std::vector<Case> cases;
    for (const PromiseInfo& info : Promises()) {
        if (!info.perScenario) {
            cases.push_back({index, info.promise, ModuleScenario});
            continue;
        }
        for (const Scenario& scenario : Scenarios())
            if (Applies(info.promise, scenario))
                cases.push_back({index, info.promise, scenario.name});
    }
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
    const ConformanceModule& module = Modules()[c.module];
    const Scenario* scenario = FindScenario(c.scenario);
    const Verdict verdict =
        scenario ? CheckScenario(c.promise, module, *scenario, CleanPlay(c.module, *scenario))
                 : CheckModule(c.promise, module);
    const PromiseInfo& info = InfoOf(c.promise);
    ConformanceReport::Instance().Record(
        {module.name, info.name, c.scenario, Frame, verdict.kept, verdict.brokenBy});
    EXPECT_TRUE(verdict.kept) << module.name << " breaks " << info.name << " in " << c.scenario
                              << ": " << verdict.brokenBy << "\n  (" << info.reason << ")";
}

} // namespace conformance
