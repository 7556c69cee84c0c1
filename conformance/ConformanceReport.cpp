#include "ConformanceReport.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <utility>

#include "Promise.h"
#include "internal/Scenario.h"

namespace conformance {

namespace {

const char* const ModuleColumn = "module";

std::vector<std::string> Columns()
{
    std::vector<std::string> columns;
    for (const Scenario& scenario : Scenarios())
        columns.push_back(scenario.name);
    columns.push_back(ModuleColumn);
    return columns;
}

/// The modules and frames reported, in the order they came.
std::vector<std::pair<std::string, std::string>> Suites(const std::vector<Result>& results)
{
    std::vector<std::pair<std::string, std::string>> suites;
    for (const Result& result : results) {
        std::pair<std::string, std::string> suite{result.module, result.frame};
        if (std::find(suites.begin(), suites.end(), suite) == suites.end())
            suites.push_back(suite);
    }
    return suites;
}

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
    const std::vector<std::string> columns = Columns();
    std::size_t nameWidth = 0;
    for (const PromiseInfo& info : Promises())
        nameWidth = std::max(nameWidth, std::string(info.name).size());
    for (const auto& [module, frame] : Suites(_results)) {
        std::map<std::pair<std::string, std::string>, const Result*> cells;
        std::vector<const Result*> broken;
        for (const Result& result : _results) {
            if (result.module != module || result.frame != frame)
                continue;
            cells[{result.promise, result.scenario}] = &result;
            if (!result.kept)
                broken.push_back(&result);
        }
        out << "\nConformance of " << module << " (frame: " << frame << ")\n"
            << std::left << std::setw(static_cast<int>(nameWidth)) << "";
        for (const std::string& column : columns)
            out << "  " << column;
        out << '\n';
        for (const PromiseInfo& info : Promises()) {
            out << std::setw(static_cast<int>(nameWidth)) << info.name;
            for (const std::string& column : columns) {
                auto cell = cells.find({info.name, column});
                const char* mark = cell == cells.end() ? "-" : cell->second->kept ? "pass" : "FAIL";
                out << "  " << std::setw(static_cast<int>(column.size())) << mark;
            }
            out << '\n';
        }
        out << std::right << cells.size() - broken.size() << " of " << cells.size() << " kept\n";
        for (const Result* result : broken)
            out << "  " << result->promise << " in " << result->scenario << ": " << result->brokenBy
                << '\n';
        std::vector<std::string> reasons;
        for (const Result* result : broken)
            if (std::find(reasons.begin(), reasons.end(), result->promise) == reasons.end())
                reasons.push_back(result->promise);
        for (const PromiseInfo& info : Promises())
            if (std::find(reasons.begin(), reasons.end(), info.name) != reasons.end())
                out << "  why " << info.name << " matters: " << info.reason << '\n';
    }
}

void ConformanceReport::WriteJUnit(std::ostream& out) const
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"conformance\">\n";
    for (const auto& [module, frame] : Suites(_results)) {
        std::size_t tests = 0, failures = 0;
        for (const Result& result : _results)
            if (result.module == module && result.frame == frame) {
                ++tests;
                failures += result.kept ? 0 : 1;
            }
        out << "  <testsuite name=\"" << Escaped(module + "." + frame) << "\" tests=\"" << tests
            << "\" failures=\"" << failures << "\">\n";
        for (const Result& result : _results) {
            if (result.module != module || result.frame != frame)
                continue;
            out << "    <testcase classname=\""
                << Escaped(module + "." + frame + "." + result.promise) << "\" name=\""
                << Escaped(result.scenario) << "\"";
            if (result.kept)
                out << "/>\n";
            else
                out << "><failure message=\"" << Escaped(result.brokenBy) << "\"/></testcase>\n";
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
}

} // namespace conformance
