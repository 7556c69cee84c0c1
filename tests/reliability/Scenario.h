// End-to-end drag scenarios through the stand-in host, the module's calls
// made one by one in a frame's order (not through the frame driver): start a
// drag in the source editor, pass over and drop onto an occurrence of the
// target editor, end the drag, then leave the target.
#pragma once

#include <string>
#include <vector>

#include "FailureTally.h"
#include "control/Faults.h"

struct Scenario {
    const char* name;
    int nodes;           ///< components selected in the source editor
    bool approvedSource; ///< the source's subclass names the test approval (drag COPY|MOVE)
    bool approvedTarget; ///< the target's subclass names the test approval, else the module's own
    bool refused;        ///< the target's approval refuses the drop
    bool emptyClipboard; ///< the clipboard is emptied before the drop
    bool cancelled;      ///< the drag is cancelled instead of dropped
};

/// What one run of a scenario gave.
struct Observation {
    bool started = false;      ///< the drag source says it is dragged after StartDrag
    std::string startEnd;      ///< the last line StartDrag wrote
    int draggedAfterStart = 0; ///< IsDragged after StartDrag
    bool dropped = false;      ///< Drop was called
    unsigned long dropEffect = 0;
    int draggedAfterEnd = 0; ///< IsDragged after EndDrop or CancelDrag
    bool clipboardEmptyAtEnd = true;
    int pastes = 0;                 ///< pastes that succeeded
    int cuts = 0;                   ///< cuts asked for
    int failedPastesWithEffect = 0; ///< HandlePaste calls that failed with an effect left
    int performed = 0;              ///< fallible host operations asked for
    std::vector<hostsim::control::Op> injected; ///< the operations the host made fail
    std::vector<std::string> sourceLines;
    bool balanced = true; ///< every reference given back after teardown
    std::string leaks;    ///< what the run left alive, when it was not balanced
};

/// The scenarios of the sweep.
const std::vector<Scenario>& Scenarios();

/// Runs `scenario` once. With `failAt` above 0, the failAt-th fallible host
/// operation of the run fails (and every later one with `andAfter`).
Observation RunScenario(const Scenario& scenario, int failAt, bool andAfter);

/// The fallible host operations a clean run performs.
int CountFallibleOperations(const Scenario& scenario);

/// What is wrong with `observation` by the module's rules; empty when nothing.
std::vector<Violation> Violations(const Scenario& scenario, const Observation& observation);
