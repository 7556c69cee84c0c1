/// @file
/// The drop target of a navigation editor.
#pragma once

#include "PLMIEditorCCPDragInteraction.h"
#include "ZORFrmDropTarget.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORNavDragDropExport.h"
#include "ZORPLMNavIdentity.h"
#include "ZORRawCollPV.h"
#include "ZORString.h"

class ZORDialog;
class ZORFrmEditor;
class ZORPathElement;

/// Tells the frame, while a drag passes over a navigation editor, whether a
/// drop would copy (1), move (2) or not happen (0), and on release pastes the
/// drag clipboard's components onto the target occurrence through its
/// approval object.
///
/// Whoever creates it for an editor owns it. Between callbacks it keeps no
/// drag state: only the handle to its approval object, looked up at the first
/// need and kept until destruction. Components read from the drag clipboard
/// are given back before each callback returns.
///
/// A subclass chooses another approval object by overriding
/// GetEditorCCPDragLatetype, and may replace HandleDrop or HandlePaste, which
/// this class always calls through the virtual operations. Used on the host's
/// user-interface thread only.
class ZOR_NAVDD_API ZORPLMNavDropTarget : public ZORFrmDropTarget {
    ZOR_DECLARE_IDENTITY

public:
    /// A target for `editor`, borrowed, which may be null.
    ZORPLMNavDropTarget(ZORFrmEditor* editor = nullptr);
    /// Gives back the approval object's handle.
    ~ZORPLMNavDropTarget() override;

    /// The base's work only, with a trace line.
    void DragEnter(ZORDialog* dialog, unsigned long keyState, POINTL point,
                   unsigned long allowedEffects, unsigned long& effect) override;
    /// Runs at every pointer move: the base's work and the key-modifier rule only.
    void DragOver(ZORDialog* dialog, unsigned long keyState, POINTL point,
                  unsigned long allowedEffects, unsigned long& effect) override;
    /// Drops on the current path element: as DropOverRep.
    void Drop(ZORDialog* dialog, unsigned long keyState, POINTL point, unsigned long allowedEffects,
              unsigned long& effect) override;
    /// The base's work only, with a trace line.
    void DragLeave(ZORDialog* dialog) override;
    /// Over `path`: proposes COPY or MOVE by the Control key, then, with an
    /// approval object, asks it about the drag clipboard's components and
    /// `path`'s occurrence; `effect` ends as MOVE or COPY as approved, or 0
    /// when anything fails or the clipboard is empty.
    void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowedEffects, unsigned long& effect) override;
    /// Drops on `path` when there is one, `effect` is still 0 and COPY is
    /// allowed: the base's work, then HandleDrop; `effect` is 0 when it fails.
    void DropOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowedEffects, unsigned long& effect) override;

    /// Reads the drag clipboard, resolves the target occurrence of `path` and
    /// pastes onto it; `effect` holds the resulting effect when it pastes.
    virtual HRESULT HandleDrop(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                               unsigned long allowedEffects, unsigned long& effect);
    /// Asks the approval object for the approved effect, then makes it paste.
    /// `effect` is 0 on every failure.
    virtual HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target,
                                ZORListPtrZORIPLMComponent& components,
                                unsigned long& requestedEffect, unsigned long& effect);
    /// Names the approval object's late type: "PLMNavCCPApproval".
    virtual HRESULT GetEditorCCPDragLatetype(ZORString& lateType);

private:
    ZORPLMNavDropTarget(const ZORPLMNavDropTarget&) = delete;
    ZORPLMNavDropTarget& operator=(const ZORPLMNavDropTarget&) = delete;

    void __GetEditorCCPDragItf();
    HRESULT __GetTargetOccurence(ZORPathElement* path, ZORIPLMNavOccurrence_var& target);
    /// Proposes COPY or MOVE from the Control key and the allowed effects when
    /// there is a path and no effect yet.
    void __CheckKeyModifier(ZORPathElement* path, unsigned long keyState,
                            unsigned long allowedEffects, unsigned long& effect);
    HRESULT __DropAvailableCheck(ZORPathElement* path, unsigned long allowedEffects,
                                 unsigned long& effect);

    PLMIEditorCCPDragInteraction_var _interaction;
};
