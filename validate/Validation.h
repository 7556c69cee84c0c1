// The validator's side of a run: every scenario of the kit played in a child
// process of its own, the results gathered into one report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ConformanceModule.h"
#include "ConformanceReport.h"
#include "Frame.h"
#include "internal/Fuzz.h"

namespace validate {

struct Options {
    std::string library;                           ///< the module's library, as given
    int level = 1;                                 ///< 1..10
    int timeoutSeconds = 120;                      ///< for each scenario's child
    std::vector<std::string> frames;               ///< the frames to play, every one when empty
    int sequences = conformance::DefaultSequences; ///< fuzzed call sequences, from level 10
    std::uint32_t seed = conformance::DefaultSeed; ///< the first sequence's seed
};

/// Whether `options` play the drags of `frame`: chosen, and from its level on.
bool Plays(const Options& options, const conformance::Frame& frame);

/// Plays the kit's scenarios over `module` through each frame of the build,
/// each scenario and frame in a child process; a child that crashes or hangs
/// fails the promises it had not answered, with how it died and the call it
/// was in. From level 10 the fuzzed call sequences play in one more child,
/// their row in the hostile frame's column. A frame left out reads "not run".
conformance::ConformanceReport Validate(const conformance::ConformanceModule& module,
                                        const Options& options);

} // namespace validate
