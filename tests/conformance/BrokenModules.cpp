// Modules that each break a promise on purpose, for the kit's own test: run
// as a child process, the report must name exactly the promises they break
// (broken-modules.expected), and no other.
#include "ConformanceSuite.h"
#include "EditorDropSource.h"
#include "LeaksAComponent.h"
#include "ZORIPLMComponent.h"
#include "ZORPLMNavDropTarget.h"

namespace {

/// Asks for the cut after every end of the drag, refused drops and copies included.
class CutsAfterRefusal : public navsim::EditorDropSource {
public:
    using navsim::EditorDropSource::EditorDropSource;
    void UpdateAfterDrop(unsigned long effect) override
    {
        navsim::EditorDropSource::UpdateAfterDrop(effect | DROPEFFECT_MOVE);
    }
};

/// Gives back a reference to the target occurrence that the handle it was
/// lent holds: the editor's own is then given back twice.
class ReleasesTwice : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override
    {
        HRESULT rc = ZORPLMNavDropTarget::HandlePaste(target, components, requestedEffect, effect);
        if (ZORIPLMNavOccurrence* occurrence = target)
            occurrence->Release();
        return rc;
    }
};

/// Means to override DragLeave, but with another signature: a new virtual
/// after the frame's, which the frame never calls. The compilers that warn of
/// it are told not to: the kit must find it in a module built without.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
class HidesDragLeave : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    virtual void DragLeave(ZORDialog* dialog, unsigned long keyState)
    {
        (void)keyState;
        ZORPLMNavDropTarget::DragLeave(dialog);
    }
};
#pragma GCC diagnostic pop

/// The navigation classes stating what they do not do: that a move ends as a
/// copy, and that a copy is refused.
conformance::ConformanceModule StatesWhatItDoesNot()
{
    conformance::ConformanceModule module =
        conformance::Describe<navsim::EditorDropSource, ZORPLMNavDropTarget>(
            "states-what-it-does-not", navsim::DocumentLateType);
    module.expectations = {{"Move", conformance::Expectation::EndsAsACopy},
                           {"CopyWithControl", conformance::Expectation::Refused}};
    return module;
}

ZOR_CONFORMANCE_SUITE(CutsAfterRefusal,
                      (conformance::Describe<CutsAfterRefusal, ZORPLMNavDropTarget>(
                          "cuts-after-refusal", navsim::DocumentLateType)));
ZOR_CONFORMANCE_SUITE(LeaksAComponent,
                      (conformance::Describe<navsim::EditorDropSource, LeaksAComponent>(
                          "leaks-a-component", navsim::DocumentLateType)));
ZOR_CONFORMANCE_SUITE(ReleasesTwice,
                      (conformance::Describe<navsim::EditorDropSource, ReleasesTwice>(
                          "releases-twice", navsim::DocumentLateType)));

ZOR_CONFORMANCE_SUITE(HidesDragLeave,
                      (conformance::Describe<navsim::EditorDropSource, HidesDragLeave>(
                          "hides-drag-leave", navsim::DocumentLateType)));
ZOR_CONFORMANCE_SUITE(StatesWhatItDoesNot, StatesWhatItDoesNot());

} // namespace
