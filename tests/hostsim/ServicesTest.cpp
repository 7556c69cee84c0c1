// The stand-in's frame and drag services: the clipboard's references, window
// activation, the layout's window list and the base callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "PLMCCPDragServices.h"
#include "World.h"
#include "ZORCSO.h"
#include "ZORFrmDropTarget.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORIPLMComponent.h"
#include "ZORMetaClass.h"

using namespace hostsim;

namespace {

// Fixture that gives each test a new world of two editors and their windows, built only after the
// base fixture's own setup has run.
class ServicesTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        world_ = std::make_unique<World>();
    }
    // Dropping the world in this hook matters because a fixture's members are otherwise destroyed
    // only after TearDown has finished.
    void ReleaseAll() override { world_.reset(); }

    std::unique_ptr<World> world_;
};

TEST_F(ServicesTest, ClipboardKeepsItsOwnReferencesAndHandsOutOnePerRead)
{
    PathElement* path = world_->Node("a");
    Component* component = World::ComponentOf(path);
    ZORListPtrZORIPLMComponent components;
    components.Append(component);
    ZORListValZORBaseUnknown_var paths;
    paths.Append(ZORBaseUnknown_var(path));
    // The baseline is taken once both lists are filled, so references they may hold are already
    // counted and later differences come from the clipboard calls alone.
    unsigned long before = control::RefCount(component);

    ASSERT_EQ(PLMCCPDragServices::SetPLMClipboardObjects(components, paths, 1), S_OK);
    EXPECT_EQ(control::RefCount(component), before + 1);
    EXPECT_EQ(control::ClipboardPaths(), (std::vector<ZORBaseUnknown*>{path}));

    ZORListPtrZORIPLMComponent read;
    ASSERT_EQ(PLMCCPDragServices::GetPLMClipboardObjects(read, 1), S_OK);
    ASSERT_EQ(read.Size(), 1);
    EXPECT_EQ(read[1], component);
    // One extra reference is the clipboard's, the other came with the read. These lists count from
    // 1, so read[1] is the first entry.
    EXPECT_EQ(control::RefCount(component), before + 2);
    // The reader owns the reference it was handed. Without this release the count after clearing
    // would be before + 1.
    read[1]->Release();

    PLMCCPDragServices::ClearClipboard(1);
    EXPECT_EQ(control::RefCount(component), before);
    ZORListPtrZORIPLMComponent empty;
    // Reading a cleared clipboard succeeds with an empty list; it is not an error.
    EXPECT_EQ(PLMCCPDragServices::GetPLMClipboardObjects(empty, 1), S_OK);
    EXPECT_EQ(empty.Size(), 0);
}

TEST_F(ServicesTest, StartUIDragHookRunsInsideEverySuccessfulStart)
{
    std::vector<std::string> seen;
    // The hook records the newest journal line while the start is still running, which shows that
    // the call is journalled before the hook runs.
    control::SetStartUIDragHook([&seen] { seen.push_back(control::Journal().back()); });
    EXPECT_EQ(PLMCCPDragServices::StartUIDrag(3), S_OK);
    control::FailOp(control::Op::StartUIDrag);
    EXPECT_EQ(PLMCCPDragServices::StartUIDrag(1), E_FAIL);
    EXPECT_EQ(seen, std::vector<std::string>{"PLMCCPDragServices::StartUIDrag(3)"});
    // The reset removes the hook as well, so the start with 2 leaves the count at 1. The hook
    // refers to the local vector and must not outlive this test.
    control::Reset();
    PLMCCPDragServices::StartUIDrag(2);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ServicesTest, EditorWindowIsActiveWhenItLeadsTheLayout)
{
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->source), S_OK);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->target), E_FAIL);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(nullptr), E_FAIL);

    // Activation moves the target's window to the front, turning the order source, target into
    // target, source.
    PLMCCPDragServices::FindAndActivateDNDWindow(&world_->target);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->target), S_OK);
    // The window list answers most recent first: the one active before is second.
    ZORListPtrZORFrmWindow& windows = ZORFrmLayout::GetCurrentLayout()->GetWindowList(1, 2);
    ASSERT_EQ(windows.Size(), 2);
    EXPECT_EQ(windows[1], &world_->targetWindow);
    EXPECT_EQ(windows[2], &world_->sourceWindow);
    ZORFrmLayout::GetCurrentLayout()->SetCurrentWindow(windows[2]);
    EXPECT_EQ(world_->layout.ActiveWindow(), &world_->sourceWindow);
}

TEST_F(ServicesTest, EditorAnswersItsSelection)
{
    PathElement* path = world_->Node("a");
    world_->Select(path);
    // A null element still takes a place in the selection: the size becomes 2 and the second entry
    // reads back as null.
    world_->Select(nullptr);
    EXPECT_EQ(ZORFrmEditor::GetCurrentEditor(), &world_->source);
    ZORCSO* selection = world_->source.GetCSO();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetSize(), 2);
    EXPECT_EQ(selection->GetElement(1), path);
    EXPECT_EQ(selection->GetElement(2), nullptr);
    // An absent selection is a null pointer, which callers must tell apart from a selection object
    // with no elements.
    world_->source.SetSelectionAbsent(true);
    EXPECT_EQ(world_->source.GetCSO(), nullptr);
}

TEST_F(ServicesTest, PathElementFindsTheDeepestObjectAnsweringTheInterface)
{
    PathElement* leaf = world_->Node("leaf");
    Occurrence* occurrence = World::OccurrenceOf(leaf);
    Object* root = world_->Plain("root");
    // The path runs from the root down, so the occurrence, placed last, is the deepest object.
    PathElement path({root, occurrence});
    ZORBaseUnknown* found = path.FindElementByInterface(IID_ZORIPLMNavOccurrence);
    EXPECT_EQ(found, occurrence);
    // The search result carries its own reference, which the caller gives back. The failed search
    // below returns null and leaves nothing to release.
    found->Release();
    EXPECT_EQ(path.FindElementByInterface(IID_ZORIPLMComponent), nullptr);
    // A null object leaves no hole in the path.
    PathElement holed({root, nullptr, occurrence});
    // Root stays at 1 and the occurrence closes up from the third place to 2.
    ASSERT_EQ(holed.Length(), 2);
    EXPECT_EQ(holed.Object(2), occurrence);
    EXPECT_TRUE(path.GetMetaObject()->IsAKindOf(ZORPathElement::MetaObject()));
}

// Makes the base class's current path readable to the test. It overrides no callback, so DragOver
// runs the base version directly.
class ProbeTarget : public ZORFrmDropTarget {
public:
    ProbeTarget() : ZORFrmDropTarget(nullptr) {}
    ZORPathElement* Current() const { return _currentPathElement; }
};

TEST_F(ServicesTest, BaseCallbacksSetTheEffectAndPathTheTestAsksFor)
{
    ProbeTarget target;
    unsigned long effect = 0;
    // With nothing asked for, the base callback leaves the effect at 0 and the path null.
    target.DragOver(&world_->dialog, 0, POINTL{1, 2}, 3, effect);
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(target.Current(), nullptr);

    PathElement* path = world_->Node("a");
    control::SetBaseEffect(2);
    control::SetBasePath(path);
    target.DragOver(&world_->dialog, 0, POINTL{1, 2}, 3, effect);
    EXPECT_EQ(effect, 2u);
    EXPECT_EQ(target.Current(), path);
    // Both DragOver calls are journalled, including the one made before an effect and path were
    // set.
    EXPECT_EQ(control::CountCalls("ZORFrmDropTarget::DragOver("), 2);
}

} // namespace
