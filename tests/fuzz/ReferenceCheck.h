// The fuzzers' check that a run gave every reference back, once.
#pragma once

#include <cstdint>
#include <string>

#include "Invariant.h"
#include "control/Panel.h"
#include "control/Registry.h"

/// Traps when a reference was given back once too often, or when an object
/// made since `mark` is still alive, naming them as the stand-in does.
inline void CheckReferences(std::uint64_t mark)
{
    namespace control = hostsim::control;
    if (!control::ReferenceErrors().empty())
        Broken(("a reference given back twice: " + control::ReferenceErrors().front()).c_str());
    control::Reset();
    if (!control::LiveObjects(mark).empty())
        Broken(("a reference not given back: " + control::Describe(mark)).c_str());
}
