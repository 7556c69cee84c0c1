/*
 * Runs the source side of a drag in a navigation editor: it gathers the selection, asks which
 * effects are approved, fills the drag clipboard and, after a move, has the originals cut.
 * StartDrag opens a drag and either EndDrop or CancelDrag closes it, both emptying the clipboard.
 * The occurrences gathered at the start are kept through the whole drag, because the approval in
 * CanDrag and the cut in UpdateAfterDrop both work on them. The flag `_isDragged` ties these calls
 * together.
 */
#include "ZORPLMNavDropSource.h"

#include "PLMCCPDragServices.h"
#include "ZORCSO.h"
#include "ZORDragInteractionLookup.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORIPLMComponent.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORListRelease.h"
#include "ZORPLMNavTraces.h"
#include "ZORPathElement.h"

ZOR_DEFINE_IDENTITY(ZORPLMNavDropSource, Implementation, ZORFrmDropSource, "ZORNull")

static const PLMClipboardType DragClipboard = 1;

// Writes the names of the COPY, MOVE and LINK bits of `effects`, in this
// order, and ends the line.
static void TraceEffectNames(unsigned long effects)
{
    if (effects & DROPEFFECT_COPY)
        ZORPLMNavSourceTrace.TraPut("DROPEFFECT_COPY ");
    if (effects & DROPEFFECT_MOVE)
        ZORPLMNavSourceTrace.TraPut("DROPEFFECT_MOVE ");
    if (effects & DROPEFFECT_LINK)
        ZORPLMNavSourceTrace.TraPut("DROPEFFECT_LINK ");
    ZORPLMNavSourceTrace.TraPut("\n");
}

// The interaction starts out null and is looked up when CanDrag or UpdateAfterDrop first needs it.
ZORPLMNavDropSource::ZORPLMNavDropSource(ZORFrmEditor* editor)
    : ZORFrmDropSource(editor),
      _occurrences(0),
      _isDragged(FALSE),
      _interaction(nullptr)
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::ZORPLMNavDropSource");
    __Reset();
}

ZORPLMNavDropSource::ZORPLMNavDropSource(const ZORPLMNavDropSource& other)
    : ZORFrmDropSource(other),
      _occurrences(other._occurrences),
      _isDragged(other._isDragged),
      _interaction(other._interaction),
      _paths(other._paths)
{
    // Both sources give back their occurrences on reset and destruction, so
    // the copy needs references of its own.
    ZORAddRefElements(_occurrences);
}

ZORPLMNavDropSource& ZORPLMNavDropSource::operator=(const ZORPLMNavDropSource& other)
{
    // Without this test a self-assignment would release the occurrences and empty the list before
    // copying it.
    if (this == &other)
        return *this;
    ZORFrmDropSource::operator=(other);
    // The references held so far go back before the list is overwritten; the new pointers then get
    // references of this source's own.
    ZOREmptyList(_occurrences);
    _occurrences = other._occurrences;
    ZORAddRefElements(_occurrences);
    _isDragged = other._isDragged;
    _interaction = other._interaction;
    _paths = other._paths;
    return *this;
}

ZORPLMNavDropSource::~ZORPLMNavDropSource()
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::~ZORPLMNavDropSource");
    __Reset();
}

// Clears the flag and gives back the occurrences, but touches neither the drag clipboard nor
// `_paths`, which the next GetSelectedObjects empties.
void ZORPLMNavDropSource::__Reset()
{
    _isDragged = FALSE;
    ZOREmptyList(_occurrences);
}

void ZORPLMNavDropSource::__GetEditorCCPDragItf()
{
    // May leave `_interaction` null, so both callers test it again after the call.
    ZORLookUpDragInteraction(*this, _interaction);
}

HRESULT ZORPLMNavDropSource::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = "";
    return E_FAIL;
}

ZORBoolean ZORPLMNavDropSource::__CheckEditability(ZORListPtrZORIPLMComponent&)
{
    return TRUE;
}

HRESULT ZORPLMNavDropSource::GetSelectedObjects(ZORListPtrZORIPLMComponent& components)
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::GetSelectedObjects");
    // The caller's list and the paths are emptied here, but `_occurrences` is not: StartDrag
    // resets it before calling.
    ZOREmptyList(components);
    _paths.RemoveAll(ZORCollec::ReleaseAllocation);

    ZORFrmEditor* editor = _editor ? _editor : ZORFrmEditor::GetCurrentEditor();
    if (!editor)
        return E_FAIL;
    ZORCSO* selection = editor->GetCSO();
    if (!selection)
        return E_FAIL;
    int size = selection->GetSize();
    ZORPLMNavSourceTrace.TraPutXLN("ZORPLMNavDropSource::GetSelectedObjects - CSO size =", size);

    // Stays a failure until the first component is found, so an empty selection, or one with no
    // component in it, returns E_FAIL.
    HRESULT result = E_FAIL;
    // The selection counts from 1, so `size` itself is a valid index.
    for (int i = 1; i <= size; ++i) {
        ZORBaseUnknown* element = selection->GetElement(i);
        if (!element || !element->GetMetaObject()->IsAKindOf(ZORPathElement::MetaObject()))
            continue;
        _paths.Append(ZORBaseUnknown_var(element));

        ZORIPLMNavOccurrence* occurrence = static_cast<ZORIPLMNavOccurrence*>(
            static_cast<ZORPathElement*>(element)->FindElementByInterface(
                IID_ZORIPLMNavOccurrence));
        if (!occurrence)
            continue;
        ZORBaseUnknown* related = nullptr;
        occurrence->GetRelatedObject(&related);
        if (related) {
            ZORIPLMComponent* component = nullptr;
            HRESULT rc =
                related->QueryInterface(IID_ZORIPLMComponent, reinterpret_cast<void**>(&component));
            // One related object that is not a component fails the whole gathering, unlike
            // elements without an occurrence, which are skipped. With two good nodes before a bad
            // one, both components and both occurrences are given back and the caller gets an
            // empty list.
            if (FAILED(rc) || !component) {
                related->Release();
                occurrence->Release();
                ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::GetSelectedObjects - ERROR "
                                              "Detected a non-ZORIPLMComponent in the selection");
                ZOREmptyList(components);
                __Reset();
                return E_FAIL;
            }
            // The list needs a reference of its own, since the one from the find is released at
            // the end of the pass. The component's reference from QueryInterface passes to
            // `components`, and the caller must release it.
            occurrence->AddRef();
            _occurrences.Append(occurrence);
            components.Append(component);
            related->Release();
            result = S_OK;
        }
        occurrence->Release();
    }
    return result;
}

void ZORPLMNavDropSource::StartDrag()
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::StartDrag");
    // Raised only when an earlier drag started and neither EndDrop nor
    // CancelDrag came: its objects are still on the drag clipboard.
    const bool earlierDragOpen = _isDragged == TRUE;
    // Must come after `earlierDragOpen` is read, because the reset lowers the flag, and before the
    // gathering, which appends to `_occurrences`.
    __Reset();
    ZORListPtrZORIPLMComponent components(0);
    bool filling = false;
    bool started = false;

    HRESULT rc = GetSelectedObjects(components);
    if (FAILED(rc) || components.Size() == 0) {
        ZORPLMNavSourceTrace.TraPutLN(
            "ZORPLMNavDropSource::StartDrag - !!! ERROR - getting selected object - ERROR !!!");
    } else {
        ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::StartDrag - Got the Selected Objects");
        unsigned long effects = 0;
        // Has to follow the gathering: the approval is asked for `_occurrences`, which
        // GetSelectedObjects has just filled.
        if (!CanDrag(components, effects)) {
            ZORPLMNavSourceTrace.TraPutLN(
                "ZORPLMNavDropSource::StartDrag - Cannot be dragged or problem with editability");
        } else {
            ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::StartDrag - Can Drag enabled");
            filling = true;
            rc = PLMCCPDragServices::SetPLMClipboardObjects(components, _paths, DragClipboard);
            if (SUCCEEDED(rc)) {
                ZORPLMNavSourceTrace.TraPutLN(
                    "ZORPLMNavDropSource::StartDrag - Objects placed into drag clipboard");
                rc = PLMCCPDragServices::StartUIDrag(effects);
                // The clipboard is already filled at this point, so a drag that cannot start must
                // be cancelled to empty it again.
                if (FAILED(rc))
                    CancelDrag();
                else
                    started = true;
            }
        }
    }

    // A start that stops before the clipboard must not leave the earlier drag's
    // objects there, for a drop to paste as if this drag had moved them.
    if (earlierDragOpen && !filling)
        PLMCCPDragServices::ClearClipboard(DragClipboard);
    // The clipboard keeps references of its own; the gathering's go back on every path.
    ZORReleaseElements(components);
    if (started) {
        ZORPLMNavSourceTrace.TraPutLN(
            "ZORPLMNavDropSource::StartDrag - Drag started successfully!");
        // Raised last, once the clipboard is filled and the drag is under way; the next StartDrag
        // reads it to tell whether an earlier drag was left open.
        _isDragged = TRUE;
    } else {
        ZORPLMNavSourceTrace.TraPutLN(
            "ZORPLMNavDropSource::StartDrag - !!! ERROR - starting drag - ERROR!!!");
        _isDragged = FALSE;
    }
}

ZORBoolean ZORPLMNavDropSource::CanDrag(ZORListPtrZORIPLMComponent&, unsigned long& effects)
{
    ZORPLMNavSourceTrace.TraPutLN("PLMNavDropSource::CanDrag");
    // The default when no interaction is found: the drag is allowed, as a copy only.
    effects = DROPEFFECT_COPY;
    if (!_interaction)
        __GetEditorCCPDragItf();
    if (!_interaction)
        return TRUE;

    ZORPLMNavSourceTrace.TraPut(
        "PLMNavDropSource::CanDrag - calling PLMIEditorCCPDragInteraction.GetApprovedDragEffects");
    HRESULT rc = _interaction->GetApprovedDragEffects(_occurrences, effects);
    if (FAILED(rc)) {
        ZORPLMNavSourceTrace.TraPutLN("PLMNavDropSource::CanDrag - CANNOT Drag");
        // Overwrites the preset copy effect, so a refused drag reports no effect at all.
        effects = 0;
        return FALSE;
    }
    ZORPLMNavSourceTrace.TraPut("PLMNavDropSource::CanDrag - Drag permitted with effects: ");
    TraceEffectNames(effects);
    return TRUE;
}

void ZORPLMNavDropSource::EndDrop(unsigned long finalEffects)
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::EndDrop");
    ZORPLMNavSourceTrace.TraPut("      DropEffects: ");
    TraceEffectNames(finalEffects);

    bool windowSwitched = false;
    // The cut is to run with the source editor's window active. If it is not, it is brought
    // forward and the switch is remembered, so that the drop target's window can be put back
    // afterwards.
    if (FAILED(PLMCCPDragServices::IsEditorWindowActive(_editor))) {
        PLMCCPDragServices::FindAndActivateDNDWindow(_editor);
        windowSwitched = true;
    }
    // The cut comes first, while the source's window is active; only then is the clipboard emptied
    // and the window switched back.
    UpdateAfterDrop(finalEffects);
    PLMCCPDragServices::ClearClipboard(DragClipboard);
    if (windowSwitched)
        __PutBackToDropTargetWindow();
    _isDragged = FALSE;
}

void ZORPLMNavDropSource::UpdateAfterDrop(unsigned long finalEffects)
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::UpdateAfterDrop");
    // Only the move bit decides. Effects of 3 (copy 1 and move 2) go on to the cut, while 1, a
    // plain copy, returns here and leaves the originals alone.
    if (!(finalEffects & DROPEFFECT_MOVE))
        return;
    if (!_interaction)
        __GetEditorCCPDragItf();
    if (!_interaction)
        return;
    ZORPLMNavSourceTrace.TraPutLN("calling PLMIEditorCCPDragInteraction.DoCut");
    // Cuts the occurrences gathered at the start of the drag. A failure is only traced, so EndDrop
    // still empties the clipboard and lowers the flag.
    if (FAILED(_interaction->DoCut(_occurrences)))
        ZORPLMNavSourceTrace.TraPutLN(
            "ZORPLMNavDropSource::UpdateAfterDrop - !!!ERROR - cannot DoCut - ERROR!!!");
}

// Ends the drag without a cut; StartDrag also uses it when the drag fails to start. The
// occurrences stay held until the next reset or destruction.
void ZORPLMNavDropSource::CancelDrag()
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::CancelDrag");
    PLMCCPDragServices::ClearClipboard(DragClipboard);
    _isDragged = FALSE;
}

int ZORPLMNavDropSource::IsDragged()
{
    ZORPLMNavSourceTrace.TraPutLN("ZORPLMNavDropSource::IsDragged");
    return _isDragged == TRUE ? 1 : 0;
}

void ZORPLMNavDropSource::__PutBackToDropTargetWindow()
{
    ZORFrmLayout* layout = ZORFrmLayout::GetCurrentLayout();
    if (!layout)
        return;
    ZORListPtrZORFrmWindow windows(layout->GetWindowList(1, 2));
    // The list counts from 1, and its second window is taken as the drop target's. With fewer than
    // two windows, or a null second one, the current window stays as it is.
    if (windows.Size() >= 2 && windows[2]) {
        ZORPLMNavSourceTrace.TraPutXLN(
            "ZORPLMNavDropSource::__PutBackToDropTargetWindow - window = ",
            static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(windows[2])));
        layout->SetCurrentWindow(windows[2]);
    }
}
