// The plant module's drag source: the navigation drag source with the host's
// document-level approval, which remembers the editor the module's own drag
// started in for the module's drop target.
#pragma once

#include "ZORPLMNavDropSource.h"

class ZORFrmEditor;

/// Names the late type "PLMDocumentCCPApproval", so that its drags may move
/// where the product's rules allow it, and keeps the editor of the drag in
/// progress for PlantDropTarget: the host says nothing of where a drag comes
/// from. One drag at a time, on the host's user-interface thread.
class PlantDropSource : public ZORPLMNavDropSource {
public:
    explicit PlantDropSource(ZORFrmEditor* editor = nullptr);
    /// Forgets the drag's editor when this source's drag is the one in progress.
    ~PlantDropSource() override;
    PlantDropSource(const PlantDropSource&) = delete;
    PlantDropSource& operator=(const PlantDropSource&) = delete;

    /// The base's start; forgets the drag's editor when the drag did not start.
    void StartDrag() override;
    /// The base's cancel, then forgets the drag's editor.
    void CancelDrag() override;

    /// The base's answer; when it lets the drag start, notes the drag's editor.
    ZORBoolean CanDrag(ZORListPtrZORIPLMComponent& components, unsigned long& effects) override;
    /// The base's cut after a move, then forgets the drag's editor.
    void UpdateAfterDrop(unsigned long finalEffects) override;
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override;

    /// The editor the module's drag in progress started in; null when no drag
    /// of the module's is in progress. Borrowed: the frame owns editors.
    static ZORFrmEditor* DraggingFrom();

private:
    void Forget();
};
