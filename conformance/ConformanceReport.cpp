#include "ConformanceReport.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "JsonQuoting.h"
#include "Promise.h"
#include "XmlEscaping.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

const char* const ModuleScenario = "module";

/// The scenarios in the table's order, the promises kept once last.
std::vector<std::string> ScenarioNames()
{
    std::vector<std::string> names;
    for (const Scenario& scenario : Scenarios())
        names.emplace_back(scenario.name);
    names.emplace_back(ModuleScenario);
    return names;
}

/// One module's results in one frame.
struct Suite {
    std::string module;
    std::string frame;
    std::vector<const Result*> results;
};

/// The results by module and frame, in the order they came.
std::vector<Suite> Suites(const std::vector<Result>& results)
{
    std::vector<Suite> suites;
    for (const Result& result : results) {
        // The linear search keeps the groups in order of first appearance and joins results of one
        // module and frame even when others came between them.
        auto suite = std::find_if(suites.begin(), suites.end(), [&result](const Suite& s) {
            return s.module == result.module && s.frame == result.frame;
        });
        if (suite == suites.end())
            suite = suites.insert(suites.end(), Suite{result.module, result.frame, {}});
        suite->results.push_back(&result);
    }
    return suites;
}

/// The suites of one module, its frames side by side.
struct ModuleSuites {
    std::string module;
    std::vector<const Suite*> frames;
};

std::vector<ModuleSuites> ByModule(const std::vector<Suite>& suites)
{
    std::vector<ModuleSuites> modules;
    for (const Suite& suite : suites) {
        auto module = std::find_if(modules.begin(), modules.end(), [&suite](const ModuleSuites& m) {
            return m.module == suite.module;
        });
        if (module == modules.end())
            module = modules.insert(modules.end(), ModuleSuites{suite.module, {}});
        module->frames.push_back(&suite);
    }
    return modules;
}

std::size_t BrokenCount(const Suite& suite)
{
    return static_cast<std::size_t>(std::count_if(suite.results.begin(), suite.results.end(),
                                                  [](const Result* r) { return !r->kept; }));
}

std::size_t RunCount(const Suite& suite)
{
    return static_cast<std::size_t>(std::count_if(suite.results.begin(), suite.results.end(),
                                                  [](const Result* r) { return r->run; }));
}

const char* const NotRun = "not run";

const char* Mark(const Result& result)
{
    if (!result.run)
        return NotRun;
    return result.kept ? "pass" : "FAIL";
}

/// The mark of each (scenario, promise) in one frame.
using Marks = std::map<std::pair<std::string, std::string>, const char*>;

Marks MarksOf(const Suite& suite)
{
    Marks marks;
    for (const Result* result : suite.results)
        marks[{result->scenario, result->promise}] = Mark(*result);
    return marks;
}

/// A row for each scenario and promise that some frame played, a column of
/// pass, FAIL, "not run" or "-" for each frame.
void PrintTable(std::ostream& out, const ModuleSuites& module)
{
    std::vector<Marks> marks;
    std::size_t scenarioWidth = sizeof("scenario") - 1;
    std::size_t promiseWidth = sizeof("promise") - 1;
    for (const std::string& name : ScenarioNames())
        scenarioWidth = std::max(scenarioWidth, name.size());
    for (const PromiseInfo& info : Promises())
        promiseWidth = std::max(promiseWidth, std::string(info.name).size());
    std::vector<std::size_t> widths;
    for (const Suite* suite : module.frames) {
        marks.push_back(MarksOf(*suite));
        const std::size_t markWidth =
            RunCount(*suite) < suite->results.size() ? sizeof("not run") - 1 : sizeof("pass") - 1;
        widths.push_back(std::max(suite->frame.size(), markWidth));
    }
    std::ostringstream line;
    line << std::left;
    auto cell = [&line](const std::string& text, std::size_t width) {
        line << std::setw(static_cast<int>(width)) << text;
    };
    // Each line without the last column's padding.
    auto end = [&out, &line] {
        std::string text = line.str();
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
        line.str("");
    };
    out << "\nConformance of " << module.module << '\n';
    cell("scenario", scenarioWidth);
    line << "  ";
    cell("promise", promiseWidth);
    for (std::size_t f = 0; f < module.frames.size(); ++f) {
        line << "  ";
        cell(module.frames[f]->frame, widths[f]);
    }
    end();
    for (const std::string& scenario : ScenarioNames())
        for (const PromiseInfo& info : Promises()) {
            const std::pair<std::string, std::string> key{scenario, info.name};
            if (std::none_of(marks.begin(), marks.end(),
                             [&key](const Marks& m) { return m.count(key) > 0; }))
                continue;
            cell(scenario, scenarioWidth);
            line << "  ";
            cell(info.name, promiseWidth);
            for (std::size_t f = 0; f < marks.size(); ++f) {
                auto found = marks[f].find(key);
                line << "  ";
                cell(found == marks[f].end() ? "-" : found->second, widths[f]);
            }
            end();
        }
}

/// "<kept> of <run> kept[, <n> not run]".
std::string Counts(std::size_t run, std::size_t broken, std::size_t all)
{
    std::string counts = std::to_string(run - broken) + " of " + std::to_string(run) + " kept";
    if (run < all)
        counts += ", " + std::to_string(all - run) + " " + NotRun;
    return counts;
}

/// The counts of the module, then of each frame when there are several.
void PrintCounts(std::ostream& out, const ModuleSuites& module)
{
    std::size_t run = 0;
    std::size_t broken = 0;
    std::size_t all = 0;
    for (const Suite* suite : module.frames) {
        run += RunCount(*suite);
        broken += BrokenCount(*suite);
        all += suite->results.size();
    }
    out << Counts(run, broken, all) << '\n';
    if (module.frames.size() > 1)
        for (const Suite* suite : module.frames)
            out << "  " << suite->frame << ": "
                << Counts(RunCount(*suite), BrokenCount(*suite), suite->results.size()) << '\n';
}

/// The first call that broke each broken promise, then why each matters.
void PrintBroken(std::ostream& out, const ModuleSuites& module)
{
    std::set<std::string> broken;
    for (const Suite* suite : module.frames)
        for (const Result* result : suite->results)
            if (!result->kept) {
                out << "  " << result->promise << " in " << result->scenario << " ("
                    << result->frame << "): " << result->brokenBy << '\n';
                broken.insert(result->promise);
            }
    for (const PromiseInfo& info : Promises())
        if (broken.count(info.name))
            out << "  why " << info.name << " matters: " << info.reason << '\n';
}

/// `"name": "value"`, one member of a JSON object.
std::string Member(const char* name, const std::string& value)
{
    return text::JsonQuoted(name) + ": " + text::JsonQuoted(value);
}

} // namespace

ConformanceReport& ConformanceReport::Instance()
{
    static ConformanceReport report;
    return report;
}

void ConformanceReport::Record(const Result& result)
{
    _results.push_back(result);
}

const std::vector<Result>& ConformanceReport::Results() const
{
    return _results;
}

void ConformanceReport::Print(std::ostream& out) const
{
    const std::vector<Suite> suites = Suites(_results);
    for (const ModuleSuites& module : ByModule(suites)) {
        PrintTable(out, module);
        PrintCounts(out, module);
        PrintBroken(out, module);
    }
}

void ConformanceReport::WriteJUnit(std::ostream& out) const
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"conformance\">\n";
    for (const Suite& suite : Suites(_results)) {
        const std::string name = suite.module + "." + suite.frame;
        out << "  <testsuite name=\"" << text::XmlEscaped(name) << "\" tests=\""
            << suite.results.size() << "\" failures=\"" << BrokenCount(suite) << "\">\n";
        for (const Result* result : suite.results) {
            out << "    <testcase classname=\"" << text::XmlEscaped(name) << '.'
                << text::XmlEscaped(result->promise) << "\" name=\""
                << text::XmlEscaped(result->scenario) << "\"";
            if (!result->run)
                out << "><skipped message=\"" << NotRun << "\"/></testcase>\n";
            else if (result->kept)
                out << "/>\n";
            else
                out << "><failure message=\"" << text::XmlEscaped(result->brokenBy)
                    << "\"/></testcase>\n";
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
}

void ConformanceReport::WriteJson(std::ostream& out) const
{
    out << "[";
    const char* separator = "\n";
    for (const Result& result : _results) {
        const char* verdict = !result.run ? NotRun : result.kept ? "pass" : "fail";
        out << separator << "  {" << Member("module", result.module) << ", "
            << Member("frame", result.frame) << ", " << Member("promise", result.promise) << ", "
            << Member("scenario", result.scenario) << ", " << Member("result", verdict);
        if (result.run && !result.kept)
            out << ", " << Member("brokenBy", result.brokenBy);
        out << '}';
        separator = ",\n";
    }
    out << "\n]\n";
}

} // namespace conformance
