// The drag source of a catalog editor.
#pragma once

#include "ZORPLMCatalogDragDropExport.h"
#include "ZORPLMNavDropSource.h"

/// The navigation drag source with the catalog's approval object: it names
/// the late type "PLMCatalogCCPApproval", whose extension
/// (PLMECatalogCCPApproval) approves copy and move and cuts the originals
/// after a move. Gathering, the drag clipboard and the drag's start and end
/// are the navigation drag source's.
///
/// Whoever constructs it for an editor owns it, as with its base.
class ZOR_CATALOG_API ZORPLMCatalogDropSource : public ZORPLMNavDropSource {
public:
    explicit ZORPLMCatalogDropSource(ZORFrmEditor* editor = nullptr);

    /// Names "PLMCatalogCCPApproval" and succeeds.
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override;
};
