// The plant module as navdnd-validate loads it: a move from another editor
// ends as a copy, and frozen- nodes take no drop.
#include "PlantDescription.h"
#include "PlantDropSource.h"
#include "PlantDropTarget.h"

ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(PlantDropSource, PlantDropTarget, "plant",
                                    "PLMDocumentCCPApproval", PlantStructure, PlantExpectations)
