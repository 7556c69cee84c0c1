// The plant module described without its statements: the kit holds it to the
// table, where a move from another editor stays a move.
#include "PlantDescription.h"
#include "PlantDropSource.h"
#include "PlantDropTarget.h"

ZOR_NAVDND_MODULE_WITH_STRUCTURE(PlantDropSource, PlantDropTarget, "plant-states-nothing",
                                 "PLMDocumentCCPApproval", PlantStructure)
