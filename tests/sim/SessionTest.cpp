// The session's frame objects and what they leave alive, the plain drag
// source, and the script commands that build and drag.
#include <gmock/gmock.h>

#include "Component.h"
#include "ExpectedTexts.h"
#include "SimFixture.h"
#include "control/DocumentApproval.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "control/Registry.h"

namespace {

using SessionTest = SimFixture;

TEST_F(SessionTest, EachEditorHasOneDragSourceAndOneDropTarget)
{
    ASSERT_TRUE(Run("demonstration\n"));
    EXPECT_EQ(hostsim::control::LiveCount("ZORPLMNavDropSource"), 2);
    EXPECT_EQ(hostsim::control::LiveCount("ZORPLMNavDropTarget"), 2);
}

TEST_F(SessionTest, LeavesOnlyTheModelsComponentsAliveOnceTheEditorsClose)
{
    ASSERT_TRUE(Run("demonstration\n"
                    "drag right garage/shelf/bell onto left bicycle/frame control\n"
                    "drag right garage/shelf/lamp onto left bicycle/frame\n"
                    "drag left bicycle/rear-wheel cancel right garage/shelf\n"));
    runner_->Close();
    const int components = static_cast<int>(session_->Model().Components().size());
    EXPECT_EQ(hostsim::control::LiveCount(), baseline_ + components)
        << hostsim::control::Describe(mark_);
    EXPECT_EQ(hostsim::control::LiveCount("hostsim::Component"), components);
    EXPECT_TRUE(hostsim::control::ReferenceErrors().empty()) << hostsim::control::Describe(mark_);
    EXPECT_NE(out_.str().find(std::string("| ") + texts::SourceDestroyed + "\n"),
              std::string::npos);
}

TEST_F(SessionTest, PlainSourceDragsCopiesAndNeverCuts)
{
    navsim::SessionOptions plain;
    plain.plainSource = true;
    Start(plain);
    ASSERT_TRUE(Run("demonstration\n"
                    "drag right garage/shelf/lamp onto left bicycle/frame\n"
                    "expect outcome copied\n"));
    EXPECT_NE(out_.str().find("allowed: copy\n"), std::string::npos) << out_.str();

    // A move the frame allows anyway: the target reports it, the source cuts nothing.
    ASSERT_TRUE(Run("drag right garage/shelf/bell onto left bicycle/frame allow=copy+move\n"
                    "expect outcome copied\n"
                    "expect children right garage/shelf bell lamp\n"
                    "expect children left bicycle/frame lamp bell\n"));
    EXPECT_NE(out_.str().find("outcome: copied (effect move), 1 pasted: the drag source names no "
                              "approval object, so it cuts nothing\n"),
              std::string::npos)
        << out_.str();
    EXPECT_EQ(out_.str().find("DoCut"), std::string::npos) << out_.str();
}

// The frame may allow more than the drag started with; the read-only parent
// still keeps its instance.
TEST_F(SessionTest, AMoveTheFrameForcesOutOfAReadOnlyParentCopies)
{
    ASSERT_TRUE(Run("demonstration\n"
                    "drag right garage/catalogue/pump onto left bicycle/frame allow=copy+move\n"
                    "expect outcome copied\n"
                    "expect children right garage/catalogue brake pump\n"))
        << err_.str();
    EXPECT_NE(
        out_.str().find("outcome: copied (effect move), 1 pasted: the cut failed: read-only\n"),
        std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find(std::string("| ") + texts::CutFailed + "\n"), std::string::npos)
        << out_.str();
}

TEST_F(SessionTest, ScriptsBuildStructuresAndDragBetweenThem)
{
    EXPECT_TRUE(Run("component wheel rim tyre 4*spoke\n"
                    "component bike front=wheel rear=wheel \"the frame=frame\"\n"
                    "component box\n"
                    "readonly box\n"
                    "open a bike\n"
                    "open b box\n"
                    "expect tree a bike bike(front(rim tyre spoke-1 spoke-2 spoke-3 spoke-4) "
                    "rear(rim tyre spoke-1 spoke-2 spoke-3 spoke-4) \"the frame\")\n"
                    "expect nodes a 16\n"
                    "drag a bike/front onto b box\n"
                    "expect outcome refused\n"
                    "writable box\n"
                    "drag a bike/front onto b box control\n"
                    "expect outcome copied\n"
                    "expect children b box front\n"
                    "select a bike/front/spoke-1 bike/rear/spoke-2\n"
                    "drag a outside b\n"
                    "expect outcome released\n"
                    "drag a onto a bike/front/rim via=bike/rear via=bike/front\n"
                    "expect outcome moved\n"
                    "expect children a bike/rear/rim spoke-1 spoke-2\n"))
        << err_.str();
    EXPECT_EQ(ExitCode(), 0);
}

TEST_F(SessionTest, AGeneratedProductHasTheFanOutAskedFor)
{
    EXPECT_TRUE(Run("generate big 7 2\nopen gen big\n"
                    "expect tree gen big big(n1(n1(n1) n2) n2(n1 n2))\n"))
        << err_.str();
}

TEST_F(SessionTest, WildcardsSelectEveryInstanceOfALevel)
{
    EXPECT_TRUE(Run("generate big 1110\n"
                    "component bin\n"
                    "open a big\n"
                    "open b bin\n"
                    "expect nodes a 1111\n"
                    "drag a big/*/* onto b bin\n"
                    "expect outcome moved\n"
                    "expect nodes b 1101\n"
                    "expect nodes a 11\n"))
        << err_.str();
    // Under ten nodes, so no run.
    EXPECT_NE(out_.str().find("drag 100 nodes (big/n1/n1 and 99 more) from a onto b bin"),
              std::string::npos)
        << out_.str();
}

// A heading gives a run of siblings by its ends, and lists nodes that are
// none, or gives the first of many.
TEST_F(SessionTest, TheHeadingGivesARunByItsEndsAndListsTheRest)
{
    const struct {
        const char* paths;
        const char* dragged;
    } drags[] = {
        {"box/bolt-1 box/bolt-3 box/bolt-5", "3 nodes (box/bolt-1, box/bolt-3 and box/bolt-5)"},
        {"box/bolt-2 box/bolt-4", "2 nodes (box/bolt-2 and box/bolt-4)"},
        {"box/bolt-1 box/bolt-2", "2 nodes (box/bolt-1 and box/bolt-2)"},
        {"box/bolt-2 box/bolt-3 box/bolt-4", "3 nodes (box/bolt-2 .. box/bolt-4)"},
        {"box/bolt-1 box/bolt-3 box/bolt-4 box/bolt-6", "4 nodes (box/bolt-1 and 3 more)"},
        {"box/*", "6 nodes (box/bolt-1 .. box/bolt-6)"},
        // Side by side, but under two nodes: the two wheels' rims and tyres.
        {"bike/*/rim bike/*/tyre", "4 nodes (bike/front/rim and 3 more)"},
    };
    ASSERT_TRUE(Run("component box 6*bolt\ncomponent wheel rim tyre\n"
                    "component bike front=wheel rear=wheel\ncomponent bin\n"
                    "open a box\nopen w bike\nopen b bin\n"))
        << err_.str();
    for (const auto& drag : drags) {
        std::string editor = drag.paths[1] == 'o' ? "a" : "w";
        ASSERT_TRUE(Line("drag " + editor + " " + drag.paths + " onto b bin control"))
            << err_.str();
        EXPECT_EQ(out_.str().rfind(std::string("drag ") + drag.dragged + " from ", 0), 0u)
            << out_.str();
    }
}

// A frame whose drag left the editors over a node that took it, then ended
// with no drop (the button released outside every window): a release.
TEST_F(SessionTest, ReleaseAfterLeavingANodeThatTookTheDragIsAReleaseNotARefusal)
{
    ASSERT_TRUE(Run("demonstration\nselect right garage/shelf/lamp\n"));
    navsim::SessionEditor& from = *session_->FindEditor("right");
    navsim::SessionEditor& to = *session_->FindEditor("left");
    hostsim::FrameDriver& driver = session_->Driver();
    hostsim::Pointer over;
    over.path = to.Editor().Find("bicycle/frame")->element;

    ASSERT_TRUE(session_->StartDrag(from));
    driver.Enter(to.Target(), hostsim::FrameDriver::LeftButton, over);
    ASSERT_NE(driver.Over(hostsim::FrameDriver::LeftButton, over).value_or(0), 0ul);
    ASSERT_TRUE(driver.Leave());
    ASSERT_TRUE(driver.Release());
    navsim::DragReport report = session_->LastDrag();
    EXPECT_EQ(report.outcome, navsim::Outcome::Released) << navsim::OutcomeLine(report);
}

// What an event-driven frame does: one step per event, then the same report.
TEST_F(SessionTest, FramesDrivingTheStepsGetTheSameReport)
{
    ASSERT_TRUE(Run("demonstration\nselect right garage/shelf/lamp\n"));
    navsim::SessionEditor& from = *session_->FindEditor("right");
    navsim::SessionEditor& to = *session_->FindEditor("left");
    hostsim::FrameDriver& driver = session_->Driver();
    hostsim::Pointer over;
    over.path = to.Editor().Find("bicycle/frame")->element;

    ASSERT_TRUE(session_->StartDrag(from));
    driver.Enter(to.Target(), hostsim::FrameDriver::LeftButton, over);
    EXPECT_EQ(driver.Over(hostsim::FrameDriver::LeftButton, over), 2ul);
    EXPECT_EQ(driver.Drop(hostsim::FrameDriver::LeftButton, over), 2ul);
    ASSERT_TRUE(driver.End());
    navsim::DragReport report = session_->LastDrag();
    EXPECT_EQ(report.node, "bicycle/frame");

    EXPECT_EQ(navsim::OutcomeLine(report), "outcome: moved (effect move), 1 pasted, 1 cut");
    EXPECT_TRUE(Run("expect children left bicycle/frame lamp\n"
                    "expect children right garage/shelf bell\n"))
        << err_.str();
}

// A frame closed between the drop and the end of its drag loop: the drag
// ends before any editor goes, so a move that pasted also cuts.
TEST_F(SessionTest, ClosingBetweenTheDropAndTheEndFinishesTheMove)
{
    ASSERT_TRUE(Run("demonstration\nselect right garage/shelf/lamp\n"));
    navsim::SessionEditor& from = *session_->FindEditor("right");
    navsim::SessionEditor& to = *session_->FindEditor("left");
    hostsim::FrameDriver& driver = session_->Driver();
    hostsim::Pointer over;
    over.path = to.Editor().Find("bicycle/frame")->element;
    ASSERT_TRUE(session_->StartDrag(from));
    driver.Enter(to.Target(), hostsim::FrameDriver::LeftButton, over);
    driver.Over(hostsim::FrameDriver::LeftButton, over);
    ASSERT_EQ(driver.Drop(hostsim::FrameDriver::LeftButton, over), 2ul);

    session_->CloseEditors();
    EXPECT_EQ(driver.CurrentPhase(), hostsim::FrameDriver::Phase::Idle);
    EXPECT_EQ(driver.Steps().back().callback, "EndDrop");
    EXPECT_EQ(session_->LastDrag().outcome, navsim::Outcome::Moved);
    const hostsim::Component* frame = session_->Model().Find("frame");
    const hostsim::Component* shelf = session_->Model().Find("shelf");
    ASSERT_EQ(frame->Instances().size(), 1u);
    EXPECT_EQ(frame->Instances().front().name, "lamp");
    ASSERT_EQ(shelf->Instances().size(), 1u);
    EXPECT_EQ(shelf->Instances().front().name, "bell");
}

// Why a drag in progress would be refused over a node, or could only copy:
// the rule, and the dragged node it is about.
struct DragRule {
    const char* name;
    const char* select; ///< in the left editor, or "right:" then the right one's
    const char* over;   ///< a node of the other editor, or "left:" then the left one's
    HRESULT paste;
    const char* pasteAbout;
    HRESULT cut;
    const char* cutAbout;
};

class DragRuleTest : public SimFixture, public ::testing::WithParamInterface<DragRule> {};

TEST_P(DragRuleTest, TheSessionNamesTheRuleAndTheDraggedNode)
{
    using hostsim::ProductModel;
    const DragRule& rule = GetParam();
    const std::string select = rule.select;
    const bool right = select.rfind("right:", 0) == 0;
    const std::string over = rule.over;
    const bool overLeft = over.rfind("left:", 0) == 0;
    ASSERT_TRUE(Run("demonstration\nselect " + std::string(right ? "right " : "left ") +
                    select.substr(right ? 6 : 0) + "\n"))
        << err_.str();
    ASSERT_TRUE(session_->StartDrag(*session_->FindEditor(right ? "right" : "left")));

    const navsim::Refusal paste = session_->PasteRefusal(over.substr(overLeft ? 5 : 0));
    EXPECT_EQ(paste.rule, rule.paste) << ProductModel::Explain(paste.rule);
    EXPECT_EQ(paste.dragged, rule.pasteAbout);
    const navsim::Refusal cut = session_->CutRefusal();
    EXPECT_EQ(cut.rule, rule.cut) << ProductModel::Explain(cut.rule);
    EXPECT_EQ(cut.dragged, rule.cutAbout);
    EXPECT_FALSE(cut.noApproval);
    session_->FinishDrag();
}

const DragRule dragRules[] = {
    {"MayMove", "right:garage/shelf/lamp", "left:bicycle/frame", S_OK, "", S_OK, ""},
    {"ReadOnlySourceCopiesOnly", "right:garage/shelf/lamp garage/catalogue/pump",
     "left:bicycle/frame", S_OK, "", hostsim::ProductModel::ReadOnly, "garage/catalogue/pump"},
    {"ARootCopiesOnly", "bicycle", "garage/shelf", S_OK, "", hostsim::ProductModel::NoSuchInstance,
     "bicycle"},
    {"ReadOnlyTarget", "bicycle/saddle", "garage/catalogue", hostsim::ProductModel::ReadOnly, "",
     S_OK, ""},
    {"TheOneThatWouldContainItself", "bicycle/saddle bicycle/front-wheel",
     "left:bicycle/front-wheel/tyre", hostsim::ProductModel::ContainsItself, "bicycle/front-wheel",
     S_OK, ""},
};

INSTANTIATE_TEST_SUITE_P(Rules, DragRuleTest, ::testing::ValuesIn(dragRules),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SessionTest, APlainSourceCopiesOnlyForWantOfAnApproval)
{
    navsim::SessionOptions plain;
    plain.plainSource = true;
    Start(plain);
    ASSERT_TRUE(Run("demonstration\nselect right garage/shelf/lamp\n"));
    ASSERT_TRUE(session_->StartDrag(*session_->FindEditor("right")));
    EXPECT_TRUE(session_->CutRefusal().noApproval);
    session_->FinishDrag();
}

// Cancelled over an editor before reaching any of its nodes: the pointer
// still enters the editor, below its rows, and leaves it again.
TEST_F(SessionTest, ACancelOverAnEditorWithoutNodesEntersIt)
{
    ASSERT_TRUE(Run("demonstration\n"
                    "drag left bicycle/saddle cancel right\n"
                    "expect outcome cancelled\n"))
        << err_.str();
    std::vector<std::string> calls;
    for (const hostsim::DragStep& step : session_->LastDrag().steps)
        calls.push_back(step.callback);
    EXPECT_THAT(calls, ::testing::IsSupersetOf({"DragEnter", "DragLeave"}));
}

// A refusal is explained by this drag's answers only: not by an earlier drop
// the approval refused, nor by an approval that agreed.
TEST_F(SessionTest, ARefusalIsExplainedByTheDragsOwnAnswers)
{
    // The approval agreed; the paste itself failed.
    ASSERT_TRUE(Run("demonstration\n"));
    hostsim::control::FailOp(hostsim::control::Op::Paste);
    EXPECT_TRUE(Run("drag left bicycle/saddle onto right garage/shelf\n"
                    "expect outcome refused\n"))
        << err_.str();
    EXPECT_EQ(session_->LastDrag().reason, "the drop target did not paste");

    // No approval to ask, just after a drop it refused: the left editor's
    // target, which has not found the approval before, refuses without an
    // answer.
    EXPECT_TRUE(Run("drag left bicycle/saddle onto right garage/catalogue\n"
                    "expect outcome refused\n"))
        << err_.str();
    hostsim::control::DocumentApproval().absent = true;
    EXPECT_TRUE(Run("drag right garage/shelf/bell onto left bicycle/frame\n"
                    "expect outcome refused\n"))
        << err_.str();
    EXPECT_EQ(session_->LastDrag().reason, "the drop target did not paste");
}

// With the trace on, the host notes every fallible operation and every
// approval question; the session keeps only the drag at hand's.
TEST_F(SessionTest, TracedDragsKeepOnlyTheLastDragsNotes)
{
    ASSERT_TRUE(Run("demonstration\n"));
    const auto drag = [this](const char* from, const char* node, const char* to,
                             navsim::Path onto) {
        navsim::DragSpec request;
        request.from = from;
        request.select = {{"garage", "shelf", node}};
        request.to = to;
        request.onto = std::move(onto);
        if (std::string(from) == "left")
            request.select = {{"bicycle", "frame", node}};
        navsim::DragReport report;
        ASSERT_FALSE(session_->Drag(request, report));
        ASSERT_EQ(report.outcome, navsim::Outcome::Moved);
        session_->TakeHostOutput();
    };
    const auto notes = [] {
        const hostsim::control::DocumentApprovalScript& asked =
            hostsim::control::DocumentApproval();
        return std::vector<std::size_t>{hostsim::control::PerformedOps().size(),
                                        hostsim::control::Journal().size(),
                                        asked.requested.size(),
                                        asked.targets.size(),
                                        asked.dragAnswers.size(),
                                        asked.dropAnswers.size(),
                                        asked.pasteAnswers.size(),
                                        asked.cutAnswers.size()};
    };
    // The first drags find what later ones reuse: measured after them.
    for (int i = 0; i < 2; ++i) {
        drag("right", "lamp", "left", {"bicycle", "frame"});
        drag("left", "lamp", "right", {"garage", "shelf"});
    }
    const std::vector<std::size_t> afterOne = notes();
    const int alive = hostsim::control::LiveCount();
    EXPECT_GT(afterOne[0], 0u);
    EXPECT_GT(afterOne[2], 0u);
    // A drag that goes wrong stops the loop: its failure is the finding.
    for (int i = 0; i < 49998 && !HasFatalFailure(); ++i) {
        drag("right", "lamp", "left", {"bicycle", "frame"});
        drag("left", "lamp", "right", {"garage", "shelf"});
    }
    EXPECT_EQ(notes(), afterOne);
    EXPECT_EQ(hostsim::control::LiveCount(), alive);
    EXPECT_TRUE(hostsim::control::ReferenceErrors().empty());
}

// Nodes dragged in another order than they stand, or with the editor's root
// among them: the places the cut records and the names the paste gives still
// follow each node.
TEST_F(SessionTest, NodesDraggedOutOfTheirOrderKeepTheirPlacesAndNames)
{
    ASSERT_TRUE(Run("component box 6*bolt\ncomponent bin\nopen a box\nopen b bin\n")) << err_.str();
    navsim::DragSpec request;
    request.from = "a";
    request.select = {{"box", "bolt-5"}, {"box", "bolt-2"}, {"box", "bolt-4"}};
    request.to = "b";
    request.onto = {"bin"};
    navsim::DragReport report;
    ASSERT_FALSE(session_->Drag(request, report));
    EXPECT_EQ(report.outcome, navsim::Outcome::Moved);
    const navsim::TreeChange* cut = nullptr;
    for (const navsim::TreeChange& change : report.changes)
        if (change.editor == "a" && !change.removed.empty())
            cut = &change;
    ASSERT_NE(cut, nullptr);
    std::vector<std::string> removed;
    for (const hostsim::ProductTree& tree : cut->removed)
        removed.push_back(tree.PathOf(0));
    EXPECT_THAT(removed, ::testing::ElementsAre("box/bolt-2", "box/bolt-4", "box/bolt-5"));
    // Among bolt-1, bolt-3 and bolt-6, which are left.
    EXPECT_THAT(cut->removedAfter, ::testing::ElementsAre(1u, 2u, 2u));
    EXPECT_TRUE(
        Run("expect tree b bin bin(bolt-5 bolt-2 bolt-4)\n"
            "drag a box box/bolt-3 onto b bin control\n"
            "expect outcome copied\n"
            "expect tree b bin bin(bolt-5 bolt-2 bolt-4 box(bolt-1 bolt-3 bolt-6) bolt-3)\n"))
        << err_.str();
}

TEST_F(SessionTest, NothingSelectedDoesNotStart)
{
    EXPECT_TRUE(Run("demonstration\n"
                    "drag left onto right garage/shelf\n"
                    "expect outcome not-started\n"))
        << err_.str();
    EXPECT_NE(out_.str().find("outcome: not-started: nothing selected\n"), std::string::npos)
        << out_.str();
}

TEST_F(SessionTest, SizesStayWithinTheLimits)
{
    navsim::SessionOptions small;
    small.limits.generatedParts = 100;
    small.limits.shownNodes = 120;
    small.limits.depth = 2;
    small.limits.instances = 40;
    Start(small);
    EXPECT_FALSE(Line("generate big 200"));
    // Shared components: three lines, 1111 nodes shown under b.
    EXPECT_TRUE(Run("component d 10*e\ncomponent c 10*d\ncomponent b 10*c\n"));
    EXPECT_FALSE(Line("open x b"));
    EXPECT_EQ(err_.str(), "test:2: the editors would show more than 120 nodes: b\n"
                          "    open x b\n");
    EXPECT_TRUE(Line("open x c")) << err_.str();
    EXPECT_FALSE(Line("component d 10*e2")) << "c would show 100 more nodes";
    EXPECT_TRUE(Run("component f\ncomponent g f\ncomponent h g\nopen y h\n")) << err_.str();
    EXPECT_FALSE(Line("component f z")) << "three levels below h";
    EXPECT_EQ(err_.str(), "test:5: more than 2 levels below a root: f\n    component f z\n");
    EXPECT_TRUE(Line("component q 8*r")) << "40 instances";
    EXPECT_FALSE(Line("component q s"));
    EXPECT_EQ(err_.str(), "test:7: more than 40 instances: q\n    component q s\n");
}

TEST_F(SessionTest, OpeningIsRefusedWhenSharedComponentsShowMoreNodesThanACountHolds)
{
    Start(navsim::SessionOptions());
    // c0 shows 2^64 - 1 nodes through 63 levels of pairs; `top` shows 2^64 + 1,
    // one past what a count holds, which a wrapped count would take for 1.
    std::string script;
    for (int level = 62; level >= 0; --level)
        script += "component c" + std::to_string(level) + " 2*c" + std::to_string(level + 1) + "\n";
    script += "component top 2*c1 2*leaf\n";
    ASSERT_TRUE(Run(script)) << err_.str();
    for (const char* root : {"top", "c0", "c40"}) {
        EXPECT_FALSE(Line(std::string("open x ") + root)) << root;
        EXPECT_NE(
            err_.str().find("the editors would show more than 1000000 nodes: " + std::string(root)),
            std::string::npos)
            << err_.str();
    }
    EXPECT_TRUE(Line("open x c50")) << err_.str();
}

// Each limit lets a script reach it and refuses the line that would pass it.
struct LimitCase {
    const char* name;
    void (*set)(navsim::Limits&);
    const char* upTo;    ///< lines that reach the limit
    const char* beyond;  ///< the line that would pass it
    const char* message; ///< what that line is told
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class LimitTest : public SimFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, ReachedButNotPassed)
{
    const LimitCase& c = GetParam();
    navsim::SessionOptions options;
    c.set(options.limits);
    Start(options);
    ASSERT_TRUE(Run(c.upTo)) << err_.str();
    const std::string before = State();
    EXPECT_FALSE(Line(c.beyond));
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_EQ(State(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LimitTest,
    ::testing::Values(
        LimitCase{"Components", [](navsim::Limits& l) { l.components = 5; },
                  "component a b c\ncomponent d e\n", "component f", "more than 5 components"},
        LimitCase{"Editors", [](navsim::Limits& l) { l.editors = 2; },
                  "component a\nopen x a\nopen y a\n", "open z a", "more than 2 editors"},
        // z, a, b and c: three levels below z, two below a.
        LimitCase{"DepthOfAnOpening", [](navsim::Limits& l) { l.depth = 2; },
                  "component b c\ncomponent a b\ncomponent z a\nopen x a\n", "open y z",
                  "more than 2 levels below a root"},
        // p is shown three times: each of its new children adds three nodes.
        LimitCase{"GrowthOfEveryShowing", [](navsim::Limits& l) { l.shownNodes = 20; },
                  "component w 3*p\nopen x w\ncomponent p 5*q\n", "component p r",
                  "the editors would show more than 20 nodes"},
        // The drop would show t-1's four nodes again under u.
        LimitCase{"GrowthOfADrop", [](navsim::Limits& l) { l.shownNodes = 20; },
                  "component t 3*v\ncomponent s 4*t\ncomponent u\nopen a s\nopen b u\n",
                  "drag a s/t-1 onto b u", "the editors would show more than 20 nodes"},
        // The same drop of what the source editor has selected already.
        LimitCase{"GrowthOfADropOfTheSelection", [](navsim::Limits& l) { l.shownNodes = 20; },
                  "component t 3*v\ncomponent s 4*t\ncomponent u\nopen a s\nopen b u\n"
                  "select a s/t-1\n",
                  "drag a onto b u", "the editors would show more than 20 nodes"},
        // Each of the five instances of t brings its four nodes.
        LimitCase{"GrowthOfEachInstance", [](navsim::Limits& l) { l.shownNodes = 20; },
                  "component t 3*v\ncomponent u\nopen a u\n", "component u 5*t",
                  "the editors would show more than 20 nodes"},
        LimitCase{"GrowthOfEachNewLeaf", [](navsim::Limits& l) { l.shownNodes = 5; },
                  "component u\nopen a u\n", "component u 5*w",
                  "the editors would show more than 5 nodes"},
        // Every editor's nodes count: three editors of a show twelve.
        LimitCase{"NodesOfEveryEditor", [](navsim::Limits& l) { l.shownNodes = 12; },
                  "component a 3*b\nopen x a\nopen y a\nopen z a\n", "open w a",
                  "the editors would show more than 12 nodes"},
        // Under a, at the root, c brings two levels and b would bring three.
        LimitCase{"DepthOfAGrowth", [](navsim::Limits& l) { l.depth = 2; },
                  "component c d\ncomponent b c\ncomponent a\nopen x a\ncomponent a c\n",
                  "component a b", "more than 2 levels below a root"},
        // The demonstration is checked whole before any of it is made: its
        // two editors, its 80 nodes and its 44 instances.
        LimitCase{"EditorsOfTheDemonstration", [](navsim::Limits& l) { l.editors = 2; },
                  "component a\nopen x a\n", "demonstration", "more than 2 editors"},
        LimitCase{"NodesOfTheDemonstration", [](navsim::Limits& l) { l.shownNodes = 79; }, "",
                  "demonstration", "the editors would show more than 79 nodes"},
        LimitCase{"InstancesOfTheDemonstration", [](navsim::Limits& l) { l.instances = 43; }, "",
                  "demonstration", "more than 43 instances"},
        LimitCase{"GeneratedParts", [](navsim::Limits& l) { l.generatedParts = 10; },
                  "generate a 10\n", "generate b 11", "number out of range (1 to 10)"},
        // Names as long as the limit, of a component, an instance and a
        // child component; then one byte more in each place.
        LimitCase{"NameOfAComponent", [](navsim::Limits& l) { l.nameLength = 4; },
                  "component abcd wxyz=efgh\ngenerate ijkl 2\n", "component abcde",
                  "test:1: name longer than 4 bytes: abcde"},
        LimitCase{"NameOfAnInstance", [](navsim::Limits& l) { l.nameLength = 4; }, "",
                  "component a vwxyz=b", "name longer than 4 bytes: vwxyz"},
        LimitCase{"NameOfAChild", [](navsim::Limits& l) { l.nameLength = 4; }, "",
                  "component a 2*bcdef", "name longer than 4 bytes: bcdef"},
        LimitCase{"NameOfAGeneratedProduct", [](navsim::Limits& l) { l.nameLength = 4; }, "",
                  "generate abcde 2", "name longer than 4 bytes: abcde"},
        // A generated product is its parts and its top: twelve components here.
        LimitCase{"GeneratedComponents", [](navsim::Limits& l) { l.components = 12; },
                  "generate a 10\n", "generate b 1", "more than 12 components"}),
    [](const ::testing::TestParamInfo<LimitCase>& row) { return std::string(row.param.name); });

} // namespace

// A frame that builds its drag in code can ask for what no script line says:
// a drop onto nothing, or nodes passed without a target editor.
TEST_F(SessionTest, HandMadeDragsWithoutTheirNodesAreRefusedBeforeAnythingRuns)
{
    ASSERT_TRUE(Run("demonstration\n"));
    const hostsim::ProductTree before = session_->Snapshot("right");

    navsim::DragSpec noNode;
    noNode.from = "right";
    noNode.select = {{"garage", "shelf", "bell"}};
    noNode.to = "left";
    navsim::DragReport report;
    EXPECT_TRUE(session_->Drag(noNode, report).has_value());

    navsim::DragSpec noTarget = noNode;
    noTarget.to.clear();
    noTarget.ending = navsim::Ending::Cancel;
    noTarget.via = {{"bicycle", "frame"}};
    EXPECT_TRUE(session_->Drag(noTarget, report).has_value());

    navsim::DragSpec releasedNowhere = noTarget;
    releasedNowhere.via.clear();
    releasedNowhere.ending = navsim::Ending::Outside;
    EXPECT_TRUE(session_->Drag(releasedNowhere, report).has_value());

    EXPECT_TRUE(session_->Snapshot("right") == before);
    EXPECT_EQ(hostsim::control::LiveCount("ZORPLMNavDropSource"), 2);
}
