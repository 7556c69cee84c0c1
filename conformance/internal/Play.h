// One drag of a scenario played over a module through the frame driver, and
// everything the checks read of it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DriverFrame.h"
#include "FaultedDrag.h"
#include "FrameDriver.h"
#include "ModelInstances.h"
#include "control/Faults.h"
#include "control/Panel.h"

namespace conformance {

struct ConformanceModule;
class Frame;
struct Scenario;

/// A driver step and how far the host's records had come when it returned.
struct StepMark {
    std::string call; ///< "<callback> <effect>"
    std::size_t interactionCalls = 0;
    std::size_t traceCalls = 0;
};

/// What one play did: the faulted drag's record and the rest.
struct Play : FaultedDrag {
    hostsim::DragOutcome outcome;
    std::vector<StepMark> marks;
    /// The cuts asked of the source's approval, each by the step that asked it.
    std::vector<std::string> cuts;
    std::multiset<std::string> draggedComponents;
    /// The dragged instances, each with its node's path in the source editor.
    std::map<ModelInstance, std::string> draggedInstances;
    std::string targetComponent;
    std::string targetNode; ///< the path of the node the drag ends over
    bool clipboardEmptyAtEnd = true;
    std::size_t clipboardLeft = 0;
    int draggedAfterEnd = 0;
    std::vector<hostsim::control::TraceCall> traceCalls; ///< on the module's two channels
    std::intptr_t targetAddress = 0;
    std::string leaks;        ///< empty when every reference was given back once
    std::string setupProblem; ///< why the play could not be made
    /// The frame that played it.
    const Frame* frame = nullptr;
};

/// Plays `scenario` once; with `failAt` above 0 the failAt-th fallible host
/// operation of the drag fails (and every later one with `andAfter`). The
/// frame driver's own road plays it unless `frame` says another.
Play PlayScenario(const ConformanceModule& module, const Scenario& scenario, int failAt,
                  bool andAfter, const Frame& frame = DriverFrame::Instance());

/// The driver of the drag being played, null between plays: what a crash
/// handler reads the last call from.
const hostsim::FrameDriver* PlayingDriver();

/// The step that was running when the host's record `index` was made.
std::string StepAt(const Play& play, std::size_t index, std::size_t StepMark::*counter);

} // namespace conformance
