// The catalog module in the stand-in host: a catalog editor to drag parts
// from, an assembly editor to drop them on, and a check after every test that
// every reference made was given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Component.h"
#include "Dialog.h"
#include "Editor.h"
#include "Layout.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "Window.h"
#include "ZORPLMCatalogDropSource.h"
#include "ZORPLMCatalogDropTarget.h"
#include "control/DocumentApproval.h"
#include "control/Panel.h"
#include "control/Registry.h"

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
    Dialog dialog_;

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

    source.StartDrag();

    EXPECT_EQ(source.IsDragged(), 1);
    EXPECT_EQ(control::LastUIDragEffects(), CopyOrMove);
    EXPECT_EQ(control::ClipboardComponents().size(), 2u);
    source.CancelDrag();
    EXPECT_EQ(source.IsDragged(), 0);
    EXPECT_TRUE(CatalogLines().empty()) << "a cancelled drag cuts nothing";
}

struct DropCase {
    const char* name;
    bool protectTarget;
    unsigned long keyState;
    unsigned long effect; ///< the drop's effect, which the frame gives EndDrop
    int pastes;           ///< pastes by the host's document-level approval
    std::vector<std::string> lines;
};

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

    source.StartDrag();
    ASSERT_EQ(source.IsDragged(), 1);
    unsigned long effect = 0;
    target.DropOverRep(&dialog_, c.keyState, assemblyRoot, CopyOrMove, effect);
    source.EndDrop(effect);

    EXPECT_EQ(effect, c.effect);
    EXPECT_EQ(control::DocumentApproval().pastes, c.pastes);
    if (c.protectTarget) {
        EXPECT_TRUE(control::DocumentApproval().requested.empty())
            << "the override answers before the approval object is asked";
    }
    EXPECT_EQ(CatalogLines(), c.lines);
    EXPECT_EQ(source.IsDragged(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Catalog, CatalogDropTest,
    ::testing::Values(
        DropCase{"MoveIsPastedThenCut",
                 false,
                 0,
                 DROPEFFECT_MOVE,
                 1,
                 {"PLMECatalogCCPApproval::DoCut - occurrences = 1"}},
        DropCase{"CopyWithControlIsPastedNotCut", false, MK_CONTROL, DROPEFFECT_COPY, 1, {}},
        DropCase{"ProtectedTargetRefusesThePaste",
                 true,
                 0,
                 0,
                 0,
                 {"ZORPLMCatalogDropTarget::HandlePaste - !! ERROR: the target is protected !!"}}),
    [](const ::testing::TestParamInfo<DropCase>& row) { return row.param.name; });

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
