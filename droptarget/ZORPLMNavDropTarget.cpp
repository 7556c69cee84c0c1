/*
 * Runs the target side of a drag: it decides the effect shown while hovering and has the drag
 * clipboard's components pasted at the target occurrence. While hovering, the base class goes
 * first, the key rule fills in an effect left at 0, and in DragOverRep the approval object may
 * change or refuse it. Drop and DropOverRep check that a drop is possible, call the base class and
 * share HandleDrop, which finds the target and hands over to HandlePaste. A refused or failed
 * paste sets the effect to 0.
 */
#include "ZORPLMNavDropTarget.h"

#include <cstdint>

#include "PLMCCPDragServices.h"
#include "ZORDragInteractionLookup.h"
#include "ZORIPLMComponent.h"
#include "ZORListRelease.h"
#include "ZORPLMNavTraces.h"
#include "ZORPathElement.h"

ZOR_DEFINE_IDENTITY(ZORPLMNavDropTarget, Implementation, ZORFrmDropTarget, "ZORNull")

static const PLMClipboardType DragClipboard = 1;

// Every line of the drop target carries the object's own address.
static void Trace(const char* text, const ZORPLMNavDropTarget* target)
{
    ZORPLMNavTargetTrace.TraPutXLN(
        text, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(target)));
}

ZORPLMNavDropTarget::ZORPLMNavDropTarget(ZORFrmEditor* editor)
    : ZORFrmDropTarget(editor),
      _interaction(nullptr)
{
    Trace("ZORPLMNavDropTarget::ZORPLMNavDropTarget", this);
}

ZORPLMNavDropTarget::~ZORPLMNavDropTarget()
{
    Trace("ZORPLMNavDropTarget::~ZORPLMNavDropTarget", this);
}

HRESULT ZORPLMNavDropTarget::GetEditorCCPDragLatetype(ZORString& lateType)
{
    lateType = "PLMNavCCPApproval";
    return S_OK;
}

void ZORPLMNavDropTarget::__GetEditorCCPDragItf()
{
    ZORLookUpDragInteraction(*this, _interaction);
}

HRESULT ZORPLMNavDropTarget::__GetTargetOccurence(ZORPathElement* path,
                                                  ZORIPLMNavOccurrence_var& target)
{
    // The frame may hand over a component of another kind: ask what it is
    // through the component base, before using it as a path element.
    ZORBaseUnknown* component = reinterpret_cast<ZORBaseUnknown*>(path);
    if (!component || !component->GetMetaObject()->IsAKindOf(ZORPathElement::MetaObject()))
        return E_FAIL;
    ZORBaseUnknown* occurrence = path->FindElementByInterface(IID_ZORIPLMNavOccurrence);
    if (!occurrence)
        return E_FAIL;
    target = occurrence;
    // The lookup's reference goes back only after the handle has been assigned, since the
    // occurrence must stay alive for the caller.
    occurrence->Release();
    return S_OK;
}

void ZORPLMNavDropTarget::__CheckKeyModifier(ZORPathElement* path, unsigned long keyState,
                                             unsigned long allowedEffects, unsigned long& effect)
{
    // Decides only where the effect is still 0, and only if a copy is allowed, even for a move.
    // With 3 allowed (COPY and MOVE) the result is 2, or 1 with Control held; with 1 allowed it is
    // 1; with 2 alone the effect stays 0.
    if (!path || effect != 0 || !(allowedEffects & DROPEFFECT_COPY))
        return;
    effect = DROPEFFECT_COPY;
    if (keyState & MK_CONTROL)
        return;
    if (allowedEffects & DROPEFFECT_MOVE)
        effect = DROPEFFECT_MOVE;
}

HRESULT ZORPLMNavDropTarget::__DropAvailableCheck(ZORPathElement* path,
                                                  unsigned long allowedEffects,
                                                  unsigned long& effect)
{
    // Sets the same three conditions as the key rule, so a drop goes on only where that rule would
    // give an effect.
    return path && effect == 0 && (allowedEffects & DROPEFFECT_COPY) ? S_OK : E_FAIL;
}

void ZORPLMNavDropTarget::DragEnter(ZORDialog* dialog, unsigned long keyState, POINTL point,
                                    unsigned long allowedEffects, unsigned long& effect)
{
    Trace("ZORPLMNavDropTarget::DragEnter", this);
    ZORFrmDropTarget::DragEnter(dialog, keyState, point, allowedEffects, effect);
}

void ZORPLMNavDropTarget::DragOver(ZORDialog* dialog, unsigned long keyState, POINTL point,
                                   unsigned long allowedEffects, unsigned long& effect)
{
    ZORFrmDropTarget::DragOver(dialog, keyState, point, allowedEffects, effect);
    __CheckKeyModifier(_currentPathElement, keyState, allowedEffects, effect);
}

void ZORPLMNavDropTarget::DragOverRep(ZORDialog* dialog, unsigned long keyState,
                                      ZORPathElement* path, unsigned long allowedEffects,
                                      unsigned long& effect)
{
    ZORFrmDropTarget::DragOverRep(dialog, keyState, path, allowedEffects, effect);
    __CheckKeyModifier(path, keyState, allowedEffects, effect);
    if (!_interaction)
        __GetEditorCCPDragItf();
    if (!_interaction)
        return; // without an approval object the rule's effect stands

    ZORListPtrZORIPLMComponent components(0);
    HRESULT rc = PLMCCPDragServices::GetPLMClipboardObjects(components, DragClipboard);
    if (FAILED(rc) || components.Size() == 0) {
        effect = 0;
    } else {
        ZORIPLMNavOccurrence_var target(nullptr);
        rc = __GetTargetOccurence(path, target);
        if (FAILED(rc) || !target) {
            effect = 0;
        } else {
            // The answer starts equal to the request, so an approval that succeeds without writing
            // one leaves the request approved.
            unsigned long requested = effect;
            unsigned long approved = effect;
            rc = _interaction->GetApprovedDropEffects(target, components, requested, approved);
            // Success is reduced to a single effect, with move first: an approved 3 or 2 gives 2,
            // and 1 gives 1.
            if (FAILED(rc))
                effect = 0;
            else
                effect = (approved & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
        }
    }
    // Reached from each branch since the list was made, refusals included; the early return above
    // comes before any reference was taken.
    ZORReleaseElements(components);
}

void ZORPLMNavDropTarget::DragLeave(ZORDialog* dialog)
{
    Trace("ZORPLMNavDropTarget::DragLeave", this);
    ZORFrmDropTarget::DragLeave(dialog);
}

void ZORPLMNavDropTarget::Drop(ZORDialog* dialog, unsigned long keyState, POINTL point,
                               unsigned long allowedEffects, unsigned long& effect)
{
    Trace("ZORPLMNavDropTarget::Drop", this);
    // Must precede the base call, which gets the same effect variable; stopping here leaves the
    // effect as it came.
    if (FAILED(__DropAvailableCheck(_currentPathElement, allowedEffects, effect)))
        return;
    ZORFrmDropTarget::Drop(dialog, keyState, point, allowedEffects, effect);
    if (FAILED(HandleDrop(dialog, keyState, _currentPathElement, allowedEffects, effect)))
        effect = 0;
}

void ZORPLMNavDropTarget::DropOverRep(ZORDialog* dialog, unsigned long keyState,
                                      ZORPathElement* path, unsigned long allowedEffects,
                                      unsigned long& effect)
{
    Trace("ZORPLMNavDropTarget::DropOverRep", this);
    if (FAILED(__DropAvailableCheck(path, allowedEffects, effect)))
        return;
    ZORFrmDropTarget::DropOverRep(dialog, keyState, path, allowedEffects, effect);
    if (FAILED(HandleDrop(dialog, keyState, path, allowedEffects, effect)))
        effect = 0;
}

HRESULT ZORPLMNavDropTarget::HandleDrop(ZORDialog*, unsigned long keyState, ZORPathElement* path,
                                        unsigned long allowedEffects, unsigned long& effect)
{
    ZORFrmEditor* editor = GetEditor();
    if (FAILED(PLMCCPDragServices::IsEditorWindowActive(editor)))
        PLMCCPDragServices::FindAndActivateDNDWindow(editor);

    ZORListPtrZORIPLMComponent components(0);
    HRESULT result = PLMCCPDragServices::GetPLMClipboardObjects(components, DragClipboard);
    if (SUCCEEDED(result) && components.Size() > 0) {
        ZORIPLMNavOccurrence_var target(nullptr);
        result = __GetTargetOccurence(path, target);
        if (SUCCEEDED(result) && !!target) {
            // Starts from 0 because the key rule leaves any other value alone. The request thus
            // follows from the keys at the drop, not from the effect last shown.
            unsigned long requested = 0;
            __CheckKeyModifier(path, keyState, allowedEffects, requested);
            result = HandlePaste(target, components, requested, effect);
        }
    }
    ZORReleaseElements(components);
    return result;
}

HRESULT ZORPLMNavDropTarget::HandlePaste(ZORIPLMNavOccurrence_var& target,
                                         ZORListPtrZORIPLMComponent& components,
                                         unsigned long& requestedEffect, unsigned long& effect)
{
    // Cleared first so that the early returns below report no effect.
    effect = 0;
    if (!_interaction)
        __GetEditorCCPDragItf();
    // Hovering goes on without an approval object, but a paste cannot, since DoPaste is that
    // object's operation.
    if (!_interaction)
        return E_FAIL;
    unsigned long approved = 0;
    HRESULT rc =
        _interaction->GetApprovedDropEffects(target, components, requestedEffect, approved);
    if (FAILED(rc))
        return rc;
    // Pastes with the approved effect, not the requested one: if a move (2) was requested and only
    // a copy (1) approved, DoPaste gets 1.
    rc = _interaction->DoPaste(target, components, approved, effect);
    if (SUCCEEDED(rc))
        return rc;
    // DoPaste may have written an effect before it failed. A 0 lacks the MOVE bit, without which
    // the source's UpdateAfterDrop cuts nothing.
    effect = 0;
    return E_FAIL;
}
