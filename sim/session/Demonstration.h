// The built-in demonstration: the session's demonstration structure and its
// check against the limits.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Limits.h"
#include "Session.h"
#include "SessionError.h"

namespace navsim {

/// Components and the children each gets, in the order they are added.
using Structure = std::vector<std::pair<std::string, std::vector<ChildSpec>>>;

/// A bicycle for the editor "left" (frame, two wheels of rim, tyre and 32
/// spokes, saddle) and a garage for "right" (a shelf with a bell and a lamp,
/// a catalogue with a brake and a pump; the catalogue is made read-only).
const Structure& DemonstrationStructure();

/// Like every line, the demonstration is checked whole before anything is
/// made: none of its components or editors (`editors` are those open) yet,
/// and room within the limits for its components, instances, editors and the
/// nodes they show beside the `shown` ones.
Failure CheckDemonstration(const Structure& structure, const hostsim::ProductModel& model,
                           const std::vector<std::string>& editors, long long shown,
                           const Limits& limits);
/// Its editors, each with its root: "left" on the bicycle, "right" on the garage.
const std::vector<std::pair<std::string, std::string>>& DemonstrationEditors();

} // namespace navsim
