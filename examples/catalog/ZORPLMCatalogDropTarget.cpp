/*
 * Compares the occurrence under the pointer or the drop with a list of held handles, and leaves
 * everything else to the base class. Protect fills the list; the feedback and the paste both
 * search it through IsProtected, so the two apply the same rule.
 */
#include "ZORPLMCatalogDropTarget.h"

#include <algorithm>

#include "ZORMetaClass.h"
#include "ZORPLMCatalogTrace.h"
#include "ZORPathElement.h"

ZORPLMCatalogDropTarget::ZORPLMCatalogDropTarget(ZORFrmEditor* editor) : ZORPLMNavDropTarget(editor)
{
}

void ZORPLMCatalogDropTarget::Protect(ZORIPLMNavOccurrence* occurrence)
{
    _protected.emplace_back(occurrence);
}

bool ZORPLMCatalogDropTarget::IsProtected(ZORIPLMNavOccurrence* occurrence) const
{
    return std::any_of(_protected.begin(), _protected.end(),
                       [occurrence](const ZORIPLMNavOccurrence_var& held) {
                           // A null handle matches nothing and is skipped before the call; IsEqual
                           // decides identity, not a comparison of pointers.
                           return !!held && held->IsEqual(occurrence);
                       });
}

bool ZORPLMCatalogDropTarget::IsProtectedAt(ZORPathElement* path) const
{
    // The frame may hand over a component of another kind: ask what it is
    // through the component base first.
    auto* object = reinterpret_cast<ZORBaseUnknown*>(path);
    if (!object || !object->GetMetaObject()->IsAKindOf(ZORPathElement::MetaObject()))
        return false;
    ZORBaseUnknown* found = path->FindElementByInterface(IID_ZORIPLMNavOccurrence);
    if (!found)
        return false;
    ZORIPLMNavOccurrence_var occurrence;
    occurrence = found;
    // The handle holds its own reference by now, so the one the lookup returned is given back;
    // releasing before the assignment could leave a dead pointer.
    found->Release();
    return IsProtected(occurrence);
}

void ZORPLMCatalogDropTarget::DragOverRep(ZORDialog* dialog, unsigned long keyState,
                                          ZORPathElement* path, unsigned long allowedEffects,
                                          unsigned long& effect)
{
    ZORPLMNavDropTarget::DragOverRep(dialog, keyState, path, allowedEffects, effect);
    // The base writes the effect, so the refusal has to follow it: a MOVE (2) over a protected
    // node ends as 0. An effect already 0 skips the lookup.
    if (effect != 0 && IsProtectedAt(path))
        effect = 0;
}

HRESULT ZORPLMCatalogDropTarget::HandlePaste(ZORIPLMNavOccurrence_var& target,
                                             ZORListPtrZORIPLMComponent& components,
                                             unsigned long& requestedEffect, unsigned long& effect)
{
    if (IsProtected(target)) {
        effect = 0;
        ZORPLMCatalogTrace.TraPutLN(
            "ZORPLMCatalogDropTarget::HandlePaste - !! ERROR: the target is protected !!");
        return E_FAIL;
    }
    return ZORPLMNavDropTarget::HandlePaste(target, components, requestedEffect, effect);
}
