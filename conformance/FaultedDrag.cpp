/*
 * Plays a drag while the host fails a chosen operation and sums up the journal afterwards; the
 * model overload takes snapshots on both sides and subtracts them both ways.
 */
#include "FaultedDrag.h"

#include <algorithm>

#include "control/Journal.h"

using namespace hostsim;

namespace conformance {

FaultedDrag PlayFaulted(int failAt, bool andAfter, const std::function<void()>& drag)
{
    control::ClearJournal();
    control::ClearFaults();
    if (failAt > 0)
        control::FailNth(failAt, andAfter);
    drag();
    FaultedDrag faulted;
    const std::vector<control::Op>& performed = control::PerformedOps();
    faulted.performed = static_cast<int>(performed.size());
    const auto fill = std::find(performed.begin(), performed.end(), control::Op::ClipboardFill);
    // failAt counts from 1, the distance from 0: with the fill at index 3, failAt 3 is the
    // operation before it and gives true, 4 is the fill itself and gives false. Without a fill the
    // distance is the journal's length.
    faulted.failedInGathering = failAt > 0 && failAt <= fill - performed.begin();
    faulted.injected = control::InjectedOps();
    control::ClearFaults();
    return faulted;
}

FaultedDrag PlayFaulted(const ProductModel& model, int failAt, bool andAfter,
                        const std::function<void()>& drag)
{
    const ModelInstances before = InstancesOf(model);
    FaultedDrag faulted = PlayFaulted(failAt, andAfter, drag);
    const ModelInstances after = InstancesOf(model);
    faulted.added = Minus(after, before);
    faulted.removed = Minus(before, after);
    return faulted;
}

} // namespace conformance
