/// @file
/// The drag source of a navigation editor.
#pragma once

#include "PLMIEditorCCPDragInteraction.h"
#include "ZORBoolean.h"
#include "ZORFrmDropSource.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORNavDragDropExport.h"
#include "ZORPLMNavIdentity.h"
#include "ZORRawCollPV.h"
#include "ZORString.h"

class ZORFrmEditor;

/// Gathers the editor's selection, puts its components on the drag clipboard
/// and starts the host's drag; after a move it asks its approval object to cut
/// the dragged occurrences.
///
/// Whoever constructs it for an editor owns it. It holds one reference to each
/// occurrence gathered for the current drag, until the next drag starts or it
/// is destroyed, so that the cut after the drop can still reach them; and one
/// handle to each selected path element until the next gathering.
///
/// A subclass chooses its approval object by overriding
/// GetEditorCCPDragLatetype; it may also override GetSelectedObjects, CanDrag,
/// UpdateAfterDrop and CancelDrag, which this class always calls through the
/// virtual operations. Used on the host's user-interface thread only.
class ZOR_NAVDD_API ZORPLMNavDropSource : public ZORFrmDropSource {
    ZOR_DECLARE_IDENTITY

public:
    /// A source for `editor`, borrowed; with null it gathers from the editor
    /// that is current at each drag.
    ZORPLMNavDropSource(ZORFrmEditor* editor = nullptr);
    /// The copy takes references of its own to the occurrences it copies.
    ZORPLMNavDropSource(const ZORPLMNavDropSource& other);
    /// Gives back the occurrences held first, then takes references of its own
    /// to the other's.
    ZORPLMNavDropSource& operator=(const ZORPLMNavDropSource& other);
    /// Gives back the occurrences, the path-element handles and the
    /// approval object's handle it holds.
    ~ZORPLMNavDropSource() override;

    /// Starts a drag from the current selection: gives back what the last
    /// drag held, gathers (GetSelectedObjects), asks CanDrag, fills the drag
    /// clipboard and starts the host's drag with the approved effects. The
    /// outcome shows in IsDragged and the trace; the gathered components are
    /// given back before it returns.
    void StartDrag() override;
    /// Ends the drag after a drop with `finalEffects`: UpdateAfterDrop (the
    /// cut after a move) in the source editor's window, then clears the drag
    /// clipboard and the dragged flag and makes the drop target's window
    /// current again if it had to switch windows.
    void EndDrop(unsigned long finalEffects) override;
    /// Ends a drag without a drop: clears the drag clipboard and the dragged
    /// flag; the gathered occurrences stay held.
    void CancelDrag() override;
    /// 1 while a drag started by this source is in progress, else 0.
    int IsDragged() override;

    /// Gathers the selection; on return `components` holds the gathered
    /// components, one reference each for the caller.
    virtual HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components);
    /// TRUE when the drag may start, with `effects` set to the permitted
    /// effects; FALSE with 0 when the approval object refuses.
    virtual ZORBoolean CanDrag(ZORListPtrZORIPLMComponent& components, unsigned long& effects);
    /// After a move, asks the approval object to cut the dragged occurrences.
    virtual void UpdateAfterDrop(unsigned long finalEffects);
    /// Names the approval object's late type; this class names none and fails.
    virtual HRESULT GetEditorCCPDragLatetype(ZORString& lateType);

protected:
    /// Clears the dragged flag and gives back the gathered occurrences.
    void __Reset();

private:
    void __GetEditorCCPDragItf();
    void __PutBackToDropTargetWindow();
    /// TRUE for every list; part of the exported class, though no operation calls it.
    // cppcheck-suppress unusedPrivateFunction
    ZORBoolean __CheckEditability(ZORListPtrZORIPLMComponent& components);

    ZORListPtrZORIPLMNavOccurrence _occurrences;
    ZORBoolean _isDragged;
    PLMIEditorCCPDragInteraction_var _interaction;
    ZORListValZORBaseUnknown_var _paths;
};
