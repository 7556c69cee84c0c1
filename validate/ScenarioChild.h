// The child's side of a validation: one scenario played over the module.
#pragma once

#include <cstdint>
#include <string>

#include "ConformanceModule.h"
#include "Frame.h"
#include "Promise.h"

namespace conformance {
struct Scenario;
}

namespace validate {

/// Checks every promise of the scenario `scenarioName` that `level` and
/// `frame` include over `module`, its drag played through `frame`, and writes
/// the results on the standard output (ChildProtocol.h); should the module crash or the child be
/// stopped, the call it was in. 0, or 2 for a scenario the kit has not.
int PlayInChild(const conformance::ConformanceModule& module, const std::string& scenarioName,
                const conformance::Frame& frame, int level);

/// Plays `count` fuzzed call sequences from `seed` over `module` and writes
/// the verdict of FuzzedSequencesHold, each sequence announced before it
/// plays, so that a crash can name it. 0.
int FuzzInChild(const conformance::ConformanceModule& module, std::uint32_t seed, int count);

/// Whether `level` includes `promise`: the host failures injected in turn
/// and the fuzzed call sequences from level 10.
bool LevelIncludes(int level, conformance::Promise promise);
/// Whether `level` plays `scenario`: the drags inside one editor from level 5.
bool LevelPlays(int level, const conformance::Scenario& scenario);

} // namespace validate
