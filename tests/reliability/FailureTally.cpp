/*
 * Folds the violations of a sweep's runs into one entry per kind, kept in the order the kinds
 * first appeared. Add fills the tally run by run, and Report turns it into test failures once the
 * sweep is over.
 */
#include "FailureTally.h"

#include <gtest/gtest.h>

#include <algorithm>

void FailureTally::Add(const std::string& run, const std::vector<Violation>& violations)
{
    // Counted once per run, however many violations it has: a run with three adds 1 here.
    if (!violations.empty())
        ++_failedRuns;
    for (const Violation& violation : violations) {
        auto known = std::find_if(_kinds.begin(), _kinds.end(),
                                  [&](const Kind& kind) { return kind.kind == violation.kind; });
        if (known != _kinds.end())
            ++known->runs;
        else
            _kinds.push_back({violation.kind, 1, run, violation.detail});
    }
}

int FailureTally::FailedRuns() const
{
    return _failedRuns;
}

void FailureTally::Report() const
{
    for (const Kind& kind : _kinds)
        ADD_FAILURE() << kind.kind << ": " << kind.runs << " run(s), the first " << kind.firstRun
                      << (kind.firstDetail.empty() ? "" : ": ") << kind.firstDetail;
}

std::string SweepRun(const std::string& scenario, int failAt, bool andAfter,
                     const std::vector<hostsim::control::Op>& injected)
{
    // For example, scenario "drop refused", failAt 3, andAfter true and an empty list give "drop
    // refused, operation 3 and after (none)".
    return scenario + ", operation " + std::to_string(failAt) + (andAfter ? " and after" : "") +
           " (" + (injected.empty() ? "none" : hostsim::control::OpName(injected.front())) + ")";
}
