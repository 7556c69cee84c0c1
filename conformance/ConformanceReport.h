/// @file
/// The report a person reads after a conformance run: for each module a table
/// of the promises in each scenario, with pass or FAIL in a column for each
/// frame that played the drags, and for each broken promise the first call
/// that broke it; also written as JUnit XML for CI systems.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace conformance {

/// One promise kept or broken in one scenario of one frame.
struct Result {
    std::string module;   ///< the module's name
    std::string promise;  ///< the promise's name
    std::string scenario; ///< the scenario's name, "module" for a promise kept once
    std::string frame;    ///< the frame that played the drags ("driver": the frame driver)
    bool kept = true;     ///< whether the module kept the promise there
    std::string brokenBy; ///< the first call that broke it, or what was found
    bool run = true;      ///< false for a case a filter left out: neither kept nor broken
};

/// Gathers the results of one run, in the order they came. Used on the
/// tests' thread only.
class ConformanceReport {
public:
    /// The run's one report.
    static ConformanceReport& Instance();

    /// Adds a result, as each case of the suite ends.
    void Record(const Result& result);
    /// Every result so far.
    const std::vector<Result>& Results() const;

    /// The tables, a module's frames side by side, and the broken promises,
    /// for a person.
    void Print(std::ostream& out) const;
    /// One test suite per module and frame, one test case per promise and scenario.
    void WriteJUnit(std::ostream& out) const;
    /// Every result as one JSON array of objects, for scripts.
    void WriteJson(std::ostream& out) const;

private:
    std::vector<Result> _results;
};

} // namespace conformance
