// The built-in demonstration: a script for the session's demonstration structure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Session.h"

namespace navsim {

/// Components with the children added to them, in the order they are made.
using DemonstrationComponents = std::vector<std::pair<std::string, std::vector<ChildSpec>>>;

/// The structure the `demonstration` command builds: a bicycle with two
/// wheels of one component, and a garage with a shelf and a read-only catalogue.
const DemonstrationComponents& DemonstrationStructure();
/// Its editors, each with its root: "left" on the bicycle, "right" on the garage.
const std::vector<std::pair<std::string, std::string>>& DemonstrationEditors();

/// A copy with Control, a move, a drop refused because the component would
/// contain itself, a drop onto a read-only component, a cancelled drag, and
/// a move out of a read-only component that can only copy; each checked by
/// its `expect` lines.
const char* DemonstrationScript();

} // namespace navsim
