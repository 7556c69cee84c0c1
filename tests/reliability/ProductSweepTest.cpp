// Whole drags on the product model, through the frame driver, with every
// fallible host operation of each drag made to fail in turn (the nth alone,
// then the nth and every later one), the model's own paste and cut included.
// After each run the model is compared with its state before: either the
// drag's whole effect happened or nothing changed. The one outcome that cannot
// be undone here, a paste that succeeded followed by a cut that failed, must
// leave the originals and the copies in place and write the cut's error line.
// Every run gives back every reference and ends with the dragged flag and the
// drag clipboard cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Bicycle.h"
#include "Component.h"
#include "EditorDropSource.h"
#include "ExpectedTexts.h"
#include "FailureTally.h"
#include "FaultedDrag.h"
#include "FrameDriver.h"
#include "HostTest.h"
#include "Layout.h"
#include "ModelInstances.h"
#include "NavigationEditor.h"
#include "Occurrence.h"
#include "ProductModel.h"
#include "RowPointer.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

enum class Effect { Nothing, Copy, Move };

struct ProductScenario {
    ProductScenario(const char* title, std::vector<std::string> selected, std::string node,
                    Effect effect)
        : name(title),
          from(std::move(selected)),
          onto(std::move(node)),
          expected(effect)
    {
    }

    const char* name;
    std::vector<std::string> from; ///< selected in the source editor, which shows the bicycle
    std::string onto;              ///< the node the pointer ends over in the target editor
    Effect expected;               ///< what the drag does when nothing fails
    bool documentSource = true;    ///< the editor module's source, else the module's plain one
    unsigned long keys = FrameDriver::LeftButton;
    Ending ending = Ending::Drop;
    bool sameEditor = false;           ///< dropped in the source editor itself
    std::vector<std::string> readOnly; ///< components made read-only
    bool noDocumentApproval = false;   ///< the host serves no document-level approval
};

// The target editor shows the garage: a rack, and a spare wheel.
std::vector<ProductScenario> ProductScenarios()
{
    std::vector<ProductScenario> all;
    auto add = [&all](const char* name, std::vector<std::string> from, std::string onto,
                      Effect expected) -> ProductScenario& {
        return all.emplace_back(name, std::move(from), std::move(onto), expected);
    };
    const std::vector<std::string> saddle = {"bicycle/saddle"};
    add("copy", saddle, "garage/rack", Effect::Copy).documentSource = false;
    add("move", saddle, "garage/rack", Effect::Move);
    add("copy with Control", saddle, "garage/rack", Effect::Copy).keys |= FrameDriver::Control;
    add("refused drop", saddle, "garage/rack", Effect::Nothing).noDocumentApproval = true;
    add("self-containment", {"bicycle/front-wheel"}, "garage/spare/rim", Effect::Nothing);
    add("read-only target", saddle, "garage/rack", Effect::Nothing).readOnly = {"rack"};
    add("release outside", saddle, "garage/rack", Effect::Nothing).ending = Ending::Outside;
    add("cancel", saddle, "garage/rack", Effect::Nothing).ending = Ending::Cancel;
    add("several components from several parents",
        {"bicycle/saddle", "bicycle/front-wheel/tyre", "bicycle/rear-wheel/spoke-7"}, "garage/rack",
        Effect::Move);
    add("within one editor", saddle, "bicycle/frame", Effect::Move).sameEditor = true;
    return all;
}

/// What one run did: the faulted drag's record and the rest.
struct ProductRun : conformance::FaultedDrag {
    DragOutcome outcome;
    std::multiset<std::string> draggedComponents;
    ModelInstances draggedInstances;
    std::string targetComponent;
    bool cutErrorLine = false;
    int draggedAfterEnd = 0;
    bool clipboardEmptyAtEnd = true;
    bool balanced = true;
    std::string leaks;
};

ProductRun RunDrag(const ProductScenario& scenario, int failAt, bool andAfter)
{
    ProductRun run;
    control::Reset();
    control::SetTraceEcho(false);
    int baseline = control::LiveCount();
    std::uint64_t mark = control::LiveMark();
    control::DocumentApproval().absent = scenario.noDocumentApproval;
    {
        std::unique_ptr<ProductModel> model = MakeBicycle();
        AddGarage(*model);
        for (const std::string& name : scenario.readOnly)
            model->Find(name)->SetReadOnly(true);
        Layout layout;
        NavigationEditor left("left", *model, "bicycle", &layout);
        NavigationEditor right("right", *model, "garage", &layout);
        NavigationEditor& targetEditor = scenario.sameEditor ? left : right;
        control::SetCurrentLayout(&layout);
        control::SetCurrentEditor(&left);
        for (const std::string& path : scenario.from) {
            left.Select(path);
            const NavigationEditor::Row* row = left.Find(path);
            run.draggedComponents.insert(row->component->Name());
            run.draggedInstances.insert({row->occurrence->Parent()->Name(), row->name,
                                         row->component->Name(), row->occurrence->InstanceId()});
        }
        run.targetComponent = targetEditor.Find(scenario.onto)->component->Name();
        ZORPLMNavDropSource* source = scenario.documentSource ? new navsim::EditorDropSource(&left)
                                                              : new ZORPLMNavDropSource(&left);
        ZORPLMNavDropTarget* target = new ZORPLMNavDropTarget(&targetEditor);
        DragRequest request;
        request.source = source;
        request.target = target;
        request.pointers = PointersOnto(targetEditor, scenario.onto);
        request.keys = scenario.keys;
        request.ending = scenario.ending;
        static_cast<conformance::FaultedDrag&>(run) =
            conformance::PlayFaulted(*model, failAt, andAfter, [&] {
                FrameDriver driver;
                run.outcome = driver.Run(request);
            });
        run.draggedAfterEnd = source->IsDragged();
        run.clipboardEmptyAtEnd = control::ClipboardComponents().empty();
        std::vector<std::string> lines = SourceLines();
        run.cutErrorLine = std::find(lines.begin(), lines.end(), texts::CutFailed) != lines.end();
        target->Release();
        source->Release();
    }
    run.leaks = ResetAndFindImbalance(baseline, mark);
    run.balanced = run.leaks.empty();
    return run;
}

// What the model shows after a run, by what it added and removed: nothing; a
// copy (one new instance under the target per component dragged, at most one
// per selected component); or a move (the copy, and exactly the selected
// instances of the components pasted removed). Nullopt for anything else.
std::optional<Effect> Happened(const ProductRun& run)
{
    if (run.added.empty() && run.removed.empty())
        return Effect::Nothing;
    std::multiset<std::string> pasted;
    for (const ModelInstance& instance : run.added) {
        if (instance.parent != run.targetComponent)
            return std::nullopt;
        pasted.insert(instance.component);
    }
    if (pasted.empty() || !std::includes(run.draggedComponents.begin(), run.draggedComponents.end(),
                                         pasted.begin(), pasted.end()))
        return std::nullopt;
    if (run.removed.empty())
        return Effect::Copy;
    ModelInstances moved;
    for (const ModelInstance& instance : run.draggedInstances)
        if (pasted.count(instance.component))
            moved.insert(instance);
    return run.removed == moved ? std::optional<Effect>(Effect::Move) : std::nullopt;
}

// Whether fewer components were pasted than selected.
bool Partial(const ProductRun& run)
{
    return !run.added.empty() && run.added.size() != run.draggedComponents.size();
}

std::vector<Violation> Violations(const ProductRun& run)
{
    std::vector<Violation> wrong;
    if (!run.balanced)
        wrong.push_back({"references not given back", run.leaks});
    if (run.draggedAfterEnd != 0)
        wrong.push_back({"dragged flag still set after the drag", ""});
    if (!run.clipboardEmptyAtEnd)
        wrong.push_back({"drag clipboard not cleared after the drag", ""});
    std::optional<Effect> happened = Happened(run);
    std::string changes = "added" + Describe(run.added) + ", removed" + Describe(run.removed);
    if (!happened) {
        wrong.push_back({"neither the whole drag nor nothing", changes});
        return wrong;
    }
    // The gathering skips a selected node whose occurrence the host cannot
    // find; only then may a drag carry fewer components than selected.
    if (Partial(run) && !run.failedInGathering)
        wrong.push_back({"part of the selection dragged without a failure", changes});
    unsigned long reported = run.outcome.finalEffect;
    if (reported & DROPEFFECT_MOVE) {
        // A move: both halves, or the paste alone with the cut's error line.
        if (*happened == Effect::Copy && !run.cutErrorLine)
            wrong.push_back({"a move that only copied, without the cut's error line", changes});
        if (*happened == Effect::Nothing)
            wrong.push_back({"a move reported without a paste", ""});
    } else if (reported & DROPEFFECT_COPY) {
        if (*happened != Effect::Copy)
            wrong.push_back({"a copy reported, but the model shows otherwise", changes});
    } else if (*happened != Effect::Nothing) {
        wrong.push_back({"no drop effect reported, but the model changed", changes});
    }
    return wrong;
}

TEST(ProductSweepTest, EveryHostFailureInTurnLosesOrDuplicatesNothing)
{
    int scenarios = 0, injected = 0;
    FailureTally tally;
    for (const ProductScenario& scenario : ProductScenarios()) {
        ++scenarios;
        ProductRun clean = RunDrag(scenario, 0, false);
        tally.Add(std::string(scenario.name) + ", clean run", Violations(clean));
        EXPECT_TRUE(clean.outcome.started) << scenario.name;
        EXPECT_TRUE(Happened(clean) == scenario.expected)
            << scenario.name << ": added" << Describe(clean.added) << ", removed"
            << Describe(clean.removed);
        if (scenario.expected == Effect::Move) {
            EXPECT_TRUE(clean.removed == clean.draggedInstances)
                << scenario.name << ": removed" << Describe(clean.removed);
        }

        EXPECT_GT(clean.performed, 0) << scenario.name;
        for (int n = 1; n <= clean.performed; ++n) {
            for (bool andAfter : {false, true}) {
                ProductRun seen = RunDrag(scenario, n, andAfter);
                injected += static_cast<int>(seen.injected.size());
                tally.Add(SweepRun(scenario.name, n, andAfter, seen.injected), Violations(seen));
            }
        }
    }
    tally.Report();
    std::cout << "product fault sweep: " << scenarios << " scenarios, " << injected
              << " injected failures, " << tally.FailedRuns() << " failures found" << std::endl;
}

class PathSearchTest : public HostTest {};

// The host's path search is one operation: a query inside it that fails makes
// it find nothing, never the occurrence of an ancestor in the node's place,
// which would drag or paste onto another node than the user's.
TEST_F(PathSearchTest, AFailedQueryOfTheNodeFindsNoAncestor)
{
    std::unique_ptr<ProductModel> model = MakeBicycle();
    Layout layout;
    NavigationEditor editor("left", *model, "bicycle", &layout);
    const NavigationEditor::Row* rim = editor.Find("bicycle/front-wheel/rim");
    ASSERT_NE(rim, nullptr);
    control::FailOp(control::Op::Query);
    EXPECT_EQ(rim->element->FindElementByInterface(IID_ZORIPLMNavOccurrence), nullptr);
    control::ClearFaults();
    ZORBaseUnknown* found = rim->element->FindElementByInterface(IID_ZORIPLMNavOccurrence);
    EXPECT_EQ(found, rim->occurrence);
    if (found)
        found->Release();
}

} // namespace
