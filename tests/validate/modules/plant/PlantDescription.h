// What the plant module's libraries tell the kit besides their classes: the
// product its rules are about, and what those rules make of the kit's
// scenarios. Linking it also gives the module the stand-in's node names.
#pragma once

#include "ZORNavModuleEntry.h"

/// A store (a rack, a pump, a valve) dragged from, and a plant (line-a, and a
/// frozen-line the module refuses) dropped on; inside the store's editor the
/// pump is dropped onto the rack.
conformance::Structure PlantStructure();

/// A move from another editor ends as a copy: Move and SeveralNodes. The
/// refusal of frozen-line is the table's own Refused.
extern const ZORNavScenarioExpectation PlantExpectations[2];
