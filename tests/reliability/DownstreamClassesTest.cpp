// Editors, windows, dialogs and a layout of another module's own classes,
// derived from the frame's bases as the host allows, beside the host's own in
// one layout. The host knows no window of an editor of another class: it is
// never active and nothing is activated for it, and the layout keeps exactly
// its own windows. Whole drags between such editors copy and move as between
// the host's own.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ApprovedSource.h"
#include "DropFixture.h"
#include "PLMCCPDragServices.h"
#include "ZORDialog.h"
#include "ZORFrmEditor.h"
#include "ZORFrmLayout.h"
#include "ZORFrmWindow.h"
#include "ZORPLMNavDropSource.h"
#include "control/DocumentApproval.h"

using namespace hostsim;
using ::testing::UnorderedElementsAreArray;

namespace {

class DownstreamWindow : public ZORFrmWindow {
public:
    explicit DownstreamWindow(std::string name) : title(std::move(name)) {}
    std::string title;
};

// Laid out unlike the host's editor: its window is not where the host keeps one.
class DownstreamEditor : public ZORFrmEditor {
public:
    explicit DownstreamEditor(DownstreamWindow& shownIn) : window(shownIn) {}
    ZORCSO* GetCSO() override { return &selection; }

    int revision = 7;
    DownstreamWindow& window;
    SelectionSet selection;
};

class DownstreamDialog : public ZORDialog {
public:
    int opened = 1;
};

// Keeps its windows in a vector of its own, most recently made current first.
class DownstreamLayout : public ZORFrmLayout {
public:
    explicit DownstreamLayout(std::vector<ZORFrmWindow*> windows) : _windows(std::move(windows)) {}
    ZORListPtrZORFrmWindow& GetWindowList(int, int) override
    {
        _list.RemoveAll(ZORCollec::ReleaseAllocation);
        for (ZORFrmWindow* window : _windows)
            _list.Append(window);
        return _list;
    }
    void SetCurrentWindow(ZORFrmWindow* window) override
    {
        auto found = std::find(_windows.begin(), _windows.end(), window);
        if (found != _windows.end())
            std::rotate(_windows.begin(), found, found + 1);
    }
    ZORFrmWindow* Active() const { return _windows.empty() ? nullptr : _windows.front(); }

private:
    std::vector<ZORFrmWindow*> _windows;
    ZORListPtrZORFrmWindow _list;
};

class DownstreamClassesTest : public DropFixture {
protected:
    void SetUp() override
    {
        DropFixture::SetUp();
        RegisterTestApproval(SourceTestLateType);
        world_->layout.AddWindow(&leftWindow_);
        world_->layout.AddWindow(&rightWindow_);
        ownWindows_ = Windows();
    }

    std::vector<ZORFrmWindow*> Windows()
    {
        ZORListPtrZORFrmWindow& list = world_->layout.Windows();
        std::vector<ZORFrmWindow*> windows;
        for (int i = 1; i <= list.Size(); ++i)
            windows.push_back(list[i]);
        return windows;
    }

    DownstreamWindow leftWindow_{"left"};
    DownstreamWindow rightWindow_{"right"};
    DownstreamEditor left_{leftWindow_};
    DownstreamEditor right_{rightWindow_};
    DownstreamDialog dialog_;
    std::vector<ZORFrmWindow*> ownWindows_;
};

TEST_F(DownstreamClassesTest, AnEditorOfAnotherClassHasNoWindowToActivate)
{
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&left_), E_FAIL);
    EXPECT_EQ(PLMCCPDragServices::FindAndActivateDNDWindow(&left_), E_FAIL);
    EXPECT_EQ(Windows(), ownWindows_);

    // The host's own editors beside them are answered as before.
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->source), S_OK);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->target), E_FAIL);
    EXPECT_EQ(PLMCCPDragServices::FindAndActivateDNDWindow(&world_->target), S_OK);
    EXPECT_EQ(Windows().front(), &world_->targetWindow);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->target), S_OK);
}

TEST_F(DownstreamClassesTest, ALayoutOfAnotherClassIsAskedThroughItsOwnOperations)
{
    DownstreamLayout layout({&leftWindow_, &world_->sourceWindow, &world_->targetWindow});
    control::SetCurrentLayout(&layout);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->source), E_FAIL);
    EXPECT_EQ(PLMCCPDragServices::FindAndActivateDNDWindow(&world_->source), S_OK);
    EXPECT_EQ(layout.Active(), &world_->sourceWindow);
    EXPECT_EQ(PLMCCPDragServices::IsEditorWindowActive(&world_->source), S_OK);
    EXPECT_EQ(PLMCCPDragServices::FindAndActivateDNDWindow(&left_), E_FAIL);
    EXPECT_EQ(layout.Active(), &world_->sourceWindow);
    control::SetCurrentLayout(nullptr);
}

struct DownstreamDrag {
    const char* name;
    bool downstreamSource; ///< from an editor of another class, else from the host's
    bool downstreamTarget;
    bool move; ///< the source's approval allows a move, which the key state then proposes
};
void PrintTo(const DownstreamDrag& drag, std::ostream* out)
{
    *out << drag.name;
}

class DownstreamDragTest : public DownstreamClassesTest,
                           public ::testing::WithParamInterface<DownstreamDrag> {};

// As a downstream frame drives one: start, enter, pass over the node, drop on
// it, end; every target callback gets that frame's own dialog.
TEST_P(DownstreamDragTest, CopiesAndMovesAsBetweenTheHostsEditors)
{
    const DownstreamDrag& drag = GetParam();
    PathElement* dragged = world_->Node("dragged");
    ZORFrmEditor* from = &world_->source;
    if (drag.downstreamSource) {
        left_.selection.Add(dragged);
        from = &left_;
    } else {
        world_->Select(dragged);
    }
    ZORFrmEditor* onto = drag.downstreamTarget ? static_cast<ZORFrmEditor*>(&right_)
                                               : static_cast<ZORFrmEditor*>(&world_->target);
    Script().dragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ZORPLMNavDropSource plain(from);
    ApprovedSource approved(from);
    ZORPLMNavDropSource& source = drag.move ? approved : plain;
    ZORPLMNavDropTarget target(onto);

    source.StartDrag();
    ASSERT_EQ(source.IsDragged(), 1);
    unsigned long allowed = control::LastUIDragEffects().value_or(0);
    const POINTL point = {4, 4};
    unsigned long effect = 0;
    target.DragEnter(&dialog_, 0, point, allowed, effect);
    effect = 0;
    target.DragOver(&dialog_, 0, point, allowed, effect);
    effect = 0;
    target.DragOverRep(&dialog_, 0, targetPath_, allowed, effect);
    effect = 0;
    target.DropOverRep(&dialog_, 0, targetPath_, allowed, effect);
    source.EndDrop(effect);

    unsigned long expected = drag.move ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    EXPECT_EQ(effect, expected);
    EXPECT_EQ(control::DocumentApproval().pastes, 1);
    EXPECT_EQ(Script().cuts.size(), drag.move ? 1u : 0u);
    EXPECT_EQ(source.IsDragged(), 0);
    EXPECT_TRUE(control::ClipboardComponents().empty());
    std::string dropWithDialog = control::Call(
        "ZORFrmDropTarget::DropOverRep", static_cast<void*>(static_cast<ZORDialog*>(&dialog_)));
    dropWithDialog.back() = ',';
    EXPECT_EQ(control::CountCalls(dropWithDialog), 1);
    // Activated or put back, the windows are the layout's own, each once.
    EXPECT_THAT(Windows(), UnorderedElementsAreArray(ownWindows_));
    left_.selection.Clear();
}

const DownstreamDrag Drags[] = {
    {"CopyBetweenTwoDownstreamEditors", true, true, false},
    {"MoveBetweenTwoDownstreamEditors", true, true, true},
    {"CopyFromADownstreamEditorToTheHosts", true, false, false},
    {"MoveFromTheHostsEditorToADownstreamOne", false, true, true},
};
INSTANTIATE_TEST_SUITE_P(Drags, DownstreamDragTest, ::testing::ValuesIn(Drags),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
