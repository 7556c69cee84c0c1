// Each fault switch of the stand-in makes its operation fail, at the time asked.
#include <gtest/gtest.h>

#include <functional>

#include "HostTest.h"
#include "PLMCCPDragServices.h"
#include "World.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORIPLMComponent.h"

using namespace hostsim;
using control::Op;

namespace {

// Gives each test a world with node "a" selected and its component on the clipboard, so that the
// selection and clipboard probes have something to find while no fault is set.
class FaultsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        world_ = std::make_unique<World>();
        path_ = world_->Node("a");
        world_->Select(path_);
        ZORListPtrZORIPLMComponent components;
        components.Append(World::ComponentOf(path_));
        ZORListValZORBaseUnknown_var paths;
        PLMCCPDragServices::SetPLMClipboardObjects(components, paths, 1);
    }
    // path_ is a plain pointer got from the world, so it is not released separately and must not
    // be used after this.
    void ReleaseAll() override { world_.reset(); }

    std::unique_ptr<World> world_;
    PathElement* path_ = nullptr;
};

// True when the operation succeeds; each gives back what it took.
struct Probe {
    // The callable below has to perform this operation exactly once per run: with FailOp(op, 2) a
    // probe performing it twice would already fail on its first run.
    Op op;
    std::function<bool(FaultsTest&, World&, PathElement*)> succeeds;
};

// Judges by the pointer handed out rather than by the result code, and releases it so that
// repeated runs leave the reference count unchanged.
bool Query(PathElement* path)
{
    void* found = nullptr;
    World::ComponentOf(path)->QueryInterface(IID_ZORIPLMComponent, &found);
    if (found)
        static_cast<ZORBaseUnknown*>(found)->Release();
    return found != nullptr;
}

const Probe probes[] = {
    {Op::Allocation,
     [](FaultsTest&, World&, PathElement*) {
         // A failed allocation shows as a null pointer, not as an exception, so the release needs
         // the test.
         Component* c = new Component("x");
         if (c)
             c->Release();
         return c != nullptr;
     }},
    {Op::Query, [](FaultsTest&, World&, PathElement* p) { return Query(p); }},
    {Op::PathSearch,
     [](FaultsTest&, World&, PathElement* p) {
         ZORBaseUnknown* o = p->FindElementByInterface(IID_ZORIPLMNavOccurrence);
         if (o)
             o->Release();
         return o != nullptr;
     }},
    {Op::RelatedObject,
     [](FaultsTest&, World&, PathElement* p) {
         ZORBaseUnknown* related = nullptr;
         World::OccurrenceOf(p)->GetRelatedObject(&related);
         if (related)
             related->Release();
         return related != nullptr;
     }},
    {Op::ClipboardFill,
     [](FaultsTest&, World&, PathElement*) {
         ZORListPtrZORIPLMComponent none;
         ZORListValZORBaseUnknown_var paths;
         ZORListPtrZORIPLMComponent keep;
         // Reads the present content so that the fill puts the same components back; the
         // ClipboardRead probe that follows in the table still has to find one.
         PLMCCPDragServices::GetPLMClipboardObjects(keep, 1);
         bool ok = SUCCEEDED(PLMCCPDragServices::SetPLMClipboardObjects(keep, paths, 1));
         // The list counts from 1, and the read gave one reference per component, which is
         // returned here.
         for (int i = 1; i <= keep.Size(); ++i)
             keep[i]->Release();
         return ok;
     }},
    {Op::ClipboardRead,
     [](FaultsTest&, World&, PathElement*) {
         ZORListPtrZORIPLMComponent read;
         bool ok = SUCCEEDED(PLMCCPDragServices::GetPLMClipboardObjects(read, 1));
         for (int i = 1; i <= read.Size(); ++i)
             read[i]->Release();
         // Success also needs exactly one component, the one SetUp put on the clipboard.
         return ok && read.Size() == 1;
     }},
    {Op::StartUIDrag, [](FaultsTest&, World&,
                         PathElement*) { return SUCCEEDED(PLMCCPDragServices::StartUIDrag(1)); }},
    {Op::WindowQuery,
     [](FaultsTest&, World& w, PathElement*) {
         return SUCCEEDED(PLMCCPDragServices::IsEditorWindowActive(&w.source));
     }},
    {Op::LayoutLookup,
     [](FaultsTest&, World&, PathElement*) { return ZORFrmLayout::GetCurrentLayout() != nullptr; }},
    {Op::CurrentEditor,
     [](FaultsTest&, World&, PathElement*) { return ZORFrmEditor::GetCurrentEditor() != nullptr; }},
    {Op::Selection,
     [](FaultsTest&, World& w, PathElement*) { return w.source.GetCSO() != nullptr; }},
};

TEST_F(FaultsTest, EachSwitchFailsItsOperationAtTheTimeAsked)
{
    for (const Probe& probe : probes) {
        SCOPED_TRACE(control::OpName(probe.op));
        // Ends the lasting fault the previous probe left behind, which could otherwise spoil this
        // probe's first run.
        control::ClearFaults();
        EXPECT_TRUE(probe.succeeds(*this, *world_, path_));

        // The count 2 lets the first run pass and fails the second; the fault is then spent, so
        // the third passes.
        control::FailOp(probe.op, 2);
        EXPECT_TRUE(probe.succeeds(*this, *world_, path_));
        EXPECT_FALSE(probe.succeeds(*this, *world_, path_));
        EXPECT_TRUE(probe.succeeds(*this, *world_, path_));

        // With the last argument true the fault stays: the first run fails and so does the one
        // after it.
        control::FailOp(probe.op, 1, true);
        EXPECT_FALSE(probe.succeeds(*this, *world_, path_));
        EXPECT_FALSE(probe.succeeds(*this, *world_, path_));
    }
}

// The operations that answer with a result code, each returning it.
struct Coded {
    // The call hands back the raw code, because a test with SUCCEEDED would make 7 and S_OK look
    // alike.
    Op op;
    std::function<HRESULT(World&, PathElement*)> call;
};

const Coded codedOps[] = {
    {Op::Query,
     [](World&, PathElement* p) {
         void* found = nullptr;
         HRESULT rc = World::ComponentOf(p)->QueryInterface(IID_ZORIPLMComponent, &found);
         if (found)
             static_cast<ZORBaseUnknown*>(found)->Release();
         return rc;
     }},
    {Op::RelatedObject,
     [](World&, PathElement* p) {
         ZORBaseUnknown* related = nullptr;
         HRESULT rc = World::OccurrenceOf(p)->GetRelatedObject(&related);
         if (related)
             related->Release();
         return rc;
     }},
    {Op::ClipboardFill,
     [](World&, PathElement*) {
         ZORListPtrZORIPLMComponent none;
         ZORListValZORBaseUnknown_var paths;
         // Filling with an empty list is enough here, since the ClipboardRead entry after it looks
         // at the code and not at the number of components.
         return PLMCCPDragServices::SetPLMClipboardObjects(none, paths, 1);
     }},
    {Op::ClipboardRead,
     [](World&, PathElement*) {
         ZORListPtrZORIPLMComponent read;
         return PLMCCPDragServices::GetPLMClipboardObjects(read, 1);
     }},
    {Op::StartUIDrag, [](World&, PathElement*) { return PLMCCPDragServices::StartUIDrag(1); }},
    {Op::WindowQuery,
     [](World& w, PathElement*) { return PLMCCPDragServices::IsEditorWindowActive(&w.source); }},
};

TEST_F(FaultsTest, SuccessAnswersWithTheCodeChosenForItsOperation)
{
    for (const Coded& coded : codedOps) {
        SCOPED_TRACE(control::OpName(coded.op));
        control::ClearFaults();
        EXPECT_EQ(coded.call(*world_, path_), S_OK);
        // 7 is not negative, so it counts as success for SUCCEEDED but differs from S_OK.
        control::SucceedWith(coded.op, 7);
        EXPECT_EQ(control::SuccessCode(coded.op), 7);
        EXPECT_EQ(coded.call(*world_, path_), 7);
        // The success code 7 is still set at this point, so the negative answer shows that a fault
        // takes precedence over it.
        control::FailOp(coded.op);
        EXPECT_LT(coded.call(*world_, path_), 0);
    }
    // Clearing the faults also puts the chosen success codes back to S_OK.
    control::ClearFaults();
    EXPECT_EQ(control::SuccessCode(Op::Query), S_OK);
}

TEST_F(FaultsTest, NthFallibleOperationOfAnyKind)
{
    // SetUp has already filled the clipboard, itself a fallible operation; the exact list checked
    // below has to hold only what follows.
    control::ClearFaults();
    // The count runs across kinds: the editor is operation 1 and passes, the layout is 2 and
    // fails, the second layout call is 3 and passes. The failed call still appears among the
    // performed ones.
    control::FailNth(2);
    EXPECT_NE(ZORFrmEditor::GetCurrentEditor(), nullptr);
    EXPECT_EQ(ZORFrmLayout::GetCurrentLayout(), nullptr);
    EXPECT_NE(ZORFrmLayout::GetCurrentLayout(), nullptr);
    EXPECT_EQ(control::InjectedFailures(), 1);
    EXPECT_EQ(control::PerformedOps(),
              (std::vector<Op>{Op::CurrentEditor, Op::LayoutLookup, Op::LayoutLookup}));

    // A lasting fault from the first operation on hits whatever comes, here the editor and then a
    // query.
    control::FailNth(1, true);
    EXPECT_EQ(ZORFrmEditor::GetCurrentEditor(), nullptr);
    EXPECT_FALSE(Query(path_));
}

TEST_F(FaultsTest, ObjectCanRefuseOneInterface)
{
    // The refusal is for one interface of one object, so asking the same component for
    // IID_IUnknown still succeeds and gives a reference to release.
    control::RefuseQuery(World::ComponentOf(path_), IID_ZORIPLMComponent);
    EXPECT_FALSE(Query(path_));
    void* unknown = nullptr;
    EXPECT_EQ(World::ComponentOf(path_)->QueryInterface(IID_IUnknown, &unknown), S_OK);
    static_cast<ZORBaseUnknown*>(unknown)->Release();
}

} // namespace
