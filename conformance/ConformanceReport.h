// The report a person reads after a conformance run: for each module a table
// of promises by scenario with pass or FAIL, and for each broken promise the
// first call that broke it; also written as JUnit XML for CI systems.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace conformance {

/// One promise kept or broken in one scenario of one frame.
struct Result {
    std::string module;
    std::string promise;
    std::string scenario;
    std::string frame;
    bool kept = true;
    std::string brokenBy; ///< the first call that broke it, or what was found
};

/// Gathers the results of one run, in the order they came. Used on the
/// tests' thread only.
class ConformanceReport {
public:
    static ConformanceReport& Instance();

    void Record(const Result& result);
    const std::vector<Result>& Results() const;

    /// The tables and the broken promises, for a person.
    void Print(std::ostream& out) const;
    /// One test suite per module and frame, one test case per promise and scenario.
    void WriteJUnit(std::ostream& out) const;

private:
    std::vector<Result> _results;
};

} // namespace conformance
