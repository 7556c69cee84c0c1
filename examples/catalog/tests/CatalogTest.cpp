// The catalog module in the stand-in host: a catalog editor to drag parts
// from, an assembly editor to drop them on, the stand-in's frame driver to
// make the frame's calls of a drag in a frame's order, and a check after every
// test that every reference made was given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <ZORHostSim/Component.h>
#include <ZORHostSim/Editor.h>
#include <ZORHostSim/FrameDriver.h>
#include <ZORHostSim/Layout.h>
#include <ZORHostSim/Occurrence.h>
#include <ZORHostSim/PathElement.h>
#include <ZORHostSim/Window.h>
#include <ZORHostSim/control/DocumentApproval.h>
#include <ZORHostSim/control/Panel.h>
#include <ZORHostSim/control/Registry.h>

#include "ZORPLMCatalogDropSource.h"
#include "ZORPLMCatalogDropTarget.h"

using namespace hostsim;

namespace {

const unsigned long CopyOrMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        control::Reset();
        control::SetTraceEcho(false);
        baseline_ = control::LiveCount();
        layout_.AddWindow(&catalogWindow_);
        layout_.AddWindow(&assemblyWindow_);
        control::SetCurrentLayout(&layout_);
        control::SetCurrentEditor(&catalog_);
    }

    void TearDown() override
    {
        catalog_.Selection().Clear();
        for (auto object = made_.rbegin(); object != made_.rend(); ++object)
            (*object)->Release();
        control::SetCurrentEditor(nullptr);
        control::SetCurrentLayout(nullptr);
        // The drag clipboard gives back its references at the reset, which
        // also forgets reference errors: read them first.
        std::vector<std::string> errors = control::ReferenceErrors();
        control::Reset();
        EXPECT_EQ(control::LiveCount(), baseline_) << control::Describe();
        EXPECT_TRUE(errors.empty()) << control::Describe();
    }

    /// A path element to an occurrence of a new component; the fixture keeps
    /// one reference to each of the three.
    PathElement* Node(const std::string& name)
    {
        auto* component = Keep(new Component(name));
        auto* occurrence = Keep(new Occurrence(name + " occurrence", component));
        return Keep(new PathElement({occurrence}));
    }

    static Occurrence* OccurrenceOf(PathElement* path)
    {
        return static_cast<Occurrence*>(path->Object(path->Length()));
    }

    std::vector<std::string> CatalogLines() const
    {
        return control::TraceLinesTagged("PLMCatalogDragDrop");
    }

    Window catalogWindow_{"catalog window"};
    Window assemblyWindow_{"assembly window"};
    Editor catalog_{"catalog editor", &catalogWindow_};
    Editor assembly_{"assembly editor", &assemblyWindow_};
    FrameDriver driver_;

private:
    template <class T>
    T* Keep(T* object)
    {
        made_.push_back(object);
        return object;
    }

    Layout layout_;
    std::vector<ZORBaseUnknown*> made_;
    int baseline_ = 0;
};

TEST_F(CatalogTest, DragIsApprovedForCopyAndMoveByTheCatalogsOwnExtension)
{
    catalog_.Selection().Add(Node("bolt"));
    catalog_.Selection().Add(Node("nut"));
    ZORPLMCatalogDropSource source(&catalog_);

    ASSERT_TRUE(driver_.Start(source));

    EXPECT_EQ(driver_.Allowed(), CopyOrMove) << "what the host's drag started with";
    EXPECT_EQ(control::ClipboardComponents().size(), 2u);
    ASSERT_TRUE(driver_.Cancel());
    EXPECT_EQ(source.IsDragged(), 0);
    EXPECT_TRUE(CatalogLines().empty()) << "a cancelled drag cuts nothing";
}

struct DropCase {
    const char* name;
    bool protectTarget;
    unsigned long keys;
    unsigned long feedback; ///< what DragOverRep reported over the node
    unsigned long effect;   ///< the drop's effect, which the frame gives EndDrop
    std::size_t approvals;  ///< drop approvals asked of the host's document-level approval
    int pastes;             ///< pastes it made
    std::vector<std::string> lines;
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.name;
}

class CatalogDropTest : public CatalogTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CatalogDropTest, DropThenEndOfTheDrag)
{
    const DropCase& c = GetParam();
    PathElement* bolt = Node("bolt");
    PathElement* assemblyRoot = Node("engine");
    catalog_.Selection().Add(bolt);
    ZORPLMCatalogDropSource source(&catalog_);
    ZORPLMCatalogDropTarget target(&assembly_);
    if (c.protectTarget)
        target.Protect(OccurrenceOf(assemblyRoot));

    DragRequest drag;
    drag.source = &source;
    drag.target = &target;
    drag.pointers = {Pointer{{40, 12}, assemblyRoot}};
    drag.keys = c.keys;
    DragOutcome outcome = driver_.Run(drag);

    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.allowed, CopyOrMove);
    auto over = std::find_if(outcome.steps.begin(), outcome.steps.end(),
                             [](const DragStep& step) { return step.callback == "DragOverRep"; });
    ASSERT_NE(over, outcome.steps.end());
    EXPECT_EQ(over->effect, c.feedback);
    // As the operating system's engine, the frame drops only where the
    // feedback allowed it; a refused drag ends without a drop.
    EXPECT_EQ(outcome.dropped, c.feedback != 0);
    EXPECT_EQ(outcome.dropEffect, c.effect);
    EXPECT_EQ(outcome.finalEffect, c.effect);
    // One approval for the feedback over the node, one more for the paste
    // unless the override refused it first.
    EXPECT_EQ(control::DocumentApproval().requested.size(), c.approvals);
    EXPECT_EQ(control::DocumentApproval().pastes, c.pastes);
    EXPECT_EQ(CatalogLines(), c.lines);
    EXPECT_EQ(source.IsDragged(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Catalog, CatalogDropTest,
    ::testing::Values(DropCase{"MoveIsPastedThenCut",
                               false,
                               FrameDriver::LeftButton,
                               DROPEFFECT_MOVE,
                               DROPEFFECT_MOVE,
                               2,
                               1,
                               {"PLMECatalogCCPApproval::DoCut - occurrences = 1"}},
                      DropCase{"CopyWithControlIsPastedNotCut",
                               false,
                               FrameDriver::LeftButton | FrameDriver::Control,
                               DROPEFFECT_COPY,
                               DROPEFFECT_COPY,
                               2,
                               1,
                               {}},
                      DropCase{"ProtectedTargetRefusesTheFeedbackAndThePaste",
                               true,
                               FrameDriver::LeftButton,
                               0,
                               0,
                               1,
                               0,
                               {}}),
    [](const ::testing::TestParamInfo<DropCase>& row) { return row.param.name; });

// A frame of another kind may drop where the feedback refused: the paste
// refuses again, and nothing is pasted or cut.
TEST_F(CatalogTest, ADropDespiteTheRefusedFeedbackIsRefusedAtThePaste)
{
    PathElement* assemblyRoot = Node("engine");
    catalog_.Selection().Add(Node("bolt"));
    ZORPLMCatalogDropSource source(&catalog_);
    ZORPLMCatalogDropTarget target(&assembly_);
    target.Protect(OccurrenceOf(assemblyRoot));
    const Pointer over{{40, 12}, assemblyRoot};

    ASSERT_TRUE(driver_.Start(source));
    ASSERT_TRUE(driver_.Enter(target, FrameDriver::LeftButton, over));
    EXPECT_EQ(driver_.Over(FrameDriver::LeftButton, over), 0u);
    EXPECT_EQ(driver_.Drop(FrameDriver::LeftButton, over), 0u);
    ASSERT_TRUE(driver_.End());

    EXPECT_EQ(control::DocumentApproval().pastes, 0);
    EXPECT_EQ(CatalogLines(),
              std::vector<std::string>{"ZORPLMCatalogDropTarget::HandlePaste - !! ERROR: "
                                       "the target is protected !!"});
    EXPECT_EQ(source.IsDragged(), 0);
}

TEST_F(CatalogTest, ProtectingHoldsOneReferenceUntilTheTargetIsDestroyed)
{
    Occurrence* occurrence = OccurrenceOf(Node("engine"));
    unsigned long before = control::RefCount(occurrence);
    {
        ZORPLMCatalogDropTarget target(&assembly_);
        target.Protect(occurrence);
        EXPECT_EQ(control::RefCount(occurrence), before + 1);
    }
    EXPECT_EQ(control::RefCount(occurrence), before);
}

} // namespace
