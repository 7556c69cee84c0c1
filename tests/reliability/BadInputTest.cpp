// Bad inputs at the public entry points: null pointers, objects of the wrong
// kind, lists with null slots, unknown bits, calls out of order.
#include <gtest/gtest.h>

#include <memory>

#include "DropFixture.h"
#include "PLMCCPDragServices.h"
#include "ZORPLMNavDropSource.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

const POINTL Point = {0, 0};
// As a key state 8 is MK_CONTROL, but as an effect it is neither COPY (1) nor MOVE (2). 0x80000000
// holds none of these bits and 0xFFFFFFFF holds all of them.
const unsigned long UnknownBits[] = {8, 0x80000000ul, 0xFFFFFFFFul};

class BadInputTest : public DropFixture {};

TEST_F(BadInputTest, NullDialogAndNullPathEverywhere)
{
    ZORPLMNavDropTarget target(nullptr);
    // With something to paste, the zero effects below come from the null arguments and not from an
    // empty clipboard.
    FillClipboard(1);
    unsigned long effect = 0;
    target.DragEnter(nullptr, 0, Point, 3, effect);
    target.DragOver(nullptr, 0, Point, 3, effect);
    EXPECT_EQ(effect, 0u); // no current path element
    target.DragOverRep(nullptr, 0, nullptr, 3, effect);
    EXPECT_EQ(effect, 0u);
    target.Drop(nullptr, 0, Point, 3, effect);
    target.DropOverRep(nullptr, 0, nullptr, 3, effect);
    EXPECT_EQ(effect, 0u);
    // HandleDrop returns a result, so here the refusal shows as E_FAIL and not only as an effect
    // of 0.
    EXPECT_EQ(target.HandleDrop(nullptr, 0, nullptr, 3, effect), E_FAIL);
    target.DragLeave(nullptr);
    EXPECT_EQ(control::DocumentApproval().pastes, 0);
}

TEST_F(BadInputTest, PathThatIsNoPathElementYieldsNoTarget)
{
    ZORPLMNavDropTarget target(&world_->target);
    FillClipboard(1);
    // The cast changes only the static type, so the target has to find out at run time that the
    // object is no path element.
    ZORPathElement* notAPath = reinterpret_cast<ZORPathElement*>(world_->Plain("plain"));
    unsigned long effect = 0;
    target.DragOverRep(&world_->dialog, 0, notAPath, 3, effect);
    EXPECT_EQ(effect, 0u);
    target.DropOverRep(&world_->dialog, 0, notAPath, 3, effect);
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(target.HandleDrop(&world_->dialog, 0, notAPath, 3, effect), E_FAIL);
    // The refusal comes before the approval is asked, so not even a request is recorded.
    EXPECT_TRUE(control::DocumentApproval().requested.empty());
}

TEST_F(BadInputTest, UnknownBitsInEffectsAndKeys)
{
    ZORPLMNavDropTarget target(&world_->target);
    FillClipboard(1);
    for (unsigned long bits : UnknownBits) {
        SCOPED_TRACE(bits);
        // As allowed effects: only COPY and MOVE are read.
        unsigned long effect = 0;
        target.DropOverRep(&world_->dialog, 0, targetPath_, bits, effect);
        // Only 0xFFFFFFFF contains COPY, and it contains MOVE too; with no Control held the result
        // is MOVE, 2. For 8 and 0x80000000 nothing usable is allowed and the effect stays 0.
        EXPECT_EQ(effect, (bits & 1) ? 2u : 0u);
        // As key state: only Control is read.
        effect = 0;
        target.DragOverRep(&world_->dialog, bits, targetPath_, 3, effect);
        // 8 and 0xFFFFFFFF include Control and give COPY, 1; 0x80000000 does not and gives MOVE,
        // 2.
        EXPECT_EQ(effect, (bits & MK_CONTROL) ? 1u : 2u);
        // As an incoming effect: the rule leaves it and the drop is not available.
        effect = bits;
        // The two calls above start from 0 because a nonzero incoming effect is kept, as this one
        // shows.
        target.DropOverRep(&world_->dialog, 0, targetPath_, 3, effect);
        EXPECT_EQ(effect, bits);
    }
    ZORPLMNavDropSource source(&world_->source);
    for (unsigned long bits : UnknownBits) {
        source.EndDrop(bits);
        EXPECT_EQ(source.IsDragged(), 0);
    }
}

TEST_F(BadInputTest, CallsWithoutADrag)
{
    ZORPLMNavDropSource source(&world_->source);
    ZORPLMNavDropTarget target(&world_->target);
    source.EndDrop(2);
    source.CancelDrag();
    unsigned long effect = 0;
    // Path, editor and allowed effects are all usable here, so the empty clipboard alone accounts
    // for the effect of 0.
    target.DropOverRep(&world_->dialog, 0, targetPath_, 3, effect); // empty clipboard
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(source.IsDragged(), 0);
    EXPECT_EQ(control::DocumentApproval().pastes, 0);
}

TEST_F(BadInputTest, TwoDragsInARowWithoutAnEnd)
{
    PathElement* first = world_->Node("first");
    world_->Select(first);
    ZORPLMNavDropSource source(&world_->source);
    ZORBaseUnknown* occurrence = World::OccurrenceOf(first);
    // Read after the selection and the source are set up, so that later changes come from the two
    // starts alone. A reference leaked by the first start would show as before + 2.
    unsigned long before = control::RefCount(occurrence);
    source.StartDrag();
    source.StartDrag();
    EXPECT_EQ(source.IsDragged(), 1);
    EXPECT_EQ(control::RefCount(occurrence), before + 1); // the first start's given back
    // The second start replaces the clipboard's content; adding to it would leave two entries.
    EXPECT_EQ(control::ClipboardComponents().size(), 1u);
    source.EndDrop(1);
}

// Gathers a list with null slots around a component.
class NullSlotSource : public ZORPLMNavDropSource {
public:
    NullSlotSource(ZORFrmEditor* editor, ZORIPLMComponent* component)
        : ZORPLMNavDropSource(editor),
          _component(component)
    {
    }
    // Stands in for the editor's selection: StartDrag receives null, component, null.
    HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent& components) override
    {
        components.Append(nullptr);
        // Each entry carries a reference that the receiver gives back. Without this call the count
        // checked after StartDrag would be 2 instead of 3, one short of its real holders.
        _component->AddRef();
        components.Append(_component);
        components.Append(nullptr);
        return S_OK;
    }
    ZORIPLMComponent* _component;
};

TEST_F(BadInputTest, ListsWithNullSlots)
{
    Component* component = World::ComponentOf(world_->Node("c"));
    NullSlotSource source(&world_->source, component);
    source.StartDrag();
    EXPECT_EQ(source.IsDragged(), 1);
    // Three slots go in and one component comes out, so the nulls on either side are skipped
    // without ending the walk.
    EXPECT_EQ(control::ClipboardComponents(), std::vector<ZORBaseUnknown*>{component});
    EXPECT_EQ(control::RefCount(component), 3u); // creator, occurrence, clipboard

    ZORPLMNavDropTarget target(&world_->target);
    ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(targetPath_);
    ZORListPtrZORIPLMComponent components;
    components.Append(nullptr);
    // The request is COPY, 1. A list holding nothing but a null slot still succeeds, and the
    // requested effect is handed back.
    unsigned long requested = 1, effect = 0;
    EXPECT_EQ(target.HandlePaste(occurrence, components, requested, effect), S_OK);
    EXPECT_EQ(effect, 1u);
    source.EndDrop(effect);
}

TEST_F(BadInputTest, HandlePasteWithANullTarget)
{
    ZORPLMNavDropTarget target(&world_->target);
    ZORIPLMNavOccurrence_var none;
    // Left empty, so the null target is the only unusual thing about the request.
    ZORListPtrZORIPLMComponent components;
    unsigned long requested = 2, effect = 0;
    EXPECT_EQ(target.HandlePaste(none, components, requested, effect), S_OK);
    // Asked and pasted with the null target as it came.
    EXPECT_EQ(control::DocumentApproval().targets,
              (std::vector<ZORBaseUnknown*>{nullptr, nullptr}));
}

} // namespace
