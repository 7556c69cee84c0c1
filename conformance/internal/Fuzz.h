// Random call sequences of the frame's roads over a module, each checked
// against the promises every drag keeps however its frame plays it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "internal/Checks.h"

namespace conformance {

struct ConformanceModule;

inline constexpr int DefaultSequences = 200;
inline constexpr std::uint32_t DefaultSeed = 1;

/// Plays `count` sequences over `module`, the i-th (from 0) from the seed
/// `seed + i` over a fresh model and fresh objects, and checks after each that
/// every reference was given back, the drag clipboard is empty, nothing was
/// cut without a reported move and nothing lost or duplicated. The first
/// sequence that breaks one breaks the verdict, with its seed and calls.
/// `playing` hears each sequence's description before it is played.
Verdict FuzzSequences(const ConformanceModule& module, std::uint32_t seed, int count,
                      const std::function<void(const std::string&)>& playing = {});

} // namespace conformance
