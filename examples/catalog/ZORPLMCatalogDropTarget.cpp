#include "ZORPLMCatalogDropTarget.h"

#include <algorithm>

#include "ZORPLMCatalogTrace.h"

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
                           return !!held && held->IsEqual(occurrence);
                       });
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
