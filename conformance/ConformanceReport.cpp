#include "ConformanceReport.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>

#include "JsonQuoting.h"
#include "Promise.h"
#include "XmlEscaping.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

const char* const ModuleColumn = "module";

std::vector<std::string> Columns()
{
    std::vector<std::string> columns;
    for (const Scenario& scenario : Scenarios())
        columns.emplace_back(scenario.name);
    columns.emplace_back(ModuleColumn);
    return columns;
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
        auto suite = std::find_if(suites.begin(), suites.end(), [&result](const Suite& s) {
            return s.module == result.module && s.frame == result.frame;
        });
        if (suite == suites.end())
            suite = suites.insert(suites.end(), Suite{result.module, result.frame, {}});
        suite->results.push_back(&result);
    }
    return suites;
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

/// pass, FAIL or "-" for each promise and scenario.
void PrintTable(std::ostream& out, const Suite& suite)
{
    const std::vector<std::string> columns = Columns();
    std::size_t nameWidth = 0;
    for (const PromiseInfo& info : Promises())
        nameWidth = std::max(nameWidth, std::string(info.name).size());
    std::map<std::pair<std::string, std::string>, const char*> marks;
    for (const Result* result : suite.results)
        marks[{result->promise, result->scenario}] = Mark(*result);
    // The columns widen to the longest mark only when a case was left out.
    const std::size_t markWidth =
        RunCount(suite) < suite.results.size() ? sizeof("not run") - 1 : 0;

    out << "\nConformance of " << suite.module << " (frame: " << suite.frame << ")\n"
        << std::left << std::setw(static_cast<int>(nameWidth)) << "";
    for (const std::string& column : columns)
        out << "  " << std::setw(static_cast<int>(std::max(column.size(), markWidth))) << column;
    out << '\n';
    for (const PromiseInfo& info : Promises()) {
        out << std::setw(static_cast<int>(nameWidth)) << info.name;
        for (const std::string& column : columns) {
            auto cell = marks.find({info.name, column});
            const char* mark = cell == marks.end() ? "-" : cell->second;
            out << "  " << std::setw(static_cast<int>(std::max(column.size(), markWidth))) << mark;
        }
        out << '\n';
    }
    out << std::right;
}

/// The first call that broke each broken promise, then why each matters.
void PrintBroken(std::ostream& out, const Suite& suite)
{
    std::set<std::string> broken;
    for (const Result* result : suite.results)
        if (!result->kept) {
            out << "  " << result->promise << " in " << result->scenario << ": " << result->brokenBy
                << '\n';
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
    for (const Suite& suite : Suites(_results)) {
        PrintTable(out, suite);
        out << RunCount(suite) - BrokenCount(suite) << " of " << RunCount(suite) << " kept";
        if (RunCount(suite) < suite.results.size())
            out << ", " << suite.results.size() - RunCount(suite) << " " << NotRun;
        out << '\n';
        PrintBroken(out, suite);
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
