// A drag played with one of the host's fallible operations made to fail, and
// what the host saw of it. The kit's fault promises and the tests' two fault
// sweeps play their drags through it.
#pragma once

#include <functional>
#include <vector>

#include "ModelInstances.h"
#include "control/Faults.h"

namespace hostsim {
class ProductModel;
}

namespace conformance {

/// What a drag asked of the host, what the host made fail, and, over a
/// product model, what the drag changed in it.
struct FaultedDrag {
    int performed = 0;                          ///< fallible host operations asked for
    std::vector<hostsim::control::Op> injected; ///< those the host made fail
    bool failedInGathering = false; ///< a failure injected before the drag clipboard was filled
    ModelInstances added;           ///< instances the drag added to the model
    ModelInstances removed;         ///< and those it removed
};

/// Clears the host's journal, then calls `drag` with the failAt-th fallible
/// host operation from then on failing (and every later one with `andAfter`);
/// nothing fails for `failAt` 0. The host fails nothing more once it returns.
FaultedDrag PlayFaulted(int failAt, bool andAfter, const std::function<void()>& drag);

/// The same over `model`, with the instances the drag added and removed.
FaultedDrag PlayFaulted(const hostsim::ProductModel& model, int failAt, bool andAfter,
                        const std::function<void()>& drag);

} // namespace conformance
