// The validator's side of a run: every scenario of the kit played in a child
// process of its own, the results gathered into one report.
#pragma once

#include <string>

#include "ConformanceModule.h"
#include "ConformanceReport.h"

namespace validate {

struct Options {
    std::string library;      ///< the module's library, as given
    int level = 1;            ///< 1..10
    int timeoutSeconds = 120; ///< for each scenario's child
};

/// Plays the kit's scenarios over `module` through the frame driver; a child
/// that crashes or hangs fails the promises it had not answered, with how it
/// died and the call it was in.
conformance::ConformanceReport Validate(const conformance::ConformanceModule& module,
                                        const Options& options);

} // namespace validate
