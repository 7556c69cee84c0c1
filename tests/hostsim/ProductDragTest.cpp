// Whole drags of the module's frame classes over the product model, through
// the frame driver and the document-level approval's product rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Bicycle.h"
#include "Component.h"
#include "EditorDropSource.h"
#include "FrameDriver.h"
#include "HostTest.h"
#include "Layout.h"
#include "NavigationEditor.h"
#include "ProductModel.h"
#include "ProductTree.h"
#include "RowPointer.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

using Paths = std::vector<std::string>;

// Two editors show one bicycle model: drags start from the left one's selection and land on rows
// of the right one. Drag selects, points, runs the frame driver and returns the outcome, which the
// tests hold against tree snapshots taken before and after. Because both editors follow the same
// model, a drop made in one changes what the other shows.
class ProductDragTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        model_ = MakeBicycle();
        left_ = std::make_unique<NavigationEditor>("left", *model_, "bicycle", &layout_);
        right_ = std::make_unique<NavigationEditor>("right", *model_, "bicycle", &layout_);
        control::SetCurrentLayout(&layout_);
        // The current layout and editor are state outside the fixture's objects, so a test that
        // changes the current editor has to put this one back.
        control::SetCurrentEditor(left_.get());
        source_ = new navsim::EditorDropSource(left_.get());
        plainSource_ = new ZORPLMNavDropSource(left_.get());
        target_ = new ZORPLMNavDropTarget(right_.get());
    }
    void ReleaseAll() override
    {
        // The sources and the target were made from raw editor pointers, so they go before the
        // editors, and the editors go before the model. Each Release gives back the reference that
        // came with new.
        for (ZORBaseUnknown* object : std::vector<ZORBaseUnknown*>{source_, plainSource_, target_})
            object->Release();
        right_.reset();
        left_.reset();
        model_.reset();
    }

    // The pointer over a row of the target editor, as the frame's hit test finds it.
    Pointer Over(const std::string& path)
    {
        // A fatal assertion cannot be used in a function that returns a value, so a missing row is
        // reported here and the test goes on.
        EXPECT_NE(right_->Find(path), nullptr) << "no row " << path;
        return PointerAt(*right_, path);
    }

    // Drags the one node at from, by the default source unless another is given. The pointer
    // passes over the root row before it reaches onto, so the target sees a change of row before
    // the release.
    DragOutcome Drag(const std::string& from, const std::string& onto, unsigned long keys,
                     ZORFrmDropSource* source = nullptr)
    {
        // Select adds to the selection, so without this a second Drag in one test would carry the
        // earlier node too.
        left_->ClearSelection();
        EXPECT_TRUE(left_->Select(from));
        DragRequest request;
        request.source = source ? source : source_;
        request.target = target_;
        request.pointers = {Over("bicycle"), Over(onto)};
        request.keys = keys;
        return FrameDriver().Run(request);
    }

    ProductTree Tree() { return ProductTree::Of(model_->Find("bicycle")); }

    Layout layout_;
    std::unique_ptr<ProductModel> model_;
    std::unique_ptr<NavigationEditor> left_;
    std::unique_ptr<NavigationEditor> right_;
    ZORFrmDropSource* source_ = nullptr;
    ZORFrmDropSource* plainSource_ = nullptr;
    ZORFrmDropTarget* target_ = nullptr;
};

TEST_F(ProductDragTest, MoveCutsTheOriginalAndCopyWithControlKeepsIt)
{
    ProductTree before = Tree();
    DragOutcome moved = Drag("bicycle/saddle", "bicycle/frame", FrameDriver::LeftButton);
    EXPECT_TRUE(moved.started);
    // The effects are bits: 1 is copy and 2 is move. 3 offers both, and the left button alone then
    // picks 2.
    EXPECT_EQ(moved.allowed, 3u);
    EXPECT_EQ(moved.dropEffect, 2u);
    EXPECT_EQ(moved.finalEffect, 2u);
    EXPECT_EQ(Tree().Added(before), Paths{"bicycle/frame/saddle"});
    EXPECT_EQ(Tree().Removed(before), Paths{"bicycle/saddle"});
    EXPECT_NE(right_->Find("bicycle/frame/saddle"), nullptr);

    // The snapshot is taken anew, so that the copy is measured against the tree the move left and
    // not the one before it.
    before = Tree();
    DragOutcome copied =
        Drag("bicycle/frame/saddle", "bicycle", FrameDriver::LeftButton | FrameDriver::Control);
    EXPECT_EQ(copied.finalEffect, 1u);
    // The move freed the name saddle under the bicycle, so the copy gets it without a suffix.
    EXPECT_EQ(Tree().Added(before), Paths{"bicycle/saddle"});
    EXPECT_EQ(Tree().Removed(before), Paths{});
}

TEST_F(ProductDragTest, MovedInstancesOfOneComponentKeepTheirNames)
{
    left_->ClearSelection();
    ASSERT_TRUE(left_->Select("bicycle/front-wheel/spoke-3"));
    ASSERT_TRUE(left_->Select("bicycle/front-wheel/spoke-5"));
    DragRequest request;
    request.source = source_;
    request.target = target_;
    request.pointers = {Over("bicycle/frame")};
    request.keys = FrameDriver::LeftButton;
    ProductTree before = Tree();
    EXPECT_EQ(FrameDriver().Run(request).finalEffect, 2u);
    // Both are instances of the component spoke. Without their names wished for, a paste would
    // call them spoke and spoke-2.
    EXPECT_EQ(Tree().Added(before), (Paths{"bicycle/frame/spoke-3", "bicycle/frame/spoke-5"}));
}

TEST_F(ProductDragTest, AnEditorsRootNodeIsPastedUnderItsInstanceName)
{
    // The root of an editor showing "bicycle/front-wheel" is named by that path.
    NavigationEditor wheel("wheel", *model_, "bicycle/front-wheel", &layout_);
    ASSERT_TRUE(wheel.Select("bicycle/front-wheel"));
    control::SetCurrentEditor(&wheel);
    ZORFrmDropSource* source = new navsim::EditorDropSource(&wheel);
    DragRequest request;
    request.source = source;
    request.target = target_;
    request.pointers = {Over("bicycle/frame")};
    request.keys = FrameDriver::LeftButton | FrameDriver::Control;
    EXPECT_EQ(FrameDriver().Run(request).finalEffect, 1u);
    // The pasted node takes the last step of the root's path, front-wheel, and not its component's
    // name, wheel.
    EXPECT_NE(right_->Find("bicycle/frame/front-wheel"), nullptr);
    source->Release();
    // The local editor ends with this test, so the source made on it is released and the current
    // editor is set back before that.
    control::SetCurrentEditor(left_.get());
}

TEST_F(ProductDragTest, FailedDragApprovalStartsNoDrag)
{
    ProductTree before = Tree();
    control::FailOp(control::Op::Approval);
    DragOutcome outcome = Drag("bicycle/saddle", "bicycle/frame", FrameDriver::LeftButton);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(Tree(), before);
    // The approval was asked once, and its failure ended the drag before a pointer move or a
    // paste.
    EXPECT_EQ(control::DocumentApproval().dragAnswers, std::vector<HRESULT>{E_FAIL});
}

TEST_F(ProductDragTest, RefusedDropsChangeNothing)
{
    model_->Find("frame")->SetReadOnly(true);
    struct {
        const char* from;
        const char* onto;
    } cases[] = {{"bicycle/saddle", "bicycle/frame"},
                 {"bicycle/front-wheel", "bicycle/front-wheel/rim"},
                 {"bicycle", "bicycle/saddle"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.onto);
        ProductTree before = Tree();
        DragOutcome outcome = Drag(c.from, c.onto, FrameDriver::LeftButton);
        EXPECT_TRUE(outcome.started);
        EXPECT_FALSE(outcome.dropped); // the feedback said 0: released without a drop
        EXPECT_TRUE(outcome.released);
        EXPECT_EQ(outcome.finalEffect, 0u);
        EXPECT_EQ(Tree(), before);
    }
}

TEST_F(ProductDragTest, UnderAReadOnlyParentAMoveBecomesACopy)
{
    // The rim's parent is the component wheel, so the rim cannot be cut from it. That takes the
    // move bit away, 3 becomes 1, and the same left-button drag now copies.
    model_->Find("wheel")->SetReadOnly(true);
    ProductTree before = Tree();
    DragOutcome outcome = Drag("bicycle/front-wheel/rim", "bicycle/frame", FrameDriver::LeftButton);
    EXPECT_EQ(outcome.allowed, 1u);
    EXPECT_EQ(outcome.finalEffect, 1u);
    EXPECT_EQ(Tree().Added(before), Paths{"bicycle/frame/rim"});
    EXPECT_EQ(Tree().Removed(before), Paths{});
}

TEST_F(ProductDragTest, PlainSourceDragsCopiesAndNeverCuts)
{
    ProductTree before = Tree();
    DragOutcome outcome =
        Drag("bicycle/saddle", "bicycle/frame", FrameDriver::LeftButton, plainSource_);
    // The same saddle gets 3 from the other source in the first test, so the limit to copying
    // comes from the source and not from the product.
    EXPECT_EQ(outcome.allowed, 1u);
    EXPECT_EQ(outcome.finalEffect, 1u);
    EXPECT_EQ(Tree().Removed(before), Paths{});
    EXPECT_EQ(Tree().Added(before), Paths{"bicycle/frame/saddle"});
}

TEST_F(ProductDragTest, FailedPasteChangesNothingAndFailedCutLeavesACopy)
{
    ProductTree before = Tree();
    control::FailOp(control::Op::Paste);
    DragOutcome outcome = Drag("bicycle/saddle", "bicycle/frame", FrameDriver::LeftButton);
    EXPECT_EQ(outcome.finalEffect, 0u);
    EXPECT_EQ(Tree(), before);
    // The cut comes after the paste and only when that worked. Otherwise a failed paste would lose
    // the original.
    EXPECT_EQ(control::DocumentApproval().cutAnswers, std::vector<HRESULT>{});

    control::ClearFaults();
    control::FailOp(control::Op::Cut);
    outcome = Drag("bicycle/saddle", "bicycle/frame", FrameDriver::LeftButton);
    // The paste was already done when the cut failed, so the drop still reports a move though the
    // saddle now stands in both places.
    EXPECT_EQ(outcome.finalEffect, 2u);
    EXPECT_EQ(Tree().Added(before), Paths{"bicycle/frame/saddle"});
    EXPECT_EQ(Tree().Removed(before), Paths{});
    EXPECT_EQ(control::DocumentApproval().cutAnswers, std::vector<HRESULT>{E_FAIL});
}

TEST_F(ProductDragTest, CancelledAndOutsideReleasesChangeNothing)
{
    for (Ending ending : {Ending::Cancel, Ending::Outside}) {
        ProductTree before = Tree();
        left_->ClearSelection();
        left_->Select("bicycle/saddle");
        DragRequest request;
        request.source = source_;
        request.target = target_;
        request.pointers = {Over("bicycle/frame")};
        request.ending = ending;
        DragOutcome outcome = FrameDriver().Run(request);
        EXPECT_FALSE(outcome.dropped);
        EXPECT_EQ(outcome.finalEffect, 0u);
        EXPECT_EQ(Tree(), before);
        // A drag that ends without a drop must leave no components behind on the clipboard for a
        // later paste.
        EXPECT_TRUE(control::ClipboardComponents().empty());
    }
}

} // namespace
