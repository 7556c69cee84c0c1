// The parts of the trees a drag changed, printed from what the model reported:
// the way down to each changed node, in tree order across several of them,
// wide nodes showing only what changed, and moved assemblies folded.
#include "SimFixture.h"

namespace {

class ChangeViewTest : public SimFixture {
protected:
    void SetUp() override
    {
        navsim::RunnerOptions quiet;
        quiet.quiet = true;
        Start(navsim::SessionOptions(), quiet);
        ASSERT_TRUE(Run("demonstration\n"));
    }

    /// What the drag line printed after its outcome line.
    std::string Changes(const std::string& drag)
    {
        EXPECT_TRUE(Line(drag)) << err_.str();
        const std::string out = out_.str();
        std::size_t outcome = out.find("\noutcome: ");
        return out.substr(out.find('\n', outcome + 1) + 1);
    }
};

// The wheel is shown twice, and holds more than ShownChildren instances: each
// of its nodes shows only the tyre it lost, in tree order with the bicycle's
// children.
TEST_F(ChangeViewTest, EveryPlaceAComponentIsShownLosesItInTreeOrder)
{
    EXPECT_EQ(Changes("drag left bicycle/front-wheel/tyre onto left bicycle"),
              "left:\n"
              "  bicycle\n"
              "    frame\n"
              "    front-wheel (wheel)\n"
              "-     tyre\n"
              "    rear-wheel (wheel)\n"
              "-     tyre\n"
              "    saddle\n"
              "+   tyre\n");
}

TEST_F(ChangeViewTest, AMovedAssemblyIsFoldedOnBothSides)
{
    EXPECT_EQ(Changes("drag left bicycle/rear-wheel onto right garage/shelf"),
              "left:\n"
              "  bicycle\n"
              "    frame\n"
              "    front-wheel (wheel)\n"
              "-   rear-wheel (wheel)  (34 nodes below)\n"
              "    saddle\n"
              "right:\n"
              "  garage\n"
              "    shelf\n"
              "      bell\n"
              "      lamp\n"
              "+     rear-wheel (wheel)  (34 nodes below)\n");
}

TEST_F(ChangeViewTest, AWideNodeShowsOnlyWhatItGainedAndLost)
{
    ASSERT_TRUE(Run("component crate 30*box\nopen c crate\n"));
    EXPECT_EQ(Changes("drag c crate/box-7 onto right garage/shelf"), "right:\n"
                                                                     "  garage\n"
                                                                     "    shelf\n"
                                                                     "      bell\n"
                                                                     "      lamp\n"
                                                                     "+     box-7\n"
                                                                     "c:\n"
                                                                     "  crate\n"
                                                                     "-   box-7\n");
    EXPECT_EQ(Changes("drag right garage/shelf/box-7 onto c crate"), "right:\n"
                                                                     "  garage\n"
                                                                     "    shelf\n"
                                                                     "      bell\n"
                                                                     "      lamp\n"
                                                                     "-     box-7\n"
                                                                     "c:\n"
                                                                     "  crate\n"
                                                                     "+   box-7\n");
}

// Each removed node stands after the ones that stood before it: two that
// stood side by side, and one further on.
TEST_F(ChangeViewTest, RemovedSiblingsStandEachWhereItWas)
{
    EXPECT_EQ(
        Changes(
            "drag left bicycle/frame bicycle/front-wheel bicycle/saddle onto right garage/shelf"),
        "left:\n"
        "  bicycle\n"
        "-   frame\n"
        "-   front-wheel (wheel)  (34 nodes below)\n"
        "    rear-wheel (wheel)\n"
        "-   saddle\n"
        "right:\n"
        "  garage\n"
        "    shelf\n"
        "      bell\n"
        "      lamp\n"
        "+     frame\n"
        "+     front-wheel (wheel)  (34 nodes below)\n"
        "+     saddle\n");
}

// A node left with ShownChildren children still shows them all, folded where
// nothing changed.
TEST_F(ChangeViewTest, ANodeJustNotWideShowsEveryChild)
{
    ASSERT_TRUE(Run("component crate 21*box\nopen c crate\n"));
    std::string changes = Changes("drag c crate/box-7 onto right garage/shelf");
    EXPECT_EQ(changes.substr(changes.find("c:\n")), "c:\n"
                                                    "  crate\n"
                                                    "    box-1 .. box-6  (6 x box)\n"
                                                    "-   box-7\n"
                                                    "    box-8 .. box-21  (14 x box)\n");
}

// Each node lost keeps its place among those that stay, whatever order the
// selection named them in.
TEST_F(ChangeViewTest, NodesLostFromOneParentStayInTheirPlaces)
{
    EXPECT_EQ(Changes("drag left bicycle/rear-wheel bicycle/frame onto right garage/shelf"),
              "left:\n"
              "  bicycle\n"
              "-   frame\n"
              "    front-wheel (wheel)\n"
              "-   rear-wheel (wheel)  (34 nodes below)\n"
              "    saddle\n"
              "right:\n"
              "  garage\n"
              "    shelf\n"
              "      bell\n"
              "      lamp\n"
              "+     rear-wheel (wheel)  (34 nodes below)\n"
              "+     frame\n");
}

// Only the drag's own calls change what it reports: not the building after a
// drag that ended, nor after one that never started.
TEST_F(ChangeViewTest, ChangesAfterADragAreNotItsOwn)
{
    EXPECT_TRUE(Line("drag right garage/shelf/bell onto left bicycle/frame control"));
    ASSERT_TRUE(Run("component shelf horn\n"));
    EXPECT_EQ(navsim::ChangedNodes(session_->LastDrag().changes, false),
              (std::vector<navsim::EditorNode>{{"left", "bicycle/frame/bell"}}));
    EXPECT_TRUE(
        Run("select right\ndrag right onto left bicycle/frame\nexpect outcome not-started\n"))
        << err_.str();
    ASSERT_TRUE(Run("component shelf whistle\n"));
    EXPECT_TRUE(session_->LastDrag().changes.empty());
}

} // namespace
