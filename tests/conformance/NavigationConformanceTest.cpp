// The navigation classes themselves through the conformance kit: a drag
// source whose approval is the host's document-level approval, one that
// names none (drags copy only), and the first over a garage whose shelf is
// read-only, which states that the drops onto the shelf are refused.
#include "Component.h"
#include "ConformanceSuite.h"
#include "EditorDropSource.h"
#include "ProductModel.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

conformance::ConformanceModule ReadOnlyShelf()
{
    using conformance::Expectation;
    conformance::ConformanceModule module =
        conformance::Describe<navsim::EditorDropSource, ZORPLMNavDropTarget>(
            "read-only-shelf", navsim::DocumentLateType);
    const auto garage = module.structure.build;
    module.structure.build = [garage](hostsim::ProductModel& model) {
        garage(model);
        model.Find("shelf")->SetReadOnly(true);
    };
    module.expectations = {{"Move", Expectation::Refused},
                           {"CopyWithControl", Expectation::Refused},
                           {"SeveralNodes", Expectation::Refused}};
    return module;
}

ZOR_CONFORMANCE_SUITE(Navigation,
                      (conformance::Describe<navsim::EditorDropSource, ZORPLMNavDropTarget>(
                          "navigation", navsim::DocumentLateType)));
ZOR_CONFORMANCE_SUITE(PlainSource,
                      (conformance::Describe<ZORPLMNavDropSource, ZORPLMNavDropTarget>("plain")));
ZOR_CONFORMANCE_SUITE(ReadOnlyShelf, ReadOnlyShelf());

} // namespace
