// The promises the conformance kit holds a module to, each with the reason a
// host or a user relies on it.
#pragma once

#include <vector>

namespace conformance {

enum class Promise {
    ReferencesGivenBack,
    NoDropNoCutWhenRefused,
    ClipboardEmptyAtTheEnd,
    MoveCutOnceCopyNever,
    EndsAsTheTableSays,
    SweepLosesNothing,
    SlotsUnchanged,
    TraceLinesWellFormed
};

struct PromiseInfo {
    Promise promise;
    const char* name;   ///< as the report and the test names show it
    const char* reason; ///< why it matters, for the report's reader
    bool perScenario;   ///< checked in each scenario, else once for the module
};

/// Every promise, in the report's order.
const std::vector<PromiseInfo>& Promises();
const PromiseInfo& InfoOf(Promise promise);

} // namespace conformance
