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
/// this class always calls through the virtual operations. To refuse while
/// the pointer moves, so that the frame shows no drop, it may also override
/// the frame callbacks: DragOverRep calling this class's DragOverRep first and
/// then setting `effect` to 0 over what it refuses. Whether a frame still
/// calls Drop after a refused feedback is the frame's affair, so a subclass
/// that refuses there refuses in HandlePaste too. Used on the host's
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
    /// @brief The feedback over a node: whether a drop on `path` would copy,
    /// move or not happen.
    ///
    /// After the base's work, proposes COPY or MOVE by the Control key (an
    /// effect the base already set is kept), then, with an approval object,
    /// asks it about the drag clipboard's components and `path`'s occurrence
    /// with that effect as the requested one. `effect` ends as MOVE when the
    /// approved effect has MOVE, else COPY; 0 when the clipboard cannot be read
    /// or is empty, `path` holds no navigation occurrence or the approval
    /// fails. Without an approval object the proposal stands. Called at every
    /// pointer move over a node; gives back every reference it takes before it
    /// returns. An override may narrow `effect` after calling it.
    void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowedEffects, unsigned long& effect) override;
    /// @brief The drop on a node.
    ///
    /// Drops only when `path` is not null, `effect` is still 0 and COPY is
    /// allowed; otherwise returns with `effect` as it came. Else the base's
    /// work, then HandleDrop on `path`: `effect` is 0 when HandleDrop fails,
    /// otherwise as it left it.
    void DropOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowedEffects, unsigned long& effect) override;

    /// @brief The whole drop handling, from Drop and DropOverRep.
    ///
    /// Activates the editor's window when it is not the active one, reads the
    /// drag clipboard, resolves `path`'s navigation occurrence and, with one,
    /// calls HandlePaste with the requested effect the Control key and
    /// `allowedEffects` give (COPY with Control or without MOVE allowed, MOVE
    /// without Control, 0 when COPY is not allowed). Never reads `dialog`.
    ///
    /// @return the clipboard read's failure, E_FAIL when `path` holds no
    /// navigation occurrence, HandlePaste's result when it was called, or a
    /// success without a paste (an empty clipboard); `effect` is left alone
    /// unless HandlePaste ran. The caller reports 0 on a failure. Every
    /// component reference read from the clipboard is given back on return.
    virtual HRESULT HandleDrop(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                               unsigned long allowedEffects, unsigned long& effect);
    /// @brief The paste onto a resolved target occurrence.
    ///
    /// Sets `effect` to 0, asks the approval object (looked up when this
    /// target has none yet) for the effect it grants onto `target` for
    /// `components` at `requestedEffect`, then has it paste with the granted
    /// effect. An override that refuses sets `effect` to 0 and returns a
    /// failure, and may call this one for the rest.
    ///
    /// @param target the occurrence dropped on, not null; borrowed.
    /// @param components the drag clipboard's components; borrowed, the
    ///        caller gives back their references.
    /// @param requestedEffect the effect the user asked for: COPY (1) or MOVE
    ///        (2) from the keys, 0 when COPY is not allowed. Passed on by
    ///        reference to the approval, which may rewrite it.
    /// @param effect out: what the paste reports; 0 on every failure.
    /// @return S_OK or the paste's success; E_FAIL without an approval object
    ///         or when the paste fails; the approval's own failure when it
    ///         refuses.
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
