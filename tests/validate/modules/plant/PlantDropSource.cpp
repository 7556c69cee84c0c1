/*
 * Keeps one file-wide record of the drag in progress, through which PlantDropTarget tells a move
 * inside one editor from a move between two. CanDrag fills it once the base allows the drag. A
 * start that fails, a cancel, the update after the drop or the source's destruction clears it.
 */
#include "PlantDropSource.h"

#include "ZORFrmEditor.h"

namespace {

/// The drag in progress: the source that started it, and its editor.
struct Dragging {
    const PlantDropSource* source = nullptr;
    ZORFrmEditor* editor = nullptr;
};

Dragging dragging;

} // namespace

PlantDropSource::PlantDropSource(ZORFrmEditor* editor) : ZORPLMNavDropSource(editor) {}

PlantDropSource::~PlantDropSource()
{
    Forget();
}

void PlantDropSource::StartDrag()
{
    ZORPLMNavDropSource::StartDrag();
    if (!IsDragged())
        Forget();
}

void PlantDropSource::CancelDrag()
{
    ZORPLMNavDropSource::CancelDrag();
    Forget();
}

ZORBoolean PlantDropSource::CanDrag(ZORListPtrZORIPLMComponent& components, unsigned long& effects)
{
    const ZORBoolean can = ZORPLMNavDropSource::CanDrag(components, effects);
    // Set before the host's drag starts: it may run inside StartDrag.
    if (can == TRUE)
        dragging = {this, _editor ? _editor : ZORFrmEditor::GetCurrentEditor()};
    return can;
}

void PlantDropSource::UpdateAfterDrop(unsigned long finalEffects)
{
    ZORPLMNavDropSource::UpdateAfterDrop(finalEffects);
    Forget();
}

HRESULT PlantDropSource::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = "PLMDocumentCCPApproval";
    return S_OK;
}

ZORFrmEditor* PlantDropSource::DraggingFrom()
{
    return dragging.editor;
}

void PlantDropSource::Forget()
{
    // Another source may have begun the current drag, so destroying or cancelling this one must
    // leave that record alone.
    if (dragging.source == this)
        dragging = {};
}
