// A module whose entry states an ending for a scenario the kit has not: a
// tool refuses the entry rather than hold the module to a statement it
// cannot place.
#include "EditorDropSource.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropTarget.h"

namespace {

const ZORNavScenarioExpectation expectations[] = {
    {"MoveAcrossEditors", conformance::Expectation::EndsAsACopy},
};

} // namespace

ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(navsim::EditorDropSource, ZORPLMNavDropTarget,
                                    "states-an-unknown-scenario", navsim::DocumentLateType, nullptr,
                                    expectations)
