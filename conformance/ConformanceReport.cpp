/*
 * Keeps the run's results in one flat list and renders it as text tables and as JUnit XML. Both
 * renderings first group the list by module and frame through Suites, which hands out pointers
 * into it, so no result may be recorded while one is running. The table takes its rows from
 * Promises and its columns from Scenarios, not from the results, so a pair nobody recorded still
 * gets a cell.
 */
#include "ConformanceReport.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>

#include "Promise.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

// Must equal the scenario text recorded for the promises kept once per module, or their results
// would match no column and show as a dash.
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

std::size_t BrokenCount(const Suite& suite)
{
    return static_cast<std::size_t>(std::count_if(suite.results.begin(), suite.results.end(),
                                                  [](const Result* r) { return !r->kept; }));
}

/// pass, FAIL or "-" for each promise and scenario.
void PrintTable(std::ostream& out, const Suite& suite)
{
    const std::vector<std::string> columns = Columns();
    std::size_t nameWidth = 0;
    for (const PromiseInfo& info : Promises())
        nameWidth = std::max(nameWidth, std::string(info.name).size());
    // A later result for the same promise and scenario replaces the earlier one here, while the
    // kept and broken counts include both.
    std::map<std::pair<std::string, std::string>, bool> kept;
    for (const Result* result : suite.results)
        kept[{result->promise, result->scenario}] = result->kept;

    out << "\nConformance of " << suite.module << " (frame: " << suite.frame << ")\n"
        << std::left << std::setw(static_cast<int>(nameWidth)) << "";
    for (const std::string& column : columns)
        out << "  " << column;
    out << '\n';
    for (const PromiseInfo& info : Promises()) {
        out << std::setw(static_cast<int>(nameWidth)) << info.name;
        for (const std::string& column : columns) {
            // Looked up with find, since indexing would add a false entry and turn a missing
            // result into FAIL.
            auto cell = kept.find({info.name, column});
            const char* mark = cell == kept.end() ? "-" : cell->second ? "pass" : "FAIL";
            out << "  " << std::setw(static_cast<int>(column.size())) << mark;
        }
        out << '\n';
    }
    // Unlike setw, std::left stays in force, so the caller's stream would go on padding on the
    // right.
    out << std::right;
}

/// The first call that broke each broken promise, then why each matters.
void PrintBroken(std::ostream& out, const Suite& suite)
{
    // A set, so a promise broken in three scenarios has three lines above but its reason only
    // once.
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

// Makes text fit for a double-quoted XML attribute. It goes over the input once, so the ampersand
// of an inserted entity is not escaped again. A newline becomes a character reference because a
// parser would turn a raw one into a space.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\n': escaped += "&#10;"; break;
        default: escaped += c;
        }
    }
    return escaped;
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
        out << suite.results.size() - BrokenCount(suite) << " of " << suite.results.size()
            << " kept\n";
        PrintBroken(out, suite);
    }
}

void ConformanceReport::WriteJUnit(std::ostream& out) const
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"conformance\">\n";
    for (const Suite& suite : Suites(_results)) {
        // The module "catalog" in the frame "driver" gives the suite catalog.driver; its cases add
        // the promise after another dot.
        const std::string name = suite.module + "." + suite.frame;
        out << "  <testsuite name=\"" << Escaped(name) << "\" tests=\"" << suite.results.size()
            << "\" failures=\"" << BrokenCount(suite) << "\">\n";
        for (const Result* result : suite.results) {
            out << "    <testcase classname=\"" << Escaped(name) << '.' << Escaped(result->promise)
                << "\" name=\"" << Escaped(result->scenario) << "\"";
            if (result->kept)
                out << "/>\n";
            else
                out << "><failure message=\"" << Escaped(result->brokenBy) << "\"/></testcase>\n";
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
}

} // namespace conformance
