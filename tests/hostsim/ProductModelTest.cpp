// The product model: its structure and editors, and the product rules of the
// document-level approval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Bicycle.h"
#include "Component.h"
#include "HostTest.h"
#include "Layout.h"
#include "NavigationEditor.h"
#include "Occurrence.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "PathElement.h"
#include "ProductModel.h"
#include "ProductTree.h"
#include "ZORBaseUnknown_var.h"
#include "ZORObject.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

using Paths = std::vector<std::string>;

// Holds one bicycle model with an editor on it, and short ways to reach components, nodes and the
// document-level approval. The structural tests change the model through Paste, Cut and Replay and
// compare its trees and the editor's rows with fresh ones. The rule tests go through the
// approval's interface instead and check that the model follows or stays as it was.
class ProductModelTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        model_ = MakeBicycle();
        editor_ = std::make_unique<NavigationEditor>("left", *model_, "bicycle", &layout_);
    }
    void ReleaseAll() override
    {
        editor_.reset();
        model_.reset();
    }

    // Finds by component name, as in wheel, where Node takes a path of instance names, as in
    // bicycle/front-wheel.
    Component* C(const std::string& name) { return model_->Find(name); }
    ProductTree Tree() { return ProductTree::Of(C("bicycle")); }
    // The pointer is borrowed from the editor's row, or null when no row has that path. A test
    // that uses it after a change that drops the row must take its own reference first.
    Occurrence* Node(const std::string& path)
    {
        const NavigationEditor::Row* row = editor_->Find(path);
        return row ? row->occurrence : nullptr;
    }

    // The document-level approval as the runtime serves it.
    PLMIEditorCCPDragInteraction_var Approval()
    {
        ZORObject* object = new ZORObject("PLMDocumentCCPApproval", nullptr);
        PLMIEditorCCPDragInteraction_var approval = object;
        // Gives back the reference that came with new. The var took its own, so the object lives
        // as long as the caller keeps the var.
        object->Release();
        return approval;
    }

    // A target whose component belongs to no model: the script answers for it.
    static ZORIPLMNavOccurrence_var Outside()
    {
        Component* lone = new Component("lone");
        Occurrence* occurrence = new Occurrence("lone occurrence", lone);
        // The occurrence holds its component, so the test's reference can go at once. The var
        // returned then keeps both alive.
        lone->Release();
        ZORIPLMNavOccurrence_var target = occurrence;
        occurrence->Release();
        return target;
    }

    // Declared before the editor, which puts its window in this layout and takes it away again
    // when destroyed.
    Layout layout_;
    std::unique_ptr<ProductModel> model_;
    std::unique_ptr<NavigationEditor> editor_;
};

TEST_F(ProductModelTest, EditorShowsEveryNodeWithAnOccurrenceAndARootFirstPath)
{
    const NavigationEditor::RowList rows = editor_->Rows();
    // One root, its four children (frame, two wheels, saddle) and 34 nodes under each wheel: 73
    // rows. The wheels are one shared component, shown twice.
    ASSERT_EQ(rows.size(), 1u + 4u + 2u * 34u);
    EXPECT_EQ(rows[0].Path(), "bicycle");
    EXPECT_EQ(rows[1].Path(), "bicycle/frame");
    EXPECT_EQ(rows[2].Path(), "bicycle/front-wheel");
    EXPECT_EQ(rows[3].Path(), "bicycle/front-wheel/rim");
    EXPECT_EQ(rows[3].depth, 2);
    EXPECT_EQ(rows[3].name, "rim");
    EXPECT_EQ(rows[0].name, "bicycle");
    // The row of a root given by a path is named by the path's last step, not by its component,
    // which is called wheel. The temporary editor is gone before the live objects are counted
    // below.
    EXPECT_EQ(NavigationEditor("wheel", *model_, "bicycle/rear-wheel").Rows().front().name,
              "rear-wheel");
    EXPECT_EQ(rows.back().Path(), "bicycle/saddle");

    const NavigationEditor::Row* rim = editor_->Find("bicycle/rear-wheel/rim");
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->component, C("rim"));
    EXPECT_EQ(rim->occurrence->Related(), C("rim"));
    // Parent is the component that holds the instance, so the rims under both wheels have the same
    // parent.
    EXPECT_EQ(rim->occurrence->Parent(), C("wheel"));
    EXPECT_EQ(rim->occurrence->Name(), "rim");
    EXPECT_EQ(rows[0].occurrence->Name(), "bicycle");
    EXPECT_EQ(rim->Path(), "bicycle/rear-wheel/rim");
    EXPECT_EQ(rim->element->OccurrencePath(), "bicycle/rear-wheel/rim");
    // The element has one object for each step of the path, counted from 1 at the root: bicycle,
    // rear-wheel, rim.
    ASSERT_EQ(rim->element->Length(), 3);
    EXPECT_EQ(rim->element->Object(1), rows[0].occurrence);
    EXPECT_EQ(rim->element->Object(2), editor_->Find("bicycle/rear-wheel")->occurrence);
    EXPECT_EQ(rim->element->Leaf(), rim->occurrence);
    EXPECT_EQ(editor_->RowOf(rim->occurrence), rim);
    EXPECT_EQ(editor_->RowOf(rim->element), rim);
    // Rows() above has made every row, so there is one occurrence and one path element for each.
    // An editor that has not been asked for all its rows holds fewer.
    EXPECT_EQ(control::LiveCount("hostsim::Occurrence"), static_cast<int>(rows.size()));
    EXPECT_EQ(control::LiveCount("hostsim::PathElement"), static_cast<int>(rows.size()));
    ASSERT_EQ(layout_.Windows().Size(), 1);
    EXPECT_EQ(layout_.Windows()[1], &editor_->OwnWindow());
    EXPECT_EQ(editor_->GetWindow(), &editor_->OwnWindow());
}

TEST_F(ProductModelTest, PathsResolveToNodesAndUnknownNamesToNone)
{
    ProductModel::Node spoke = model_->Resolve("bicycle/front-wheel/spoke-7");
    ASSERT_TRUE(spoke);
    EXPECT_EQ(spoke.component, C("spoke"));
    EXPECT_EQ(spoke.parent, C("wheel"));
    EXPECT_EQ(spoke.instance, C("wheel")->FindInstance("spoke-7")->id);
    // A component's name alone resolves as a root: it has no parent, even though instances of it
    // exist.
    EXPECT_EQ(model_->Resolve("wheel").component, C("wheel"));
    EXPECT_EQ(model_->Resolve("wheel").parent, nullptr);
    // A path has to start at a known component and go on by instance names. The name wheel fails
    // under bicycle because the instances there are front-wheel and rear-wheel, and the rim is
    // under the wheels, not the frame.
    for (const char* path : {"", "bike", "bicycle/", "bicycle/wheel", "bicycle/frame/rim"})
        EXPECT_FALSE(model_->Resolve(path)) << path;
}

TEST_F(ProductModelTest, BuildingRefusesTakenNamesOtherModelsAndCycles)
{
    EXPECT_EQ(model_->AddComponent("wheel"), nullptr);
    // Names are unique under one parent only, so saddle is refused here whichever component it
    // would stand for.
    EXPECT_EQ(model_->AddInstance(C("bicycle"), "saddle", C("bell")), E_FAIL);
    // A slash separates the steps of a path, so a name containing one could not be found again.
    EXPECT_EQ(model_->AddInstance(C("bicycle"), "bell/1", C("bell")), E_FAIL);
    // The bicycle holds the wheel, so a bicycle inside the wheel would make the tree endless.
    EXPECT_EQ(model_->AddInstance(C("wheel"), "bicycle", C("bicycle")),
              ProductModel::ContainsItself);
    EXPECT_EQ(model_->AddInstance(C("rim"), "rim", C("rim")), ProductModel::ContainsItself);
    Component* lone = new Component("lone");
    EXPECT_EQ(model_->AddInstance(C("bicycle"), "lone", lone), ProductModel::NotInProduct);
    // The refusal leaves the component outside the model, so the reference released next is still
    // the test's own.
    EXPECT_EQ(lone->Model(), nullptr);
    lone->Release();
    EXPECT_EQ(C("wheel")->Model(), model_.get());
}

TEST_F(ProductModelTest, BuildingSeveralStopsAtTheFirstRefusedOrAddsNoneWhenANameIsTaken)
{
    Component* rack = model_->AddComponent("rack");
    ASSERT_EQ(model_->AddInstance(rack, "slot-2", C("bell")), S_OK);
    // Numbered names are checked before any is added: slot-2 is taken, so slot-1 and slot-3 are
    // not made either.
    EXPECT_EQ(model_->AddInstances(rack, "slot", C("bell"), 3), E_FAIL);
    EXPECT_EQ(rack->Instances().size(), 1u);
    // A list of names is worked through in order instead. The name a goes in, slot-2 is refused,
    // and c is not reached, so a stays.
    EXPECT_EQ(model_->AddInstances(rack, Paths{"a", "slot-2", "c"}, C("bell")), E_FAIL);
    Paths names;
    for (const Component::Instance& instance : rack->Instances())
        names.push_back(instance.name);
    EXPECT_EQ(names, (Paths{"slot-2", "a"}));

    // A model no editor shows: nothing would stop at a cycle built by mistake.
    ProductModel bare;
    Component* cart = bare.AddComponent("cart");
    Component* box = bare.AddComponent("box");
    ASSERT_EQ(bare.AddInstance(cart, "box", box), S_OK);
    EXPECT_EQ(bare.AddInstance(box, "cart", cart), ProductModel::ContainsItself);
    EXPECT_TRUE(box->Instances().empty());
}

TEST_F(ProductModelTest, TreesTellWhatChanged)
{
    ProductModel small;
    Component* cart = small.AddComponent("cart");
    Component* wheel = small.AddComponent("wheel");
    Component* box = small.AddComponent("box");
    small.AddInstance(cart, "left", wheel);
    small.AddInstance(cart, "right", wheel);
    small.AddInstance(cart, "box", box);
    box->SetReadOnly(true);
    ProductTree before = ProductTree::Of(cart);
    // A node also records whether its component is read-only. The box was added last, so it is the
    // last node.
    EXPECT_TRUE(before.Nodes().back().readOnly);

    ASSERT_EQ(small.Cut({{cart, cart->FindInstance("right")->id}}), S_OK);
    // Opens the box again, since a paste under a read-only component is refused.
    box->SetReadOnly(false);
    ASSERT_EQ(small.Paste(box, {wheel}), S_OK);
    ProductTree after = ProductTree::Of(cart);
    // The snapshot taken before keeps its own nodes, so it can still be compared after the model
    // has changed. The pasted wheel has no wished name and takes its component's.
    EXPECT_EQ(after.Added(before), (Paths{"cart/box/wheel"}));
    EXPECT_EQ(after.Removed(before), (Paths{"cart/right"}));
    EXPECT_NE(after, before);
}

// A deep node's path element holds the one above it, not every occurrence on
// the way: each occurrence is held by its node and its own element alone,
// however deep the tree, and the path is made when asked.
TEST_F(ProductModelTest, DeepNodesShareWhatIsAboveThem)
{
    std::string path = "c0";
    Component* above = model_->AddComponent("c0");
    // Builds the path c0/i1/i2 and so on down to i1000, one new component for each level, so the
    // deepest node has 1001 steps.
    for (int level = 1; level <= 1000; ++level) {
        Component* below = model_->AddComponent("c" + std::to_string(level));
        ASSERT_EQ(model_->AddInstance(above, "i" + std::to_string(level), below), S_OK);
        path += "/i" + std::to_string(level);
        above = below;
    }
    NavigationEditor chain("chain", *model_, "c0");
    const NavigationEditor::Row* deepest = chain.Find(path);
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->Path(), path);
    EXPECT_EQ(deepest->occurrence->Name(), "i1000");
    ASSERT_EQ(deepest->element->Length(), 1001);
    const NavigationEditor::Row& root = chain.Rows().front();
    EXPECT_EQ(deepest->element->Object(1), root.occurrence);
    // The object one above the leaf belongs to the row whose path is one step shorter.
    EXPECT_EQ(deepest->element->Object(1000),
              chain.Find(path.substr(0, path.rfind('/')))->occurrence);
    // One reference from the row and one from its own element. If each element held its whole
    // path, the root would have a reference from all 1001.
    EXPECT_EQ(control::RefCount(root.occurrence), 2u);
    EXPECT_EQ(control::RefCount(deepest->occurrence), 2u);
    // Three near misses: a step below the leaf, a level skipped, and a root that only begins with
    // the right name.
    EXPECT_EQ(chain.Find(path + "/i1001"), nullptr);
    EXPECT_EQ(chain.Find("c0/i2"), nullptr);
    EXPECT_EQ(chain.Find("c0x/i1"), nullptr);
    EXPECT_EQ(chain.Find("c0"), &root);
}

TEST_F(ProductModelTest, GeneratedProductHasTheNodesAskedFor)
{
    NavigationEditor view("big view", *model_, "big"); // shows nothing until the root is made
    EXPECT_EQ(view.RowCount(), 0u);
    Component* big = model_->Generate("big", 1000, 10);
    ASSERT_NE(big, nullptr);
    ProductTree tree = ProductTree::Of(big);
    // The root is not part of the 1000 asked for, so there are 1001 nodes.
    ASSERT_EQ(tree.Nodes().size(), 1001u);
    EXPECT_EQ(big->Instances().size(), 10u);
    EXPECT_EQ(tree.PathOf(1), "big/n1");
    EXPECT_EQ(tree.Find("big/n1"), 1);
    // The bicycle's model has 8 components, and each generated node has a component of its own.
    EXPECT_EQ(model_->Components().size(), 8u + 1001u);
    // At ten per node, three levels have room for 10 + 100 + 1000 nodes, more than the 1000 asked
    // for, and this node on the third level is a leaf.
    EXPECT_EQ(model_->Resolve("big/n1/n1/n1").component->Instances().size(), 0u);
    EXPECT_EQ(model_->Generate("big", 10), nullptr);
    // The editor made before its root existed now shows the whole product, with no refresh asked
    // for.
    EXPECT_EQ(view.Rows().size(), 1001u);

    // One of its parts' names taken: nothing is made.
    ASSERT_NE(model_->AddComponent("small-p2"), nullptr);
    // Counted after small-p2 was added, so that any part left by the refused Generate would show
    // as a difference.
    std::size_t components = model_->Components().size();
    EXPECT_EQ(model_->Generate("small", 3), nullptr);
    EXPECT_EQ(model_->Components().size(), components);

    // A name made as theirs are, but not among them, takes none of them.
    ASSERT_NE(model_->AddComponent("tiny-p4"), nullptr);
    ASSERT_NE(model_->Generate("tiny", 3), nullptr);
    // The five are tiny-p4 made by hand, the root tiny, and its three parts.
    EXPECT_EQ(model_->Components().size(), components + 5u);
    EXPECT_NE(model_->Find("tiny-p3"), nullptr);
}

TEST_F(ProductModelTest, AllocationFailuresLeaveNothingHalfMade)
{
    std::size_t components = model_->Components().size();
    int live = control::LiveCount();
    // The fault comes well into the building, so there are many components to take back. Both the
    // model's list and the live objects must be as they were.
    control::FailOp(control::Op::Allocation, 500);
    EXPECT_EQ(model_->Generate("big", 1000), nullptr);
    EXPECT_EQ(model_->Components().size(), components);
    EXPECT_EQ(control::LiveCount(), live);

    // A node that cannot be shown hides what is under it, until the next refresh.
    control::ClearFaults();
    control::FailOccurrenceAt("bicycle/front-wheel");
    // The model itself is unchanged. The front wheel's row cannot be made, and its 34 rows go with
    // it, while the rear wheel, the same component, is shown.
    editor_->Refresh();
    EXPECT_EQ(editor_->Find("bicycle/front-wheel"), nullptr);
    EXPECT_EQ(editor_->Find("bicycle/front-wheel/rim"), nullptr);
    EXPECT_NE(editor_->Find("bicycle/rear-wheel/rim"), nullptr);
    control::ClearFaults();
    editor_->Refresh();
    EXPECT_EQ(editor_->Rows().size(), 1u + 4u + 2u * 34u);

    // So does a node a change adds under a node shown.
    control::FailOccurrenceAt("bicycle/frame/bell");
    // The paste succeeds, since a row an editor cannot make is no failure of the model. The editor
    // goes on with the 73 rows it had.
    ASSERT_EQ(model_->Paste(C("frame"), {C("bell")}), S_OK);
    EXPECT_EQ(editor_->Find("bicycle/frame/bell"), nullptr);
    EXPECT_EQ(editor_->Rows().size(), 1u + 4u + 2u * 34u);
}

TEST_F(ProductModelTest, EditorTakesItsWindowAwayWhenDestroyed)
{
    {
        NavigationEditor right("right", *model_, "wheel", &layout_);
        // The fixture's editor and this one share the layout. Leaving the block destroys this one,
        // whose window must go so that the layout keeps no pointer to it.
        EXPECT_EQ(layout_.Windows().Size(), 2);
    }
    ASSERT_EQ(layout_.Windows().Size(), 1);
    EXPECT_EQ(layout_.Windows()[1], &editor_->OwnWindow());
}

TEST_F(ProductModelTest, CollapsedNodesHideWhatIsUnderThem)
{
    editor_->SetExpanded("bicycle/front-wheel", false);
    editor_->SetExpanded("bicycle/rear-wheel", false);
    std::vector<std::string> visible;
    for (const NavigationEditor::Row* row : editor_->VisibleRows())
        visible.push_back(row->Path());
    // A collapsed wheel keeps its own row and loses only the 34 below it.
    EXPECT_EQ(visible, (Paths{"bicycle", "bicycle/frame", "bicycle/front-wheel",
                              "bicycle/rear-wheel", "bicycle/saddle"}));
    EXPECT_FALSE(editor_->IsExpanded("bicycle/rear-wheel"));
    EXPECT_EQ(editor_->Rows().size(), 1u + 4u + 2u * 34u) << "Rows() lists collapsed nodes too";
    editor_->SetExpanded("bicycle/rear-wheel", true);
    // The five rows above and the 34 of the rear wheel. The front wheel is still collapsed.
    EXPECT_EQ(editor_->VisibleRows().size(), 5u + 34u);
}

// The rows' geometry, expanded and with a node collapsed: each row's point,
// and every pixel row of its height, finds that row again.
TEST_F(ProductModelTest, EditorPointsAndRowsFindEachOther)
{
    // The collapsed round comes last, as the check after the loop relies on the front wheel being
    // closed.
    for (bool collapsed : {false, true}) {
        editor_->SetExpanded("bicycle/front-wheel", !collapsed);
        std::vector<const NavigationEditor::Row*> rows = editor_->VisibleRows();
        ASSERT_EQ(rows.size(), collapsed ? 1u + 4u + 34u : 1u + 4u + 2u * 34u);
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const std::string& path = rows[index]->Path();
            std::optional<POINTL> point = editor_->PointOf(path);
            ASSERT_TRUE(point) << path;
            EXPECT_EQ(editor_->RowAt(*point), rows[index]) << path;
            // Rows are stacked from 0 by their place among the visible ones. With index 3 the row
            // covers 3 * RowHeight up to, but not including, 4 * RowHeight.
            LONG top = static_cast<LONG>(index) * NavigationEditor::RowHeight;
            // A row's point lies one indent further right than its depth, so even the root's is at
            // Indent and not at 0.
            EXPECT_EQ(point->x, NavigationEditor::Indent * (rows[index]->depth + 1)) << path;
            EXPECT_EQ(point->y, top + NavigationEditor::RowHeight / 2) << path;
            EXPECT_EQ(editor_->RowAt({point->x, top}), rows[index]) << path;
            EXPECT_EQ(editor_->RowAt({point->x, top + NavigationEditor::RowHeight - 1}),
                      rows[index])
                << path;
        }
        // Below the rows, left of them and above them there is no row, so a pointer there hits
        // nothing.
        EXPECT_EQ(editor_->RowAt(editor_->PointBelowRows()), nullptr);
        EXPECT_EQ(editor_->RowAt({-1, 0}), nullptr);
        EXPECT_EQ(editor_->RowAt({NavigationEditor::Indent, -1}), nullptr) << "above the top row";
    }
    // The rim is under the node left collapsed, so it has a row but no place on the screen.
    EXPECT_FALSE(editor_->PointOf("bicycle/front-wheel/rim"));
}

// A point finds its row without making the rows of the rest of the tree,
// as a frame asks at every move of the pointer.
TEST_F(ProductModelTest, APointFindsItsRowMakingOnlyTheRowsOnItsWay)
{
    NavigationEditor fresh("fresh", *model_, "bicycle", &layout_);
    // Taken once the new editor exists, so its root row is not in the difference.
    const int before = control::LiveCount();
    // Counted from 0, the root is 0, the frame 1, the front wheel 2 with its children at 3 to 36,
    // and the rear wheel 37. Row 40 is therefore the rear wheel's third child.
    const LONG fortieth = 40 * NavigationEditor::RowHeight + 1;
    const NavigationEditor::Row* row = fresh.RowAt({NavigationEditor::Indent, fortieth});
    ASSERT_NE(row, nullptr);
    // The root's four children and the rear wheel's, an occurrence and a path
    // element each.
    const auto wheel = static_cast<int>(C("wheel")->Instances().size());
    // Two objects for each of 4 + 34 rows, 76 in all. The front wheel's 34 rows are skipped by
    // their number and not made.
    EXPECT_EQ(control::LiveCount() - before, 2 * (4 + wheel));
    EXPECT_EQ(fresh.PointOf(row->Path())->y / NavigationEditor::RowHeight, 40) << row->Path();
    EXPECT_EQ(row->Path().rfind("bicycle/rear-wheel/", 0), 0u) << row->Path();
}

TEST_F(ProductModelTest, ChangeUpdatesEditorsInPlaceAndKeepsTheSelection)
{
    ASSERT_TRUE(editor_->Select("bicycle/saddle"));
    ASSERT_TRUE(editor_->Select("bicycle/front-wheel/spoke-1"));
    // The component bell exists, but no instance of it is in the bicycle, so there is nothing to
    // select.
    EXPECT_FALSE(editor_->Select("bicycle/bell"));
    Occurrence* oldSaddle = Node("bicycle/saddle");
    oldSaddle->AddRef(); // as a drag source keeps what it gathered
    // A second editor on the wheel component, to see that one change reaches editors with
    // different roots.
    NavigationEditor right("right", *model_, "wheel", &layout_);

    ASSERT_EQ(model_->Paste(C("frame"), {C("bell")}), S_OK);
    EXPECT_NE(editor_->Find("bicycle/frame/bell"), nullptr);
    EXPECT_EQ(editor_->SelectedPaths(), (Paths{"bicycle/saddle", "bicycle/front-wheel/spoke-1"}));
    // The same object and not merely an equal one: a change to the frame must not remake the rows
    // beside it.
    EXPECT_EQ(Node("bicycle/saddle"), oldSaddle); // untouched rows keep their occurrence
    // Rows() makes the rows not made yet: count them before the live objects.
    const int shown = static_cast<int>(editor_->Rows().size() + right.Rows().size());
    EXPECT_EQ(control::LiveCount("hostsim::PathElement"), shown);
    // Changed rebuilds the rows, so from here the held saddle occurrence is no longer the one the
    // editor shows.
    model_->Changed(); // shown anew: the selection follows by path
    EXPECT_EQ(editor_->SelectedPaths(), (Paths{"bicycle/saddle", "bicycle/front-wheel/spoke-1"}));

    // The occurrence a drag source holds names its instance.
    ASSERT_EQ(model_->Cut({{oldSaddle->Parent(), oldSaddle->InstanceId()},
                           {C("wheel"), C("wheel")->FindInstance("spoke-1")->id}}),
              S_OK);
    oldSaddle->Release();
    EXPECT_EQ(editor_->SelectedPaths(), Paths{});
    EXPECT_EQ(editor_->Selection().GetSize(), 0);
    // The wheel itself and 33 of its 34 parts, as spoke-1 has gone.
    EXPECT_EQ(right.Rows().size(), 1u + 33u);

    // Another editor's element in the selection stays through a refresh.
    editor_->Selection().Add(right.Find("wheel/rim")->element);
    editor_->Refresh();
    // The editor cannot find this element among its own rows, and a refresh must not take that for
    // a row that was cut. Clearing the selection drops it like the rest.
    EXPECT_EQ(editor_->Selection().GetSize(), 1);
    editor_->ClearSelection();
    EXPECT_EQ(editor_->Selection().GetSize(), 0);
}

TEST_F(ProductModelTest, PasteKeepsTheNamesWishedForWhereTheyAreFree)
{
    struct Case {
        const char* label;
        Paths existing; // bolts already under the target
        Paths wished;
        Paths named;
    };
    // A name is tried in order: the one wished for, then the component's own name, then that name
    // with the first free number from 2. With bolt and bolt-2 present, a wish for bolt-2 fails, so
    // does bolt, and the instance becomes bolt-3.
    const Case cases[] = {
        {"free names are kept", {}, {"bolt-2", "bolt-3"}, {"bolt-2", "bolt-3"}},
        {"a clash falls back to the component's name", {"bolt-2"}, {"bolt-2"}, {"bolt"}},
        {"then to the lowest free suffix",
         {"bolt", "bolt-2"},
         {"bolt-2", ""},
         {"bolt-3", "bolt-4"}},
        {"names wished twice in one paste", {}, {"x", "x", "x"}, {"x", "bolt", "bolt-2"}},
        {"nothing wished", {"bolt"}, {}, {"bolt-2", "bolt-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProductModel model;
        Component* box = model.AddComponent("box");
        Component* bolt = model.AddComponent("bolt");
        for (const std::string& name : c.existing)
            ASSERT_EQ(model.AddInstance(box, name, bolt), S_OK);
        // One bolt for each name expected. The list of wishes may be shorter, as in the last case,
        // where two bolts are pasted with none.
        std::vector<Component*> bolts(c.named.size(), bolt);
        ProductModel::Change change;
        // The change reports the instances in the order they were added, which is what the
        // expected names are compared with.
        ASSERT_EQ(model.Paste(box, bolts, c.wished, &change), S_OK);
        Paths named;
        for (const Component::Instance& instance : change.added)
            named.push_back(instance.name);
        EXPECT_EQ(named, c.named);
    }
}

// Collects what the model tells its observers.
class Recorder : public ProductModel::Observer {
public:
    void Changed(const std::vector<ProductModel::Change>& changes) override
    {
        for (const ProductModel::Change& change : changes) {
            std::string line = change.parent->Name() + ":";
            for (const Component::Instance& instance : change.added)
                line += " +" + instance.name;
            for (const Component::Instance& instance : change.removed)
                line += " -" + instance.name;
            lines.push_back(line);
        }
    }
    Paths lines;
};

TEST_F(ProductModelTest, ChangesTellWhatEachPasteAndCutAddedAndRemoved)
{
    Recorder recorder;
    model_->Observe(&recorder);
    // Registering twice must not double the lines expected below.
    model_->Observe(&recorder); // told once all the same
    std::vector<ProductModel::Change> cut;
    ASSERT_EQ(model_->Paste(C("frame"), {C("bell"), C("bell")}), S_OK);
    ASSERT_EQ(model_->Cut({{C("wheel"), C("wheel")->FindInstance("spoke-3")->id},
                           {C("bicycle"), C("bicycle")->FindInstance("saddle")->id},
                           {C("wheel"), C("wheel")->FindInstance("rim")->id}},
                          &cut),
              S_OK);
    // The cuts are grouped by parent, in the order the parents were first named. Within the wheel
    // they follow the instances' own order, so the rim comes before spoke-3 although it was asked
    // for last.
    EXPECT_EQ(recorder.lines,
              (Paths{"frame: +bell +bell-2", "wheel: -rim -spoke-3", "bicycle: -saddle"}));
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].parent, C("wheel"));
    EXPECT_EQ(cut[0].removed[0].Child(), C("rim"));

    // Nothing is told of a change that did not happen.
    control::FailOp(control::Op::Paste, 1);
    EXPECT_EQ(model_->Paste(C("frame"), {C("bell")}), E_FAIL);
    control::FailOp(control::Op::Cut, 1);
    EXPECT_EQ(model_->Cut({{C("frame"), C("frame")->FindInstance("bell")->id}}), E_FAIL);
    EXPECT_EQ(model_->Cut({{C("frame"), 999999}}), ProductModel::NoSuchInstance);
    // An empty request is refused and not taken as a change of nothing, so the observers hear
    // nothing of it.
    EXPECT_EQ(model_->Paste(C("frame"), {}), ProductModel::NotInProduct);
    EXPECT_EQ(model_->Cut({}), ProductModel::NoSuchInstance);
    ProductModel other;
    Component* crate = other.AddComponent("crate");
    ASSERT_EQ(other.AddInstance(crate, "bell", other.AddComponent("bell")), S_OK);
    // The crate and its bell are a valid pair, but in the other model. A model cuts only from its
    // own components, even when the names are the same.
    EXPECT_EQ(model_->Cut({{crate, crate->Instances()[0].id}}), ProductModel::NotInProduct);
    EXPECT_EQ(crate->Instances().size(), 1u);
    EXPECT_EQ(recorder.lines.size(), 3u);
    // The recorder is local and the model outlives it, so it has to be taken off before the test
    // returns.
    model_->StopObserving(&recorder);
    ASSERT_EQ(model_->Paste(C("frame"), {C("bell")}), S_OK);
    EXPECT_EQ(recorder.lines.size(), 3u);
}

// The rows an editor shows, as paths with their depth, in tree order.
Paths Shown(const NavigationEditor& editor)
{
    Paths shown;
    // Rows() makes every row of the editor, so a test that counts the rows made so far must do so
    // before it calls this.
    for (const NavigationEditor::Row& row : editor.Rows())
        shown.push_back(std::to_string(row.depth) + " " + row.Path());
    return shown;
}

// Every row's path element holds the occurrences of the rows from the root
// down to it, root first.
void ExpectElementsFollowTheTree(const NavigationEditor& editor)
{
    for (const NavigationEditor::Row& row : editor.Rows()) {
        ASSERT_EQ(row.element->Length(), row.depth + 1) << row.Path();
        std::string path = row.Path();
        // Walks up from the row: for a rim at depth 2 it checks object 3 against the rim, 2
        // against its wheel and 1 against the root, cutting one step off the path each time.
        // Stopping at 1 also suits an editor whose root path itself has several steps.
        for (int index = row.element->Length(); index >= 1; --index) {
            const NavigationEditor::Row* above = editor.Find(path);
            ASSERT_NE(above, nullptr) << path;
            EXPECT_EQ(row.element->Object(index), above->occurrence)
                << row.Path() << ": object " << index << " is not " << path << "'s occurrence";
            path = path.substr(0, path.rfind('/'));
        }
    }
}

TEST_F(ProductModelTest, EditorFollowingChangesShowsWhatAFreshOneShows)
{
    NavigationEditor wheel("wheel", *model_, "bicycle/rear-wheel");
    NavigationEditor early("early", *model_, "hub"); // shows nothing until hub is made
    Component* hub = model_->AddComponent("hub");
    // Gives axle-1 to axle-3, of which axle-2 is cut again below.
    ASSERT_EQ(model_->AddInstances(hub, "axle", C("bell"), 3), S_OK);
    // Into the shared wheel: both wheels and the editor rooted in one of them grow.
    ASSERT_EQ(model_->Paste(C("wheel"), {hub, C("bell")}), S_OK);
    // The hub already stands under the wheels, so this reaches the rows of a component that was
    // itself just added.
    ASSERT_EQ(model_->AddInstance(hub, "cap", C("bell")), S_OK);
    ASSERT_EQ(model_->Cut({{C("wheel"), C("wheel")->FindInstance("spoke-7")->id},
                           {hub, hub->FindInstance("axle-2")->id},
                           {C("bicycle"), C("bicycle")->FindInstance("frame")->id}}),
              S_OK);
    for (const NavigationEditor* editor : {editor_.get(), &wheel, &early}) {
        SCOPED_TRACE(editor->RootPath());
        // A new editor builds its rows from the model as it is now, so it is the measure for one
        // that was updated change by change. It goes at the end of each round, before the elements
        // are counted.
        NavigationEditor fresh("fresh", *model_, editor->RootPath());
        EXPECT_EQ(Shown(*editor), Shown(fresh));
        ExpectElementsFollowTheTree(*editor);
        EXPECT_EQ(editor->RowCount(), fresh.Rows().size());
        std::size_t position = 0;
        for (const NavigationEditor::Row& row : editor->Rows())
            EXPECT_EQ(editor->Position(row), position++) << row.Path();
    }
    EXPECT_NE(editor_->Find("bicycle/front-wheel/hub/cap"), nullptr);
    // Once under each wheel, though the model holds a single hub instance in the wheel component.
    EXPECT_EQ(editor_->Showing(hub).size(), 2u);
    // Just the three editors' rows may have elements left. One more would mean that a cut row
    // still has its element.
    EXPECT_EQ(control::LiveCount("hostsim::PathElement"),
              static_cast<int>(editor_->RowCount() + wheel.RowCount() + early.RowCount()));

    // Cutting the instance an editor is rooted in empties it.
    ASSERT_TRUE(wheel.Select("bicycle/rear-wheel/rim"));
    // The root has no row above it that could take it away, so the editor must notice by itself
    // that its root path no longer resolves.
    ASSERT_EQ(model_->Cut({{C("bicycle"), C("bicycle")->FindInstance("rear-wheel")->id}}), S_OK);
    EXPECT_EQ(wheel.RowCount(), 0u);
    EXPECT_EQ(wheel.Find("bicycle/rear-wheel"), nullptr);
    EXPECT_EQ(wheel.Selection().GetSize(), 0);
    EXPECT_EQ(Shown(*editor_), Shown(NavigationEditor("fresh", *model_, "bicycle")));
}

// An editor makes the rows that questions need, counts and places the others
// all the same, and makes none for a change under rows it has not unfolded.
TEST_F(ProductModelTest, EditorMakesRowsWhenAskedAndCountsTheRest)
{
    // The fixture's editor has elements of its own, so the test counts the difference.
    const int before = control::LiveCount("hostsim::PathElement");
    NavigationEditor lazy("lazy", *model_, "bicycle");
    auto made = [before] { return control::LiveCount("hostsim::PathElement") - before; };
    EXPECT_EQ(made(), 1);
    // The count comes from the components and not from rows, so asking for it makes none.
    EXPECT_EQ(lazy.RowCount(), 1u + 4u + 2u * 34u);
    ASSERT_NE(lazy.Find("bicycle/rear-wheel/rim"), nullptr);
    // The way to the rear wheel's rim needs the root's four children and that wheel's 34. The
    // front wheel's stay unmade.
    EXPECT_EQ(made(), 1 + 4 + 34) << "the root's and the rear wheel's children";

    ASSERT_EQ(model_->Paste(C("wheel"), {C("bell")}), S_OK);
    // The rim's row exists, but its children have not been asked for, so the bell in it gets no
    // row yet. The same goes for the wheel added under the frame.
    ASSERT_EQ(model_->Paste(C("rim"), {C("bell")}), S_OK);
    ASSERT_EQ(model_->Paste(C("frame"), {C("wheel")}), S_OK);
    EXPECT_EQ(made(), 1 + 4 + 35) << "only the rear wheel shows a new row";
    // Each wheel now has 37 rows: itself, its 34 parts, its bell and the bell in its rim. That
    // makes 3 + 111 = 114.
    EXPECT_EQ(lazy.RowCount(), 3u + 3u * 37u) << "bicycle, frame, saddle and three wheels";
    EXPECT_EQ(lazy.Showing(C("rim")).size(), 3u);
    // Three wheels with a bell of their own, and three rims with one each.
    EXPECT_EQ(lazy.Showing(C("bell")).size(), 6u);

    NavigationEditor whole("whole", *model_, "bicycle");
    // The full editor gives the order, and the lazy one has to agree while its missing rows are
    // made one path at a time.
    std::size_t position = 0;
    for (const NavigationEditor::Row& row : whole.Rows()) {
        const NavigationEditor::Row* same = lazy.Find(row.Path());
        ASSERT_NE(same, nullptr) << row.Path();
        EXPECT_EQ(lazy.Position(*same), position++) << row.Path();
    }
    EXPECT_EQ(Shown(lazy), Shown(whole));
    EXPECT_EQ(lazy.RowCount(), whole.RowCount());
}

// A wheel cut together with spokes under it and under the other wheel: every
// row that went is forgotten, the selection and a held element included, and
// the other wheel still follows changes of the wheel component.
TEST_F(ProductModelTest, EditorForgetsEveryRowOfACutAndOnlyThose)
{
    // Both wheels take their turn, since the one cut may come before or after the one that stays
    // among the rows of the shared component.
    for (const char* cut : {"front-wheel", "rear-wheel"}) {
        SCOPED_TRACE(cut);
        const std::string kept = cut == std::string("front-wheel") ? "rear-wheel" : "front-wheel";
        std::unique_ptr<ProductModel> model = MakeBicycle();
        NavigationEditor editor("editor", *model, "bicycle");
        Component* bicycle = model->Find("bicycle");
        Component* wheel = model->Find("wheel");
        const std::string rim = std::string("bicycle/") + cut + "/rim";
        ASSERT_TRUE(editor.Select(rim));
        // The var's reference keeps the element alive past the cut, so looking it up below tests
        // the editor's tables and not a freed object.
        ZORBaseUnknown_var held = editor.Find(rim)->element; // as a drag source keeps it
        ASSERT_EQ(model->Cut({{bicycle, bicycle->FindInstance(cut)->id},
                              {wheel, wheel->FindInstance("spoke-3")->id},
                              {wheel, wheel->FindInstance("spoke-4")->id}}),
                  S_OK);
        EXPECT_EQ(Shown(editor), Shown(NavigationEditor("fresh", *model, "bicycle")));
        // The root, then frame, saddle and the wheel that stays, then that wheel's 34 parts less
        // two spokes: 36 rows.
        EXPECT_EQ(editor.RowCount(), 1u + 3u + 32u);
        EXPECT_EQ(editor.Find(rim), nullptr);
        EXPECT_EQ(editor.RowOf(held), nullptr) << "a held element of a cut row still finds it";
        EXPECT_EQ(editor.Selection().GetSize(), 0);

        ASSERT_EQ(model->Paste(wheel, {model->Find("bell")}), S_OK);
        EXPECT_NE(editor.Find("bicycle/" + kept + "/bell"), nullptr);
        // Only the remaining wheel is still listed as showing the component. A leftover entry for
        // the cut one would be used at the next change.
        EXPECT_EQ(editor.Showing(wheel).size(), 1u);
        EXPECT_EQ(Shown(editor), Shown(NavigationEditor("fresh", *model, "bicycle")));
    }
}

/// Each instance of `component` as "name#id", in order.
std::vector<std::string> InstancesOf(const Component* component)
{
    std::vector<std::string> names;
    for (const Component::Instance& instance : component->Instances())
        names.push_back(instance.name + "#" + std::to_string(instance.id));
    return names;
}

// A move's changes taken back put the instances back where they stood, with
// their names and identifiers, and made again they do what the move did; the
// editors, a wide parent's index and the count follow each way.
TEST_F(ProductModelTest, ChangesTakenBackAndMadeAgainRestoreTheStructureExactly)
{
    Component* wheel = C("wheel");
    Component* bicycle = C("bicycle");
    NavigationEditor wheelEditor("wheel", *model_, "bicycle/rear-wheel");
    const auto before = std::make_pair(InstancesOf(wheel), InstancesOf(bicycle));
    const std::vector<std::string> shown = Shown(*editor_);
    const std::size_t count = model_->InstanceCount();

    // Spokes from the middle and the end of the wheel onto the bicycle,
    // and the bicycle's first instance onto the wheel.
    std::vector<ProductModel::Change> move(1);
    ASSERT_EQ(model_->Paste(bicycle, {C("spoke"), C("spoke")}, {"spoke-3", "spoke-32"}, &move[0]),
              S_OK);
    std::vector<ProductModel::Change> cut;
    ASSERT_EQ(model_->Cut({{wheel, wheel->FindInstance("spoke-3")->id},
                           {wheel, wheel->FindInstance("spoke-32")->id},
                           {bicycle, bicycle->FindInstance("frame")->id}},
                          &cut),
              S_OK);
    move.insert(move.end(), cut.begin(), cut.end());
    ProductModel::Change paste;
    // The frame can be pasted after its only instance was cut, because a cut removes the instance
    // and leaves the component in the model.
    ASSERT_EQ(model_->Paste(wheel, {C("frame")}, {"frame"}, &paste), S_OK);
    // A change of its own at the end, so that the wheel has changes on both sides of the cut and
    // the order of replay matters.
    move.push_back(paste);
    const auto after = std::make_pair(InstancesOf(wheel), InstancesOf(bicycle));
    const std::vector<std::string> shownAfter = Shown(*editor_);

    // The second round starts from a state that Replay itself produced, so anything the first one
    // restored badly would show here.
    for (int round = 0; round < 2; ++round) {
        // Taking back goes from the last change to the first. The frame must leave the wheel
        // before it returns to the bicycle, and the cut spokes return before the pasted ones go.
        model_->Replay(ProductModel::Reversed(move));
        EXPECT_EQ(std::make_pair(InstancesOf(wheel), InstancesOf(bicycle)), before);
        EXPECT_EQ(Shown(*editor_), shown);
        EXPECT_EQ(Shown(wheelEditor),
                  Shown(NavigationEditor("fresh", *model_, "bicycle/rear-wheel")));
        EXPECT_EQ(model_->InstanceCount(), count);
        // Looked up by name, so this tests the wheel's index and not just its list of instances.
        EXPECT_NE(wheel->FindInstance("spoke-3"), nullptr);
        EXPECT_EQ(wheel->FindInstance("frame"), nullptr);
        ExpectElementsFollowTheTree(*editor_);

        model_->Replay(move);
        EXPECT_EQ(std::make_pair(InstancesOf(wheel), InstancesOf(bicycle)), after);
        EXPECT_EQ(Shown(*editor_), shownAfter);
        EXPECT_EQ(wheel->FindInstance("spoke-3"), nullptr);
        EXPECT_NE(wheel->FindInstance("frame"), nullptr);
    }
}

TEST_F(ProductModelTest, WideComponentFindsItsInstancesAfterCuts)
{
    Component* rack = model_->AddComponent("rack");
    ASSERT_EQ(model_->AddInstances(rack, "slot", C("bell"), 40), S_OK);
    std::vector<ProductModel::InstanceRef> cut;
    // Cuts slot-1, slot-4 and so on to slot-40: 14 of the 40, spread so that the ones kept move up
    // by different distances.
    for (int i = 1; i <= 40; i += 3)
        cut.push_back({rack, rack->FindInstance("slot-" + std::to_string(i))->id});
    ASSERT_EQ(model_->Cut(cut), S_OK);
    for (const ProductModel::InstanceRef& gone : cut)
        EXPECT_EQ(rack->FindInstance(gone.instance), nullptr);
    ASSERT_EQ(rack->Instances().size(), 40u - cut.size());
    for (const Component::Instance& kept : rack->Instances()) {
        // The address is compared, so a lookup that still points to an instance's place from
        // before the cut fails, even if it finds something.
        EXPECT_EQ(rack->FindInstance(kept.name), &kept);
        EXPECT_EQ(rack->FindInstance(kept.id), &kept);
    }
    EXPECT_EQ(rack->FindInstance("slot-1"), nullptr);
    EXPECT_EQ(C("bell")->Uses(), 40u - cut.size());
    // The name slot-2 survived the cut and is still refused, while slot-1 was freed and can be
    // given again.
    EXPECT_EQ(model_->AddInstance(rack, "slot-2", C("bell")), E_FAIL);
    EXPECT_EQ(model_->AddInstance(rack, "slot-1", C("bell")), S_OK);

    // Narrow again: every instance but the last five cut.
    std::vector<ProductModel::InstanceRef> most;
    // Adding 5 to the index, where one might subtract it from the size, avoids wrapping below
    // zero. With 27 instances now, 22 are cut.
    for (std::size_t i = 0; i + 5 < rack->Instances().size(); ++i)
        most.push_back({rack, rack->Instances()[i].id});
    ASSERT_EQ(model_->Cut(most), S_OK);
    ASSERT_EQ(rack->Instances().size(), 5u);
    for (const Component::Instance& kept : rack->Instances()) {
        EXPECT_EQ(rack->FindInstance(kept.name), &kept);
        EXPECT_EQ(rack->FindInstance(kept.id), &kept);
    }
    for (const ProductModel::InstanceRef& gone : most)
        EXPECT_EQ(rack->FindInstance(gone.instance), nullptr);
}

TEST_F(ProductModelTest, InstanceCountFollowsEveryChange)
{
    auto held = [&] {
        // Sums over the components, so the shared wheel's parts count once, unlike the rows, which
        // show them under both wheels.
        std::size_t instances = 0;
        for (const auto& entry : model_->Components())
            instances += entry.second->Instances().size();
        return instances;
    };
    EXPECT_EQ(model_->InstanceCount(), held());
    ASSERT_EQ(model_->Paste(C("frame"), {C("bell"), C("saddle")}, {}), S_OK);
    EXPECT_EQ(model_->InstanceCount(), held());
    Component* rack = model_->AddComponent("rack");
    ASSERT_EQ(model_->AddInstances(rack, "slot", C("bell"), 3), S_OK);
    EXPECT_EQ(model_->InstanceCount(), held());
    ASSERT_EQ(model_->Cut({{C("frame"), C("frame")->FindInstance("bell")->id},
                           {rack, rack->FindInstance("slot-2")->id}}),
              S_OK);
    EXPECT_EQ(model_->InstanceCount(), held());
}

// The nodes, height and holders of every component, counted from scratch,
// against what the components keep.
void ExpectCountsFollowTheStructure(const ProductModel& model)
{
    std::map<const Component*, std::set<const Component*>> holders;
    // A lambda cannot call itself by name, so it goes through this std::function, captured by
    // reference. It returns the nodes, counting the component itself, and the height, which is 0
    // for a leaf.
    std::function<std::pair<std::size_t, std::size_t>(const Component*)> walk =
        [&walk](const Component* component) {
            std::pair<std::size_t, std::size_t> counted{1, 0};
            for (const Component::Instance& instance : component->Instances()) {
                const auto below = walk(instance.Child());
                // A shared child is added once for each instance, so both wheels count: the
                // bicycle as built gives 1 + 2 + 2 * 35 = 73 nodes and height 2.
                counted.first += below.first;
                counted.second = std::max(counted.second, below.second + 1);
            }
            return counted;
        };
    for (const auto& entry : model.Components())
        for (const Component::Instance& instance : entry.second->Instances())
            holders[instance.Child()].insert(entry.second);
    for (const auto& entry : model.Components()) {
        const Component* component = entry.second;
        EXPECT_EQ(std::make_pair(component->Nodes(), component->Height()), walk(component))
            << entry.first;
        const std::vector<const Component*> kept = component->Holders();
        EXPECT_EQ(std::set<const Component*>(kept.begin(), kept.end()), holders[component])
            << entry.first;
        // The set comparison hides repeats, so the sizes are compared too: a holder listed twice
        // would pass the one and fail the other.
        EXPECT_EQ(kept.size(), holders[component].size()) << entry.first;
    }
}

TEST_F(ProductModelTest, ComponentsKeepTheirNodesHeightAndHoldersThroughEveryChange)
{
    ExpectCountsFollowTheStructure(*model_);
    Component* wheel = C("wheel");
    Component* bicycle = C("bicycle");
    // A shared wheel deeper down, a second holder of the frame, a cut of the
    // deepest branch, then all of it taken back and made again.
    std::vector<ProductModel::Change> changes(2);
    ASSERT_EQ(model_->Paste(C("frame"), {wheel, C("bell")}, {}, &changes[0]), S_OK);
    ExpectCountsFollowTheStructure(*model_);
    // The wheel is now under the bicycle twice and under the frame, so its new node has to be
    // counted on every way up to the root.
    ASSERT_EQ(model_->Paste(wheel, {C("saddle")}, {}, &changes[1]), S_OK);
    ExpectCountsFollowTheStructure(*model_);
    std::vector<ProductModel::Change> cut;
    ASSERT_EQ(model_->Cut({{C("frame"), C("frame")->FindInstance("wheel")->id},
                           {bicycle, bicycle->FindInstance("rear-wheel")->id}},
                          &cut),
              S_OK);
    ExpectCountsFollowTheStructure(*model_);
    changes.insert(changes.end(), cut.begin(), cut.end());
    model_->Replay(ProductModel::Reversed(changes));
    ExpectCountsFollowTheStructure(*model_);
    model_->Replay(changes);
    ExpectCountsFollowTheStructure(*model_);
    Component* rack = model_->AddComponent("rack");
    ASSERT_EQ(model_->AddInstances(rack, "slot", bicycle, 3), S_OK);
    ExpectCountsFollowTheStructure(*model_);
    // One for the rack and the bicycle's whole count for each of its three instances, though the
    // bicycle is a single component.
    EXPECT_EQ(rack->Nodes(), 1 + 3 * bicycle->Nodes());
    EXPECT_EQ(editor_->RowCount(), bicycle->Nodes());
}

TEST_F(ProductModelTest, EditorOutlivingItsModelLetsEverythingGo)
{
    editor_->Select("bicycle/saddle");
    // The reverse of the usual order, in which the editor goes first. ReleaseAll later finds the
    // model already gone.
    model_.reset();
    EXPECT_TRUE(editor_->Rows().empty());
    EXPECT_EQ(editor_->Selection().GetSize(), 0);
    EXPECT_EQ(editor_->Model(), nullptr);
    // Occurrences hold their components, so a row or a selected element kept by the editor would
    // keep a component alive here.
    EXPECT_EQ(control::LiveCount("hostsim::Component"), 0);
}

// ---- the product rules, through the document-level approval

struct DropCase {
    const char* name;
    const char* target;
    std::vector<const char*> dropped;
    const char* readOnly; ///< a component made read-only first, or null
    HRESULT result;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const DropCase& row, std::ostream* out)
{
    *out << row.name;
}

class DropRuleTest : public ProductModelTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRuleTest, GrantsOrRefusesAndPasteFollowsTheSameRule)
{
    const DropCase& c = GetParam();
    if (c.readOnly)
        C(c.readOnly)->SetReadOnly(true);
    PLMIEditorCCPDragInteraction_var approval = Approval();
    ASSERT_TRUE(!!approval);
    ZORIPLMNavOccurrence_var target = Node(c.target);
    ASSERT_TRUE(!!target);
    ZORListPtrZORIPLMComponent components;
    for (const char* name : c.dropped)
        components.Append(C(name));
    ProductTree before = Tree();

    // Asks for a copy and then a move. The answer has to be exactly the effect asked for, or 0
    // when refused.
    for (unsigned long requested : {1ul, 2ul}) {
        // The call takes the effects by reference, so a copy is passed and then checked to be
        // unchanged.
        unsigned long asked = requested;
        unsigned long approved = 0;
        // A wrong grant stops here: the paste below would build a cycle.
        ASSERT_EQ(approval->GetApprovedDropEffects(target, components, asked, approved), c.result);
        EXPECT_EQ(asked, requested);
        EXPECT_EQ(approved, SUCCEEDED(c.result) ? requested : 0u);
    }
    if (SUCCEEDED(c.result))
        return; // pastes have their own tests
    unsigned long approved = 1;
    unsigned long effect = 0;
    // The paste is called with copy approved even though the approval just refused. It has to
    // apply the rule again by itself and not rely on the caller having asked.
    EXPECT_EQ(approval->DoPaste(target, components, approved, effect), c.result);
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(control::DocumentApproval().pastes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DropRuleTest,
    ::testing::Values(
        DropCase{"Grant", "bicycle/frame", {"saddle", "bell"}, nullptr, S_OK},
        DropCase{"GrantUnderSharedComponent", "bicycle/rear-wheel", {"bell"}, nullptr, S_OK},
        DropCase{"ReadOnlyTarget", "bicycle/frame", {"bell"}, "frame", ProductModel::ReadOnly},
        DropCase{"ReadOnlyDroppedIsStillGranted", "bicycle/frame", {"bell"}, "bell", S_OK},
        DropCase{"SelfDirect", "bicycle", {"bicycle"}, nullptr, ProductModel::ContainsItself},
        DropCase{"SelfIndirect",
                 "bicycle/front-wheel",
                 {"bell", "bicycle"},
                 nullptr,
                 ProductModel::ContainsItself},
        DropCase{"SelfTwoLevelsDown",
                 "bicycle/front-wheel/rim",
                 {"wheel"},
                 nullptr,
                 ProductModel::ContainsItself},
        DropCase{"TargetTwoLevelsBelowTheDropped",
                 "bicycle/front-wheel/rim",
                 {"bicycle"},
                 nullptr,
                 ProductModel::ContainsItself},
        DropCase{
            "TargetIsChild", "bicycle/saddle", {"saddle"}, nullptr, ProductModel::ContainsItself}),
    [](const ::testing::TestParamInfo<DropCase>& row) { return std::string(row.param.name); });

TEST_F(ProductModelTest, ComponentsOfNoModelAreRefused)
{
    PLMIEditorCCPDragInteraction_var approval = Approval();
    ZORIPLMNavOccurrence_var target = Node("bicycle/frame");
    Component* lone = new Component("lone");
    ProductModel other;
    ZORListPtrZORIPLMComponent components;
    // One component without a model and one from another model. Each is asked about alone, so that
    // the refusal of one cannot hide a grant to the other.
    components.Append(lone);
    components.Append(other.AddComponent("alien"));
    for (int skip = 0; skip < 2; ++skip) {
        ZORListPtrZORIPLMComponent one;
        // The list counts from 1, the loop from 0.
        one.Append(components[skip + 1]);
        unsigned long requested = 1, approved = 0, effect = 0;
        EXPECT_EQ(approval->GetApprovedDropEffects(target, one, requested, approved),
                  ProductModel::NotInProduct);
        EXPECT_EQ(approval->DoPaste(target, one, requested, effect), ProductModel::NotInProduct);
    }
    lone->Release();
}

TEST_F(ProductModelTest, TargetsOutsideAnyModelAreAnsweredByTheScript)
{
    ZORIPLMNavOccurrence_var target = Outside();
    // With no model to apply rules to, the approval returns this prepared result. A value other
    // than S_OK shows that it was really used.
    control::DocumentApproval().dropResult = E_NOTIMPL;
    ZORListPtrZORIPLMComponent components;
    components.Append(C("bell"));
    unsigned long requested = 1, approved = 0;
    EXPECT_EQ(Approval()->GetApprovedDropEffects(target, components, requested, approved),
              E_NOTIMPL);
    // The answer is recorded once, so the script was asked and no product rule answered before it.
    EXPECT_EQ(control::DocumentApproval().dropAnswers, std::vector<HRESULT>{E_NOTIMPL});
    target = nullptr;
}

TEST_F(ProductModelTest, PasteAddsExactlyOneInstancePerComponentAndReportsTheEffect)
{
    PLMIEditorCCPDragInteraction_var approval = Approval();
    // Runs on the same frame without a reset, so later rounds also meet the names that earlier
    // ones took.
    for (unsigned long approvedEffect : {1ul, 2ul, 3ul}) {
        SCOPED_TRACE(approvedEffect);
        ZORIPLMNavOccurrence_var target = Node("bicycle/frame");
        ZORListPtrZORIPLMComponent components;
        components.Append(C("bell"));
        components.Append(C("bell"));
        components.Append(C("wheel"));
        std::size_t instances = C("frame")->Instances().size();
        ProductTree before = Tree();
        unsigned long approved = approvedEffect;
        unsigned long effect = 0;

        ASSERT_EQ(approval->DoPaste(target, components, approved, effect), S_OK);
        // Move wins when both bits are approved: 3 & 2 is not 0, so the paste reports 2. With 1 it
        // reports a copy.
        EXPECT_EQ(effect, approvedEffect & 2 ? 2u : 1u);
        ASSERT_EQ(C("frame")->Instances().size(), instances + 3);
        // New instances go to the end, so the first of the three stands at the old count. The
        // pointer holds only until the frame changes again.
        const Component::Instance* added = &C("frame")->Instances()[instances];
        EXPECT_EQ(added[0].Child(), C("bell"));
        EXPECT_EQ(added[1].Child(), C("bell"));
        EXPECT_EQ(added[2].Child(), C("wheel"));
        EXPECT_EQ(Tree().Removed(before), Paths{});
        // Only the new nodes: the wheel comes with what a wheel holds.
        std::vector<std::string> added_paths = Tree().Added(before);
        // Two bells, one wheel and the wheel's 34 parts: 37 new paths from three new instances.
        ASSERT_EQ(added_paths.size(), 2u + 1u + 34u);
        EXPECT_EQ(added_paths[0], "bicycle/frame/" + added[0].name);
    }
    EXPECT_EQ(C("frame")->FindInstance("bell-2")->Child(), C("bell"));
    // Each round adds one wheel, named wheel, wheel-2 and wheel-3.
    EXPECT_NE(C("frame")->FindInstance("wheel-3"), nullptr);
    EXPECT_EQ(control::DocumentApproval().pastes, 3);
}

TEST_F(ProductModelTest, PasteThatGrantsNothingOrFailsChangesNothing)
{
    PLMIEditorCCPDragInteraction_var approval = Approval();
    ZORIPLMNavOccurrence_var target = Node("bicycle/frame");
    ZORListPtrZORIPLMComponent components;
    components.Append(C("bell"));
    components.Append(C("saddle"));
    ProductTree before = Tree();
    unsigned long approved = 4; // LINK alone: nothing a paste can do
    unsigned long effect = 0;
    EXPECT_EQ(approval->DoPaste(target, components, approved, effect),
              ProductModel::NothingGranted);

    control::FailOp(control::Op::Paste);
    approved = 1;
    EXPECT_EQ(approval->DoPaste(target, components, approved, effect), E_FAIL);
    EXPECT_EQ(effect, 0u);
    EXPECT_EQ(Tree(), before);
    // Shows that the failure came from the injected fault, and that it struck once, not that the
    // paste was refused for some other reason.
    EXPECT_EQ(control::InjectedOps(), std::vector<control::Op>{control::Op::Paste});
}

// A failing approval or paste still writes what it would have granted or done,
// as a host's might, so that a caller that trusts a failure's effects is seen.
TEST_F(ProductModelTest, FailuresStillWriteTheirEffects)
{
    PLMIEditorCCPDragInteraction_var approval = Approval();
    ZORIPLMNavOccurrence_var target = Node("bicycle/frame");
    ZORListPtrZORIPLMComponent components;
    components.Append(C("bell"));
    control::FailOp(control::Op::Approval);
    unsigned long requested = 2, approved = 0;
    EXPECT_EQ(approval->GetApprovedDropEffects(target, components, requested, approved), E_FAIL);
    // The call failed, yet the 2 is there: only the result tells a caller whether the effects
    // count.
    EXPECT_EQ(approved, 2u);

    control::ClearFaults();
    control::FailOp(control::Op::Paste);
    ZORIPLMNavOccurrence_var outside = Outside();
    unsigned long effect = 0;
    // The target is outside any model, so this takes the scripted way through the paste, which
    // must write its effect on failure too. The paste is still not counted.
    EXPECT_EQ(approval->DoPaste(outside, components, requested, effect), E_FAIL);
    EXPECT_EQ(effect, 2u);
    EXPECT_EQ(control::DocumentApproval().pastes, 0);
    outside = nullptr;
}

// One question to the drag rules: which nodes are dragged, which component is read-only if any,
// and the effects granted, 1 for copy alone and 3 for copy and move.
struct DragCase {
    const char* name;
    std::vector<const char*> dragged;
    const char* readOnly;
    unsigned long effects;
};

void PrintTo(const DragCase& row, std::ostream* out)
{
    *out << row.name;
}

class DragRuleTest : public ProductModelTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragRuleTest, GrantsMoveOnlyWhenEveryInstanceCanBeCut)
{
    const DragCase& c = GetParam();
    if (c.readOnly)
        C(c.readOnly)->SetReadOnly(true);
    ZORListPtrZORIPLMNavOccurrence occurrences;
    // These are paths and not component names, because whether a node can be cut depends on the
    // parent it stands under.
    for (const char* path : c.dragged)
        occurrences.Append(Node(path));
    unsigned long effects = DROPEFFECT_LINK; // the rules answer whatever came in
    EXPECT_EQ(Approval()->GetApprovedDragEffects(occurrences, effects), S_OK);
    EXPECT_EQ(effects, c.effects);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DragRuleTest,
    ::testing::Values(
        DragCase{"Writable", {"bicycle/saddle", "bicycle/front-wheel/rim"}, nullptr, 3},
        DragCase{"ReadOnlyParent", {"bicycle/front-wheel/rim"}, "wheel", 1},
        DragCase{
            "OneOfSeveralUnderReadOnly", {"bicycle/saddle", "bicycle/rear-wheel/tyre"}, "wheel", 1},
        DragCase{"ReadOnlyItselfMayMove", {"bicycle/front-wheel"}, "wheel", 3},
        DragCase{"Root", {"bicycle"}, nullptr, 1}),
    [](const ::testing::TestParamInfo<DragCase>& row) { return std::string(row.param.name); });

TEST_F(ProductModelTest, CutRemovesExactlyTheDraggedInstances)
{
    ZORListPtrZORIPLMNavOccurrence occurrences;
    occurrences.Append(Node("bicycle/saddle"));
    occurrences.Append(Node("bicycle/front-wheel/spoke-3"));
    // Both wheels show the same wheel component, so this is the previous request again. It must
    // neither fail the cut as already gone nor take a second spoke.
    occurrences.Append(Node("bicycle/rear-wheel/spoke-3")); // the same instance, seen twice
    std::vector<std::string> wheelBefore;
    for (const Component::Instance& instance : C("wheel")->Instances())
        if (instance.name != "spoke-3")
            wheelBefore.push_back(instance.name);
    ProductTree before = Tree();

    ASSERT_EQ(Approval()->DoCut(occurrences), S_OK);
    // Two instances were cut, but three paths vanish, since the spoke was seen under both wheels.
    EXPECT_EQ(Tree().Removed(before), (Paths{"bicycle/front-wheel/spoke-3",
                                             "bicycle/rear-wheel/spoke-3", "bicycle/saddle"}));
    EXPECT_EQ(Tree().Added(before), Paths{});
    std::vector<std::string> wheelAfter;
    for (const Component::Instance& instance : C("wheel")->Instances())
        wheelAfter.push_back(instance.name);
    EXPECT_EQ(wheelAfter, wheelBefore);
    EXPECT_TRUE(control::IsAlive(C("saddle"))); // the component stays in the model
}

TEST_F(ProductModelTest, CutThatCannotCutEveryInstanceCutsNone)
{
    C("wheel")->SetReadOnly(true);
    Occurrence* saddle = Node("bicycle/saddle");
    // The occurrence is used again after its own instance has been cut, when the editor no longer
    // keeps it.
    saddle->AddRef();
    struct {
        const char* name;
        std::vector<ZORIPLMNavOccurrence*> occurrences;
        HRESULT result;
        bool fault;
    } cases[] = {
        {"read-only parent",
         {Node("bicycle/saddle"), Node("bicycle/front-wheel/rim")},
         ProductModel::ReadOnly,
         false},
        {"root", {Node("bicycle/frame"), Node("bicycle")}, ProductModel::NoSuchInstance, false},
        {"fault", {Node("bicycle/saddle")}, E_FAIL, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault)
            control::FailOp(control::Op::Cut);
        ZORListPtrZORIPLMNavOccurrence occurrences;
        for (ZORIPLMNavOccurrence* occurrence : c.occurrences)
            occurrences.Append(occurrence);
        ProductTree before = Tree();
        EXPECT_EQ(Approval()->DoCut(occurrences), c.result);
        EXPECT_EQ(Tree(), before);
    }
    // An instance already gone cannot be cut again.
    ASSERT_EQ(model_->Cut({{saddle->Parent(), saddle->InstanceId()}}), S_OK);
    ZORListPtrZORIPLMNavOccurrence gone;
    gone.Append(saddle);
    // The occurrence still names its old parent and id, and no such instance is there any more.
    EXPECT_EQ(Approval()->DoCut(gone), ProductModel::NoSuchInstance);
    saddle->Release();
}

} // namespace
