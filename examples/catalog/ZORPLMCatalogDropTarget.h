// The drop target of an editor that takes catalog parts.
#pragma once

#include <vector>

#include "ZORPLMCatalogDragDropExport.h"
#include "ZORPLMNavDropTarget.h"

/// The navigation drop target, refusing the occurrences it protects (a
/// released assembly, say): in the feedback while the pointer is over one, and
/// at the paste, since a frame may still drop there. The rest of the feedback,
/// the target occurrence and the approval object ("PLMNavCCPApproval") are the
/// navigation drop target's.
///
/// Whoever creates it for an editor owns it, as with its base. It holds a
/// handle to each protected occurrence until it is destroyed.
class ZOR_CATALOG_API ZORPLMCatalogDropTarget : public ZORPLMNavDropTarget {
public:
    explicit ZORPLMCatalogDropTarget(ZORFrmEditor* editor = nullptr);

    /// From now on refuses pastes onto `occurrence`; takes a reference to it.
    void Protect(ZORIPLMNavOccurrence* occurrence);

    /// The navigation drop target's feedback, then 0 over a protected occurrence.
    void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowedEffects, unsigned long& effect) override;

    /// E_FAIL with `effect` 0 onto a protected occurrence, without asking the
    /// approval object; else the navigation drop target's paste.
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override;

private:
    bool IsProtected(ZORIPLMNavOccurrence* occurrence) const;
    /// Whether `path` is a path element whose navigation occurrence is protected.
    bool IsProtectedAt(ZORPathElement* path) const;

    std::vector<ZORIPLMNavOccurrence_var> _protected;
};
