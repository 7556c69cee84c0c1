/*
 * Drives one drag source and two drop targets over a scene, and spells out by hand the host calls
 * that the module's feedback and gathering are measured against. The constructor puts the document
 * approval and the base path in place and makes a warm-up call, so the measured calls find that
 * state ready. Both gathering variants give back what they collected before returning, which lets
 * them be repeated without references piling up. The functions at the end answer identity
 * questions or read a static pointer, and need no drag in progress.
 */
#include "Operations.h"

#include "ListItems.h"
#include "PLMCCPDragServices.h"
#include "ZORCSO.h"
#include "ZORIPLMComponent.h"
#include "ZORObject.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "ZORPathElement.h"
#include "control/Panel.h"

static const PLMClipboardType DragClipboard = 1;
// Copy is 1 and move is 2, so the mask passed to the targets is 3.
static const unsigned long Allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE;
static const POINTL Point = {10, 20};

/// A drag source whose occurrences can be given back between gatherings, as
/// the next drag would give them back.
class GatheringSource : public ZORPLMNavDropSource {
public:
    using ZORPLMNavDropSource::__Reset;
    using ZORPLMNavDropSource::ZORPLMNavDropSource;
};

Operations::Operations(Scene& scene)
    : scene_(scene),
      source_(new GatheringSource(&scene.world.source)),
      target_(new ZORPLMNavDropTarget(&scene.world.target)),
      frameTarget_(new ZORFrmDropTarget(&scene.world.target))
{
    // The handle must hold the object before Release drops the creation reference; from then on
    // documentApproval_ keeps the approval alive.
    ZORObject* document = new ZORObject("PLMDocumentCCPApproval", nullptr);
    documentApproval_ = document;
    document->Release();
    hostsim::control::SetBasePath(scene.TargetPath());
    // The first identity question and the approval lookup happen here, once.
    unsigned long effect = 0;
    target_->DragOverRep(&scene.world.dialog, 0, scene.TargetPath(), Allowed, effect);
}

Operations::~Operations()
{
    // The base path was set through a free function, not on a member, so it would outlast this
    // object unless cleared here.
    hostsim::control::ClearBaseActions();
    // Emptied by hand because members are destroyed after this body, which would be after the
    // targets and the source are released.
    documentApproval_ = nullptr;
    frameTarget_->Release();
    target_->Release();
    source_->Release();
}

unsigned long Operations::DragOver(ZORFrmDropTarget& target)
{
    unsigned long effect = 0;
    target.DragOver(&scene_.world.dialog, 0, Point, Allowed, effect);
    return effect;
}

unsigned long Operations::DragOverRep()
{
    unsigned long effect = 0;
    target_->DragOverRep(&scene_.world.dialog, 0, scene_.TargetPath(), Allowed, effect);
    return effect;
}

// The host's answer to whether `object` is a path element, as the module must ask it.
static bool IsPathElement(ZORBaseUnknown* object)
{
    return object->GetMetaObject()->IsAKindOf(ZORPathElement::MetaObject());
}

// The frame's answer stands unless there are components, the path is of the right kind and the
// approval succeeds; only then does the approved effect, which starts as a move, replace it.
unsigned long Operations::BareDragOverRep()
{
    ZORPathElement* path = scene_.TargetPath();
    unsigned long effect = 0;
    frameTarget_->DragOverRep(&scene_.world.dialog, 0, path, Allowed, effect);
    ZORListPtrZORIPLMComponent components(0);
    if (SUCCEEDED(PLMCCPDragServices::GetPLMClipboardObjects(components, DragClipboard)) &&
        components.Size() > 0 && IsPathElement(reinterpret_cast<ZORBaseUnknown*>(path))) {
        ZORBaseUnknown* occurrence = path->FindElementByInterface(IID_ZORIPLMNavOccurrence);
        ZORIPLMNavOccurrence_var target(occurrence);
        // The handle keeps the occurrence, so the reference returned by the search is given back
        // at once.
        occurrence->Release();
        unsigned long requested = DROPEFFECT_MOVE;
        unsigned long approved = requested;
        if (SUCCEEDED(
                documentApproval_->GetApprovedDropEffects(target, components, requested, approved)))
            effect = approved;
    }
    // Stands outside the condition so that components read from the clipboard are released even
    // when the path is of another kind.
    ReleaseItems(components);
    return effect;
}

int Operations::GetSelectedObjects()
{
    ZORListPtrZORIPLMComponent components(0);
    source_->GetSelectedObjects(components);
    int size = components.Size();
    ReleaseItems(components);
    // Without this the source would still hold this gathering's occurrences when the next call
    // begins.
    source_->__Reset();
    return size;
}

// Per element: the kind check, a handle kept to the path element, the
// occurrence search, its related object queried for the component, the
// occurrence's reference kept; then everything kept given back.
int Operations::BareGetSelectedObjects()
{
    ZORListPtrZORIPLMComponent components(0);
    ZORListPtrZORIPLMNavOccurrence occurrences(0);
    ZORListValZORBaseUnknown_var paths(0);
    ZORCSO* selection = scene_.world.source.GetCSO();
    int size = selection->GetSize();
    // Selection elements are numbered from 1, so a size of 3 visits 1, 2 and 3.
    for (int i = 1; i <= size; ++i) {
        ZORBaseUnknown* element = selection->GetElement(i);
        if (!IsPathElement(element))
            continue;
        paths.Append(ZORBaseUnknown_var(element));
        auto* occurrence = static_cast<ZORIPLMNavOccurrence*>(
            static_cast<ZORPathElement*>(element)->FindElementByInterface(
                IID_ZORIPLMNavOccurrence));
        ZORBaseUnknown* related = nullptr;
        occurrence->GetRelatedObject(&related);
        ZORIPLMComponent* component = nullptr;
        related->QueryInterface(IID_ZORIPLMComponent, reinterpret_cast<void**>(&component));
        related->Release();
        // The references from the search and the query pass to the lists, and ReleaseItems gives
        // them back below; only the related object is released inside the loop.
        occurrences.Append(occurrence);
        components.Append(component);
    }
    // Skipped elements do not count: 5 selected with 2 of another kind give 3. The size is taken
    // before the items are released.
    size = components.Size();
    ReleaseItems(components);
    ReleaseItems(occurrences);
    paths.RemoveAll();
    return size;
}

unsigned long Operations::WholeDrag()
{
    source_->StartDrag();
    // The targets are offered what the source declared in StartDrag, or 0 when nothing was
    // recorded.
    unsigned long allowed = hostsim::control::LastUIDragEffects().value_or(0);
    ZORPathElement* path = scene_.TargetPath();
    unsigned long effect = 0;
    target_->DragEnter(&scene_.world.dialog, 0, Point, allowed, effect);
    // Cleared before each callback so that none starts from the previous answer, and EndDrop
    // receives the effect of the drop alone.
    effect = 0;
    target_->DragOver(&scene_.world.dialog, 0, Point, allowed, effect);
    effect = 0;
    target_->DragOverRep(&scene_.world.dialog, 0, path, allowed, effect);
    effect = 0;
    target_->DropOverRep(&scene_.world.dialog, 0, path, allowed, effect);
    source_->EndDrop(effect);
    return effect;
}

const char* ClassNameQuery()
{
    return ZORPLMNavDropTarget::ClassName();
}

int IsAKindOfQuery(const ZORBaseUnknown& object)
{
    return object.IsAKindOf("ZORPLMNavDropTarget");
}

ZORMetaClass* MetaObjectQuery(const ZORBaseUnknown& object)
{
    return object.GetMetaObject();
}

// The pointer itself is volatile, so each call performs a real load instead of being folded into a
// constant null.
static ZORMetaClass* volatile StaticMetaClass = nullptr;

ZORMetaClass* StaticRead()
{
    return StaticMetaClass;
}
