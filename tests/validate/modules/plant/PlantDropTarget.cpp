/*
 * Lets the base compute the feedback first and then narrows its answer, but at the paste applies
 * the module's rules before handing over to the base. Whether a move turns into a copy depends on
 * the editor PlantDropSource recorded. Whether a node is frozen depends on the namer, which all
 * targets share.
 */
#include "PlantDropTarget.h"

#include "PlantDropSource.h"
#include "ZORMetaClass.h"
#include "ZORPathElement.h"

namespace {

PlantDropTarget::NodeNamer& Namer()
{
    // Null is a constant initializer, so it cannot later overwrite a namer that another file's
    // static constructor set during loading.
    static PlantDropTarget::NodeNamer namer = nullptr;
    return namer;
}

const char* const FrozenPrefix = "frozen-";

} // namespace

PlantDropTarget::PlantDropTarget(ZORFrmEditor* editor) : ZORPLMNavDropTarget(editor) {}

void PlantDropTarget::DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                                  unsigned long allowedEffects, unsigned long& effect)
{
    ZORPLMNavDropTarget::DragOverRep(dialog, keyState, path, allowedEffects, effect);
    if (effect != 0 && IsFrozenAt(path))
        effect = 0;
    if (effect == DROPEFFECT_MOVE && FromAnotherEditor())
        effect = DROPEFFECT_COPY;
}

HRESULT PlantDropTarget::HandlePaste(ZORIPLMNavOccurrence_var& target,
                                     ZORListPtrZORIPLMComponent& components,
                                     unsigned long& requestedEffect, unsigned long& effect)
{
    if (IsFrozen(target)) {
        effect = 0;
        return E_FAIL;
    }
    return PasteByTheCopyRule(target, components, requestedEffect, effect);
}

void PlantDropTarget::NameNodesWith(NodeNamer namer)
{
    Namer() = namer;
}

HRESULT PlantDropTarget::PasteByTheCopyRule(ZORIPLMNavOccurrence_var& target,
                                            ZORListPtrZORIPLMComponent& components,
                                            unsigned long& requestedEffect, unsigned long& effect)
{
    // Tests the bit rather than equality, so a request of COPY | MOVE also becomes plain COPY. The
    // parameter is a reference, so the caller sees the changed request.
    if ((requestedEffect & DROPEFFECT_MOVE) && FromAnotherEditor())
        requestedEffect = DROPEFFECT_COPY;
    return ZORPLMNavDropTarget::HandlePaste(target, components, requestedEffect, effect);
}

bool PlantDropTarget::FromAnotherEditor() const
{
    const ZORFrmEditor* from = PlantDropSource::DraggingFrom();
    // With no drag recorded the origin is unknown, and the move is treated as coming from
    // elsewhere.
    return !from || from != GetEditor();
}

bool PlantDropTarget::IsFrozen(ZORIPLMNavOccurrence* occurrence)
{
    // Searching backwards from position 0 can match only at the start: frozen-line gives 0, while
    // old-frozen-line gives npos.
    return occurrence && Namer() && Namer()(occurrence).rfind(FrozenPrefix, 0) == 0;
}

bool PlantDropTarget::IsFrozenAt(ZORPathElement* path)
{
    // The frame may hand over a component of another kind.
    auto* object = reinterpret_cast<ZORBaseUnknown*>(path);
    if (!object || !object->GetMetaObject()->IsAKindOf(ZORPathElement::MetaObject()))
        return false;
    ZORBaseUnknown* found = path->FindElementByInterface(IID_ZORIPLMNavOccurrence);
    if (!found)
        return false;
    ZORIPLMNavOccurrence_var occurrence;
    occurrence = found; // the handle takes a reference of its own
    found->Release();   // the search's reference
    return IsFrozen(occurrence);
}
