// The drop target of an editor that takes catalog parts.
#pragma once

#include <vector>

#include "ZORPLMCatalogDragDropExport.h"
#include "ZORPLMNavDropTarget.h"

/// The navigation drop target, refusing pastes onto the occurrences it
/// protects (a released assembly, say). Drag feedback, the target occurrence
/// and the approval object ("PLMNavCCPApproval") are the navigation drop
/// target's.
///
/// Whoever creates it for an editor owns it, as with its base. It holds a
/// handle to each protected occurrence until it is destroyed.
class ZOR_CATALOG_API ZORPLMCatalogDropTarget : public ZORPLMNavDropTarget {
public:
    explicit ZORPLMCatalogDropTarget(ZORFrmEditor* editor = nullptr);

    /// From now on refuses pastes onto `occurrence`; takes a reference to it.
    void Protect(ZORIPLMNavOccurrence* occurrence);

    /// E_FAIL with `effect` 0 onto a protected occurrence, without asking the
    /// approval object; else the navigation drop target's paste.
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override;

private:
    bool IsProtected(ZORIPLMNavOccurrence* occurrence) const;

    std::vector<ZORIPLMNavOccurrence_var> _protected;
};
