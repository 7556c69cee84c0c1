// The studio's item model over a navigation editor of the bicycle: rows made
// as a view fetches them, and the notifications that follow what a paste or
// a cut changed. Qt's model tester checks every notification against what
// the model answers before and after it.
#include <QtCore/QCoreApplication>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Bicycle.h"
#include "Component.h"
#include "HostTest.h"
#include "NavigationEditor.h"
#include "NodeModel.h"

namespace {

using studio::NodeModel;

using hostsim::Component;
using hostsim::NavigationEditor;

// A test opens a bicycle once with Open, changes the product model directly through Paste, Cut or
// Replay, and then compares what the node model answers and signals with the editor's own rows.
// Nodes are named by path, as "bicycle/rear-wheel/rim", while components and instances are named
// as the product model knows them, so one cut in "wheel" reaches both wheels.
class NodeModelTest : public HostTest {
protected:
    void Open(const std::string& root, int spokes = 32)
    {
        // Each object is built on the one before. A second Open in one test would destroy the old
        // model while the old editor still refers to it.
        model_ = MakeBicycle(spokes);
        editor_ = std::make_unique<NavigationEditor>("left", *model_, root);
        nodes_ = std::make_unique<NodeModel>(*editor_);
    }

    /// Every row under every node, so that changes reach them all.
    void FetchAll(const QModelIndex& parent = {})
    {
        nodes_->fetchMore(parent);
        // The count is read after the fetch, since an unfetched node answers 0 rows. A node
        // without children ends the recursion.
        for (int row = 0; row < nodes_->rowCount(parent); ++row)
            FetchAll(nodes_->index(row, 0, parent));
    }

    /// The rows under each node made are the editor's rows there, in order.
    void ExpectEditorsRows(const QModelIndex& parent = {})
    {
        // The invalid index above the top level has no row, so there only the count is checked:
        // the one root.
        const NodeModel::Row* row = nodes_->RowOf(parent);
        if (!row) {
            ASSERT_EQ(nodes_->rowCount(parent), 1);
        } else if (nodes_->rowCount(parent) || !nodes_->canFetchMore(parent)) {
            // A node with no rows that can still be fetched is passed over, as its rows are not
            // made yet. The comparison below is by pointer: the model must hand out the editor's
            // own row objects, not equal ones.
            const std::vector<const NodeModel::Row*> rows = editor_->Children(*row);
            ASSERT_EQ(static_cast<std::size_t>(nodes_->rowCount(parent)), rows.size())
                << row->Path();
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(nodes_->RowOf(nodes_->index(static_cast<int>(i), 0, parent)), rows[i]);
        }
        for (int i = 0; i < nodes_->rowCount(parent); ++i)
            ExpectEditorsRows(nodes_->index(i, 0, parent));
    }

    Component* C(const char* name) const { return model_->Find(name); }
    hostsim::ProductModel::InstanceRef Instance(const char* parent, const char* name) const
    {
        // The id is looked up at the call, so the instance must still be in its parent: the result
        // of FindInstance is used without a check. Take the reference before the cut that removes
        // it.
        return {C(parent), C(parent)->FindInstance(name)->id};
    }
    std::string PathOf(const QModelIndex& index) const
    {
        // An invalid index gives the empty string, so a node that is gone fails a comparison with
        // its path instead of crashing.
        const NodeModel::Row* row = nodes_->RowOf(index);
        return row ? row->Path() : "";
    }

    void ReleaseAll() override
    {
        // The reverse of the order in Open: the node model refers to the editor, and the editor to
        // the product model.
        nodes_.reset();
        editor_.reset();
        model_.reset();
    }

    std::unique_ptr<hostsim::ProductModel> model_;
    std::unique_ptr<NavigationEditor> editor_;
    std::unique_ptr<NodeModel> nodes_;
};

/// The parent's path and the first and last row of each notification a spy caught.
std::vector<std::string> Notified(const QSignalSpy& spy, const NodeModel& nodes)
{
    std::vector<std::string> seen;
    for (const QList<QVariant>& call : spy) {
        // The parent is looked up when the test asks, not when the signal came, so it must still
        // be in the model by then. The top level is written "-", and rows 2 to 3 under the root
        // read "bicycle 2-3".
        const NodeModel::Row* row = nodes.RowOf(call.at(0).toModelIndex());
        seen.push_back((row ? row->Path() : "-") + " " + std::to_string(call.at(1).toInt()) + "-" +
                       std::to_string(call.at(2).toInt()));
    }
    return seen;
}

TEST_F(NodeModelTest, MakesTheRowsOfANodeWhenItIsFetched)
{
    Open("bicycle");
    const QModelIndex root = nodes_->index(0, 0);
    EXPECT_EQ(PathOf(root), "bicycle");
    EXPECT_EQ(nodes_->rowCount(), 1);
    EXPECT_EQ(nodes_->rowCount(root), 0);
    // A view needs this to offer unfolding a node whose rows are not made yet: the count is 0, yet
    // there are children.
    EXPECT_TRUE(nodes_->hasChildren(root));
    ASSERT_TRUE(nodes_->canFetchMore(root));

    nodes_->fetchMore(root);
    EXPECT_FALSE(nodes_->canFetchMore(root));
    // In order: frame, front-wheel, rear-wheel, saddle. The tests below rely on these row numbers.
    ASSERT_EQ(nodes_->rowCount(root), 4);
    const QModelIndex saddle = nodes_->index(3, 0, root);
    EXPECT_EQ(PathOf(saddle), "bicycle/saddle");
    EXPECT_EQ(nodes_->data(saddle).toString(), "saddle");
    EXPECT_EQ(nodes_->parent(saddle), root);
    EXPECT_FALSE(nodes_->hasChildren(saddle));
    EXPECT_FALSE(nodes_->canFetchMore(saddle));
    EXPECT_EQ(nodes_->rowCount(nodes_->index(1, 0, root)), 0) << "the wheel is not fetched yet";

    // Finding a node makes the rows above it.
    const QModelIndex rim = nodes_->IndexOf("bicycle/rear-wheel/rim");
    EXPECT_EQ(PathOf(rim), "bicycle/rear-wheel/rim");
    // The rim, the tyre and the 32 spokes Open makes by default. The front wheel shows the same
    // component but stays unfetched, as the search went only through the rear one.
    EXPECT_EQ(nodes_->rowCount(nodes_->index(2, 0, root)), 34);
    EXPECT_EQ(nodes_->rowCount(nodes_->index(1, 0, root)), 0);
    EXPECT_FALSE(nodes_->IndexOf("bicycle/rear-wheel/hub").isValid());
    EXPECT_FALSE(nodes_->IndexOf("garage").isValid());
}

TEST_F(NodeModelTest, AHeldMoveIsShownInOneUpdateOfRemovedAndInsertedRows)
{
    Open("bicycle");
    FetchAll();
    QAbstractItemModelTester tester(nodes_.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies start after FetchAll, so they count only what the changes below cause.
    QSignalSpy inserted(nodes_.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(nodes_.get(), &QAbstractItemModel::rowsRemoved);
    const QPersistentModelIndex frontWheel = nodes_->index(1, 0, nodes_->index(0, 0));

    nodes_->Hold();
    ASSERT_EQ(model_->Paste(C("frame"), {C("saddle")}, {"saddle"}), S_OK);
    ASSERT_EQ(model_->Cut({Instance("bicycle", "saddle")}), S_OK);
    ASSERT_EQ(model_->Cut({Instance("bicycle", "rear-wheel")}), S_OK);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(removed.isEmpty());

    // Update also ends the hold: the last paste of this test is followed without another call.
    nodes_->Update();
    // Rear-wheel was row 2 and saddle row 3, so the two cuts join into one run although they were
    // made separately and in the other order.
    EXPECT_EQ(Notified(removed, *nodes_), std::vector<std::string>{"bicycle 2-3"})
        << "two held cuts under one parent, one run";
    EXPECT_EQ(Notified(inserted, *nodes_), std::vector<std::string>{"bicycle/frame 0-0"});
    EXPECT_EQ(PathOf(nodes_->IndexOf("bicycle/frame/saddle")), "bicycle/frame/saddle");
    EXPECT_EQ(PathOf(frontWheel), "bicycle/front-wheel");
    ExpectEditorsRows();

    // Not held, a change is followed at once.
    ASSERT_EQ(model_->Paste(C("frame"), {C("bell")}), S_OK);
    // One insertion from the update and one from this paste.
    EXPECT_EQ(inserted.size(), 2);
    ExpectEditorsRows();
}

// A move taken back puts the rows back where they stood, one insertion per
// run of neighbours, and keeps the rows a view holds; made again, they go.
TEST_F(NodeModelTest, AChangeTakenBackInsertsTheRowsWhereTheyStood)
{
    Open("bicycle");
    FetchAll();
    QAbstractItemModelTester tester(nodes_.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<hostsim::ProductModel::Change> move;
    // Two runs in the wheel: after the rim and the tyre, spoke-n stands at row n + 1, so spokes 2
    // and 3 are rows 3-4 and spoke 9 is row 10. Both wheels show them.
    ASSERT_EQ(model_->Cut({Instance("wheel", "spoke-2"), Instance("wheel", "spoke-3"),
                           Instance("wheel", "spoke-9"), Instance("bicycle", "frame")},
                          &move),
              S_OK);
    // Taken while the frame is away and the rear wheel is row 1. The frame's return moves that
    // wheel to row 2, and the index must still find its tyre.
    const QPersistentModelIndex tyre = nodes_->IndexOf("bicycle/rear-wheel/tyre");
    QSignalSpy inserted(nodes_.get(), &QAbstractItemModel::rowsInserted);

    model_->Replay(hostsim::ProductModel::Reversed(move));
    std::vector<std::string> notified = Notified(inserted, *nodes_);
    // The order among parents is left open. Sorted as text, "10-10" comes before "3-4".
    std::sort(notified.begin(), notified.end());
    EXPECT_EQ(notified, (std::vector<std::string>{
                            "bicycle 0-0", "bicycle/front-wheel 10-10", "bicycle/front-wheel 3-4",
                            "bicycle/rear-wheel 10-10", "bicycle/rear-wheel 3-4"}));
    EXPECT_EQ(PathOf(nodes_->index(0, 0, nodes_->index(0, 0))), "bicycle/frame");
    EXPECT_EQ(PathOf(tyre), "bicycle/rear-wheel/tyre");
    ExpectEditorsRows();

    model_->Replay(move);
    EXPECT_EQ(nodes_->IndexOf("bicycle/rear-wheel/spoke-9"), QModelIndex());
    ExpectEditorsRows();
}

TEST_F(NodeModelTest, ASharedComponentChangesEveryFetchedNodeShowingIt)
{
    Open("bicycle", 2);
    const QModelIndex root = nodes_->index(0, 0);
    nodes_->fetchMore(root);
    nodes_->fetchMore(nodes_->index(1, 0, root)); // the front wheel only
    QSignalSpy inserted(nodes_.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(nodes_.get(), &QAbstractItemModel::rowsRemoved);

    ASSERT_EQ(model_->Paste(C("wheel"), {C("bell")}), S_OK);
    ASSERT_EQ(model_->Cut({Instance("wheel", "rim")}), S_OK);
    // With two spokes the wheel has rows 0 to 3, so the bell becomes row 4. The unfetched rear
    // wheel has no rows to announce.
    EXPECT_EQ(Notified(inserted, *nodes_), std::vector<std::string>{"bicycle/front-wheel 4-4"});
    EXPECT_EQ(Notified(removed, *nodes_), std::vector<std::string>{"bicycle/front-wheel 0-0"});
    // The rear wheel shows the change once it is fetched.
    nodes_->fetchMore(nodes_->index(2, 0, root));
    ExpectEditorsRows();
    EXPECT_EQ(PathOf(nodes_->IndexOf("bicycle/rear-wheel/bell")), "bicycle/rear-wheel/bell");

    // The wheel fetched last taken away, the other still follows the wheel.
    ASSERT_EQ(model_->Cut({Instance("bicycle", "rear-wheel")}), S_OK);
    ASSERT_EQ(model_->Paste(C("wheel"), {C("saddle")}), S_OK);
    EXPECT_EQ(PathOf(nodes_->IndexOf("bicycle/front-wheel/saddle")), "bicycle/front-wheel/saddle");
    ExpectEditorsRows();
}

// A component used in more than one place says so after its label, and the
// rows showing it are told when a paste makes it shared or a cut unshares it.
TEST_F(NodeModelTest, ASharedComponentIsLabelledSoAndRelabelledWhenThatChanges)
{
    Open("bicycle", 2);
    const QModelIndex root = nodes_->index(0, 0);
    nodes_->fetchMore(root);
    // The instance's name, then the component's in brackets where it differs, then the mark. The
    // frame, whose two names agree, shows just one.
    EXPECT_EQ(nodes_->data(nodes_->index(1, 0, root)).toString(), "front-wheel (wheel) (shared)");
    const QPersistentModelIndex frame = nodes_->index(0, 0, root);
    EXPECT_EQ(nodes_->data(frame).toString(), "frame");
    QSignalSpy changed(nodes_.get(), &QAbstractItemModel::dataChanged);

    ASSERT_EQ(model_->Paste(C("bicycle"), {C("frame")}, {"spare"}), S_OK);
    EXPECT_EQ(nodes_->data(frame).toString(), "frame (shared)");
    std::vector<std::string> relabelled;
    for (const QList<QVariant>& call : changed)
        relabelled.push_back(PathOf(call.at(0).toModelIndex()));
    std::sort(relabelled.begin(), relabelled.end());
    // The pasted row is told as well as the one that stood there before.
    EXPECT_EQ(relabelled, (std::vector<std::string>{"bicycle/frame", "bicycle/spare"}));

    changed.clear();
    ASSERT_EQ(model_->Cut({Instance("bicycle", "spare")}), S_OK);
    EXPECT_EQ(nodes_->data(frame).toString(), "frame");
    // Only the frame's remaining row is relabelled; the row cut gets no such signal.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.front().at(0).toModelIndex(), QModelIndex(frame));
}

TEST_F(NodeModelTest, ManyRunsOfRemovedRowsGoInOneLayoutChange)
{
    Open("bicycle", 40);
    FetchAll();
    QAbstractItemModelTester tester(nodes_.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy removed(nodes_.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy layout(nodes_.get(), &QAbstractItemModel::layoutChanged);

    // Two runs: two notifications, the later rows first.
    ASSERT_EQ(model_->Cut({Instance("wheel", "rim"), Instance("wheel", "tyre"),
                           Instance("wheel", "spoke-40")}),
              S_OK);
    std::vector<std::string> runs = Notified(removed, *nodes_);
    // Sorted by parent alone and stably, so the order within each wheel stays as it was signalled.
    // Removing row 41 before rows 0-1 keeps the numbers of the second run true.
    std::stable_sort(runs.begin(), runs.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, a.find(' ')) < b.substr(0, b.find(' '));
    });
    EXPECT_EQ(runs,
              (std::vector<std::string>{"bicycle/front-wheel 41-41", "bicycle/front-wheel 0-1",
                                        "bicycle/rear-wheel 41-41", "bicycle/rear-wheel 0-1"}));
    EXPECT_TRUE(layout.isEmpty());

    // Every other spoke: twenty runs in each wheel.
    const QPersistentModelIndex kept = nodes_->IndexOf("bicycle/rear-wheel/spoke-38");
    const QPersistentModelIndex cut = nodes_->IndexOf("bicycle/rear-wheel/spoke-37");
    // An index outside both wheels, which the layout change must leave pointing at its node.
    const QPersistentModelIndex saddle = nodes_->IndexOf("bicycle/saddle");
    std::vector<hostsim::ProductModel::InstanceRef> odd;
    for (int spoke = 1; spoke < 40; spoke += 2)
        odd.push_back(Instance("wheel", ("spoke-" + std::to_string(spoke)).c_str()));
    removed.clear();
    ASSERT_EQ(model_->Cut(odd), S_OK);
    EXPECT_TRUE(removed.isEmpty());
    // One signal covers the twenty runs of both wheels together.
    EXPECT_EQ(layout.size(), 1);
    EXPECT_FALSE(cut.isValid());
    EXPECT_EQ(PathOf(kept), "bicycle/rear-wheel/spoke-38");
    // With the rim and tyre gone, spoke 38 stood at row 37; the 19 odd spokes before it are cut,
    // and 37 - 19 = 18.
    EXPECT_EQ(kept.row(), 18);
    EXPECT_EQ(PathOf(saddle), "bicycle/saddle");
    ExpectEditorsRows();

    // Many neighbours make one run each: a notification, not a change of the layout.
    std::vector<hostsim::ProductModel::InstanceRef> neighbours;
    // The 18 even spokes from 2 to 36 are now neighbours at rows 0-17, leaving spoke 38 alone in
    // each wheel.
    for (int spoke = 2; spoke <= 36; spoke += 2)
        neighbours.push_back(Instance("wheel", ("spoke-" + std::to_string(spoke)).c_str()));
    layout.clear();
    ASSERT_EQ(model_->Cut(neighbours), S_OK);
    EXPECT_TRUE(layout.isEmpty());
    // The spy was cleared before the odd spokes went and caught nothing then, so it holds only
    // this cut.
    runs = Notified(removed, *nodes_);
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs,
              (std::vector<std::string>{"bicycle/front-wheel 0-17", "bicycle/rear-wheel 0-17"}));
    EXPECT_EQ(PathOf(kept), "bicycle/rear-wheel/spoke-38");
    ExpectEditorsRows();
}

TEST_F(NodeModelTest, TheRootsInstanceCutResetsTheModel)
{
    // The root here is itself an instance within the bicycle, so a cut in a component above the
    // shown tree can take it away.
    Open("bicycle/front-wheel");
    FetchAll();
    QSignalSpy reset(nodes_.get(), &QAbstractItemModel::modelReset);
    ASSERT_EQ(model_->Cut({Instance("bicycle", "front-wheel")}), S_OK);
    EXPECT_EQ(reset.size(), 1);
    // No root is left, so ExpectEditorsRows, which wants one top row, does not apply here.
    EXPECT_EQ(nodes_->rowCount(), 0);
    EXPECT_FALSE(nodes_->index(0, 0).isValid());
}

} // namespace

int main(int argc, char** argv)
{
    // Made before the tests and alive until they have all run, so that the Qt objects they create
    // live within an application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
