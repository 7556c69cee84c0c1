/// @file
/// The standard conformance suite: one GoogleTest case per promise and
/// scenario, over a module's description (ConformanceModule.h).
///
///   ZOR_CONFORMANCE_SUITE(Catalog, conformance::Describe<MySource, MyTarget>("catalog",
///   "MyLateType"));
///
/// instantiates it. A broken promise fails at that line of the module's own
/// test. At the end of the run the report (ConformanceReport.h) is printed and
/// written as JUnit XML.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ConformanceModule.h"
#include "Promise.h"

namespace conformance {

/// One case: a promise in one scenario ("module" for the promises kept once).
struct Case {
    std::size_t module = 0;                         ///< the index of the module's registration
    Promise promise = Promise::ReferencesGivenBack; ///< the promise checked
    std::string scenario;                           ///< the scenario played, or "module"
};

/// Keeps `module` for the run and gives the cases of every promise over it.
/// `file` and `line` are where the suite is instantiated, where its failures
/// are reported. `report` is the JUnit file of the run when the environment
/// variable ZOR_CONFORMANCE_REPORT names none; the first suite's counts.
std::vector<Case> Cases(const ConformanceModule& module, const char* file, int line,
                        const char* report);
/// "<promise>_<scenario>", the case's test name.
std::string CaseName(const ::testing::TestParamInfo<Case>& info);
/// Prints the case as GoogleTest shows its parameter: "<promise> in <scenario>".
void PrintTo(const Case& c, std::ostream* out);

/// The fixture of every case; its one test plays the case and records the result.
class ConformanceTest : public ::testing::TestWithParam<Case> {};

} // namespace conformance

/// The report's file when ZOR_CONFORMANCE_REPORT names none. zor_add_module_test
/// defines it as conformance-report.xml in the test's build folder, where CTest
/// runs the test, so that a run by hand writes there too.
#ifndef ZOR_CONFORMANCE_REPORT_FILE
#define ZOR_CONFORMANCE_REPORT_FILE "conformance-report.xml"
#endif

/// Instantiates the standard suite as `Name` over the description `module`.
/// GoogleTest names the fixture by its unqualified name.
#define ZOR_CONFORMANCE_SUITE(Name, module)                                                        \
    using ConformanceTest = ::conformance::ConformanceTest;                                        \
    INSTANTIATE_TEST_SUITE_P(Name, ConformanceTest,                                                \
                             ::testing::ValuesIn(::conformance::Cases(                             \
                                 module, __FILE__, __LINE__, ZOR_CONFORMANCE_REPORT_FILE)),        \
                             ::conformance::CaseName)
