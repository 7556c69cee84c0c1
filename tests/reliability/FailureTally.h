// The broken promises of many runs of a sweep, each kind reported once: a
// fault that breaks every run must not print every run.
#pragma once

#include <string>
#include <vector>

#include "control/Faults.h"

/// One broken promise of a run: which one, and what the run showed of it.
struct Violation {
    std::string kind;
    std::string detail;
};

class FailureTally {
public:
    /// Notes what `run` broke; a run that broke nothing changes nothing.
    void Add(const std::string& run, const std::vector<Violation>& violations);
    /// The runs that broke at least one promise.
    int FailedRuns() const;
    /// One test failure per kind: how many runs broke it, and the first of
    /// them with what it showed.
    void Report() const;

private:
    struct Kind {
        std::string kind;
        int runs;
        std::string firstRun;
        std::string firstDetail;
    };
    std::vector<Kind> _kinds;
    int _failedRuns = 0;
};

/// A sweep run's name: the scenario, the operation made to fail (alone or with
/// every later one), and the first operation the host made fail.
std::string SweepRun(const std::string& scenario, int failAt, bool andAfter,
                     const std::vector<hostsim::control::Op>& injected);
