// The navigation classes themselves through the conformance kit: a drag
// source whose approval is the host's document-level approval, and one that
// names none (drags copy only).
#include "ConformanceSuite.h"
#include "EditorDropSource.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

ZOR_CONFORMANCE_SUITE(Navigation,
                      (conformance::Describe<navsim::EditorDropSource, ZORPLMNavDropTarget>(
                          "navigation", navsim::DocumentLateType)));
ZOR_CONFORMANCE_SUITE(PlainSource,
                      (conformance::Describe<ZORPLMNavDropSource, ZORPLMNavDropTarget>("plain")));

} // namespace
