/// @file
/// The promises the conformance kit holds a module to, each with the reason a
/// host or a user relies on it.
#pragma once

#include <vector>

namespace conformance {

/// What a module keeps, in every scenario unless said otherwise.
enum class Promise {
    ReferencesGivenBack,    ///< every reference given back, none twice
    NoDropNoCutWhenRefused, ///< without a drop no effect, no cut, no change (drags without a drop)
    ClipboardEmptyAtTheEnd, ///< the drag clipboard emptied however the drag ends
    MoveCutOnceCopyNever,   ///< a pasted move cut exactly once, a copy never (drags with a drop)
    EndsAsTheTableSays,     ///< the frame's ending calls and the model as the scenario table says
    SweepLosesNothing,      ///< every fallible host call failed in turn: nothing lost or duplicated
    SlotsUnchanged,         ///< the classes' virtual slots are the navigation classes' (once)
    TraceLinesWellFormed, ///< whole lines on the navigation channels, the target's with its address
    FuzzedSequencesHold   ///< random call sequences, on the road and off it: nothing lost (once)
};

/// A promise with its name and reason.
struct PromiseInfo {
    Promise promise;    ///< the promise described
    const char* name;   ///< as the report and the test names show it
    const char* reason; ///< why it matters, for the report's reader
    bool perScenario;   ///< checked in each scenario, else once for the module
};

/// Every promise, in the report's order.
const std::vector<PromiseInfo>& Promises();
/// The description of `promise`.
const PromiseInfo& InfoOf(Promise promise);

} // namespace conformance
