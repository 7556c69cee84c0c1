// The drop target's drop and paste: Drop, DropOverRep, HandleDrop, HandlePaste
// and the availability check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DropFixture.h"
#include "ExpectedTexts.h"
#include "PLMCCPDragServices.h"

using namespace hostsim;

namespace {

const POINTL Point = {3, 4};
// Both codes have the top bit set, so they are negative as HRESULT and count as failures. They
// differ from E_FAIL, which lets a test tell a code passed through from one that was replaced.
const HRESULT E_INVALIDARG_CODE = static_cast<HRESULT>(0x80070057);
const HRESULT E_UNEXPECTED_CODE = static_cast<HRESULT>(0x8000FFFF);

class DropTest : public DropFixture {
protected:
    // Drop or DropOverRep over `path`, with the effect given; returns the effect reported.
    // With `baseEffect` the base's callback sets the effect to it.
    unsigned long DropOn(ZORPLMNavDropTarget& target, bool overRep, ZORPathElement* path,
                         unsigned long allowed, unsigned long effect, unsigned long keys = 0,
                         std::optional<unsigned long> baseEffect = std::nullopt)
    {
        control::ClearJournal();
        // Drop takes no path argument and works on the target's current path element, so a
        // DragEnter has to set that first. DropOverRep gets the path directly.
        if (!overRep) {
            control::SetBasePath(path);
            unsigned long ignored = 0;
            target.DragEnter(&world_->dialog, keys, Point, allowed,
                             ignored); // the frame sets the path
            control::ClearBaseActions();
            // Callers count calls after this function returns, so those made by DragEnter must not
            // remain in the journal.
            control::ClearJournal();
        }
        // Set after the DragEnter above, so that it acts on the drop and not on the enter.
        if (baseEffect)
            control::SetBaseEffect(*baseEffect);
        if (overRep)
            target.DropOverRep(&world_->dialog, keys, path, allowed, effect);
        else
            target.Drop(&world_->dialog, keys, Point, allowed, effect);
        control::ClearBaseActions();
        // The target changed this local copy through its reference parameter, so the caller's
        // argument stays as it was.
        return effect;
    }
};

struct Unavailable {
    const char* name;
    bool nullPath;
    unsigned long allowed;
    unsigned long effect;
};

// A drop is available only with an effect of 0, copy among the allowed effects and a path. Allowed
// 3 is copy (1) plus move (2), so each row breaks exactly one condition, apart from "nothing
// allowed", which also lacks move.
const Unavailable unavailable[] = {
    {"effect already set", false, 3, 1},
    {"move alone allowed", false, 2, 0},
    {"nothing allowed", false, 0, 0},
    {"no path", true, 3, 0},
};

TEST_F(DropTest, UnavailableDropWritesTheEntryLineOnly)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    for (bool overRep : {false, true}) {
        for (const Unavailable& row : unavailable) {
            SCOPED_TRACE(std::string(row.name) + (overRep ? " over rep" : ""));
            unsigned long effect = DropOn(target, overRep, row.nullPath ? nullptr : targetPath_,
                                          row.allowed, row.effect);
            // An unavailable drop leaves the effect alone: the 1 of the first row comes back as 1
            // and is not reset to 0.
            EXPECT_EQ(effect, row.effect);
            EXPECT_EQ(TargetLines(), std::vector<std::string>{
                                         Xln(overRep ? texts::DropOverRep : texts::Drop, &target)});
            // Without an opening parenthesis the text matches both Drop and DropOverRep, so this
            // shows that neither base method ran.
            EXPECT_EQ(control::CountCalls("ZORFrmDropTarget::Drop"), 0);
            EXPECT_EQ(control::CountCalls("PLMCCPDragServices::"), 0); // no HandleDrop
        }
    }
}

TEST_F(DropTest, DropOverRepLooksAtItsPathOnly)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    control::SetBasePath(targetPath_);
    unsigned long ignored = 0;
    // Makes a usable path current, so the null argument below shows that DropOverRep does not fall
    // back on it.
    target.DragEnter(&world_->dialog, 0, Point, 3, ignored);
    unsigned long effect = 0;
    target.DropOverRep(&world_->dialog, 0, nullptr, 3, effect);
    EXPECT_EQ(control::CountCalls("ZORFrmDropTarget::DropOverRep"), 0);
    EXPECT_TRUE(Script().requested.empty());

    // With another path current, the path given is the one pasted onto.
    PathElement* given = world_->Node("given");
    target.DropOverRep(&world_->dialog, 0, given, 3, effect);
    EXPECT_EQ(Script().targets, std::vector<ZORBaseUnknown*>{World::OccurrenceOf(given)});
}

TEST_F(DropTest, SuccessfulDropPastesAndReportsThePastesEffect)
{
    for (bool overRep : {false, true}) {
        SCOPED_TRACE(overRep);
        ApprovedTarget target(&world_->target);
        // Emptied before filling, so the second pass starts with its own two components.
        PLMCCPDragServices::ClearClipboard(1);
        FillClipboard(2);
        ResetApprovalScript();
        Script().approvedEffect = 2;
        Script().pasteEffect = 2;
        EXPECT_EQ(DropOn(target, overRep, targetPath_, 3, 0), 2u);
        EXPECT_EQ(control::CountCalls(overRep ? "ZORFrmDropTarget::DropOverRep"
                                              : "ZORFrmDropTarget::Drop("),
                  1);
        // The approved effect is handed on to the paste, while the effect it is to fill in starts
        // at 0. The 2 reported by the drop is therefore the paste's own answer.
        EXPECT_EQ(Script().approvedAtPaste, std::vector<unsigned long>{2});
        EXPECT_EQ(Script().effectAtPaste, std::vector<unsigned long>{0});
        ASSERT_EQ(Script().components.size(), 1u);
        // All clipboard components go into a single paste, in clipboard order.
        EXPECT_EQ(Script().components[0], control::ClipboardComponents());
    }
}

TEST_F(DropTest, DropReadsTheCurrentPathAgainAfterTheBase)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    PathElement* other = world_->Node("other");
    control::SetBasePath(targetPath_);
    unsigned long ignored = 0;
    target.DragEnter(&world_->dialog, 0, Point, 3, ignored);
    control::SetBasePath(other); // the base's Drop moves the current path element
    unsigned long effect = 0;
    target.Drop(&world_->dialog, 0, Point, 3, effect);
    ASSERT_EQ(Script().targets.size(), 1u);
    // A path remembered from before the base call would give the occurrence of targetPath_ here.
    EXPECT_EQ(Script().targets[0], World::OccurrenceOf(other));
}

struct HandleDropCase {
    const char* name;
    int clipboard;
    bool unreadable;
    int path; ///< 0 the target, 1 none, 2 no occurrence, 3 resolves to a null handle
    HRESULT result;
    bool pasted;
};

// Two rows succeed without pasting: an empty clipboard and a null handle. A caller cannot conclude
// from S_OK that something was pasted.
const HandleDropCase handleDropCases[] = {
    {"unreadable clipboard", 1, true, 0, E_FAIL, false},
    {"empty clipboard", 0, false, 0, S_OK, false},
    {"null path", 1, false, 1, E_FAIL, false},
    {"path without occurrence", 1, false, 2, E_FAIL, false},
    {"resolves to a null handle", 1, false, 3, S_OK, false},
    {"pasted", 1, false, 0, S_OK, true},
};

TEST_F(DropTest, HandleDropResults)
{
    ApprovedTarget target(&world_->target);
    for (const HandleDropCase& row : handleDropCases) {
        SCOPED_TRACE(row.name);
        PLMCCPDragServices::ClearClipboard(1);
        FillClipboard(row.clipboard);
        ResetApprovalScript();
        Script().pasteEffect = 1;
        // Indexed by the row's path value. Entry 3 is the normal target again, because that case
        // is made by a failing query and not by a special path.
        ZORPathElement* paths[] = {targetPath_, nullptr, world_->PathWithoutOccurrence("x"),
                                   targetPath_};
        if (row.unreadable)
            control::FailOp(control::Op::ClipboardRead);
        if (row.path == 3) // the search's query succeeds, the handle's own fails
            control::FailOp(control::Op::Query, 2);
        // A marker value. It survives in each row that never reaches the paste, so HandleDrop
        // itself does not reset the effect, and Drop and DropOverRep have to do so on failure.
        unsigned long effect = 7;
        EXPECT_EQ(target.HandleDrop(&world_->dialog, 0, paths[row.path], 3, effect), row.result);
        EXPECT_EQ(effect, row.pasted ? 1u : 7u);
        EXPECT_EQ(Script().effectAtPaste.size(), row.pasted ? 1u : 0u);
        // Takes away a fault the row may not have used up, which would otherwise hit the next row.
        control::ClearFaults();
    }
    EXPECT_EQ(TargetLines().size(), 1u); // HandleDrop writes nothing
}

struct FailedDrop {
    const char* name;
    bool unreadable;
    bool withoutOccurrence;
    bool unapproved;
    HRESULT approval;
    HRESULT paste;
};

const FailedDrop failedDrops[] = {
    {"unreadable clipboard", true, false, false, S_OK, S_OK},
    {"path without occurrence", false, true, false, S_OK, S_OK},
    {"no approval object", false, false, true, S_OK, S_OK},
    {"approval refused", false, false, false, E_FAIL, S_OK},
    {"paste failed", false, false, false, S_OK, E_FAIL},
};

// The guard that keeps a source from cutting originals that were never pasted:
// whatever the base proposed, a failed drop reports 0.
TEST_F(DropTest, FailedDropReportsNoDropWhateverTheBaseProposed)
{
    ApprovedTarget approved(&world_->target);
    UnapprovedTarget unapproved(&world_->target);
    FillClipboard(1);
    PathElement* withoutOccurrence = world_->PathWithoutOccurrence("x");
    for (const FailedDrop& row : failedDrops) {
        for (bool overRep : {false, true}) {
            // Copy, move and both together, as the effect the base leaves behind.
            for (unsigned long proposed : {1ul, 2ul, 3ul}) {
                SCOPED_TRACE(std::string(row.name) + (overRep ? " over rep" : "") +
                             ", base proposes " + std::to_string(proposed));
                ResetApprovalScript();
                Script().dropResult = row.approval;
                Script().pasteResult = row.paste;
                if (row.unreadable)
                    control::FailOp(control::Op::ClipboardRead);
                // The cast gives both branches the same base type, so the reference binds to one
                // of the existing targets and no copy is made.
                ZORPLMNavDropTarget& target =
                    row.unapproved ? static_cast<ZORPLMNavDropTarget&>(unapproved) : approved;
                EXPECT_EQ(DropOn(target, overRep,
                                 row.withoutOccurrence ? withoutOccurrence : targetPath_, 3, 0, 0,
                                 proposed),
                          0u);
                // The base runs in every row. The failure comes after it, which is why its
                // proposed effect has to be overwritten with 0.
                EXPECT_EQ(control::CountCalls(overRep ? "ZORFrmDropTarget::DropOverRep"
                                                      : "ZORFrmDropTarget::Drop("),
                          1);
                // Holds even in the row where the paste is called and fails, so this counter
                // covers successful pastes only. The effectAtPaste list records failed calls too.
                EXPECT_EQ(Script().pastes, 0);
                control::ClearFaults();
            }
        }
    }
}

TEST_F(DropTest, FailedHandleDropReportsNoDrop)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    control::FailOp(control::Op::ClipboardRead);
    EXPECT_EQ(DropOn(target, true, targetPath_, 3, 0), 0u);
    // The read fault is removed so that the second drop can fail only through the refused
    // approval.
    control::ClearFaults();
    control::SetBaseEffect(0);
    Script().dropResult = E_FAIL;
    EXPECT_EQ(DropOn(target, true, targetPath_, 3, 0), 0u);
}

TEST_F(DropTest, EmptyClipboardLeavesTheEffectAsTheBaseLeftIt)
{
    ApprovedTarget target(&world_->target);
    control::SetBaseEffect(1);
    // HandleDrop returns success for an empty clipboard, so the failure reset does not apply and
    // the base's 1 is reported. No approval is requested either.
    EXPECT_EQ(DropOn(target, true, targetPath_, 3, 0), 1u);
    EXPECT_TRUE(Script().requested.empty());
}

TEST_F(DropTest, ControlChoosesCopyOrMoveAsTheRequestedEffect)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    DropOn(target, true, targetPath_, 3, 0, MK_CONTROL);
    DropOn(target, true, targetPath_, 3, 0, 0);
    // With copy and move both allowed, Control requests copy (1) and no key requests move (2).
    EXPECT_EQ(Script().requested, (std::vector<unsigned long>{1, 2}));
    unsigned long effect = 0;
    // Called directly, because Drop and DropOverRep turn away a drop that does not allow copy.
    // Although move is allowed, the requested effect is 0 and not 2: without copy nothing is
    // requested.
    target.HandleDrop(&world_->dialog, 0, targetPath_, 2, effect); // lacking COPY
    EXPECT_EQ(Script().requested, (std::vector<unsigned long>{1, 2, 0}));
}

struct PasteCase {
    const char* name;
    HRESULT approval;
    HRESULT paste;
    HRESULT result;
    bool pasted;
};

// A failed approval is returned with its own code and stops before the paste. A failed paste is
// always turned into E_FAIL, as the second-last row shows with E_UNEXPECTED_CODE. Success codes
// such as S_FALSE are passed through unchanged.
const PasteCase pasteCases[] = {
    {"approval fails", E_INVALIDARG_CODE, S_OK, E_INVALIDARG_CODE, false},
    {"approval fails with E_FAIL", E_FAIL, S_OK, E_FAIL, false},
    {"paste fails", S_OK, E_UNEXPECTED_CODE, E_FAIL, true},
    {"paste succeeds otherwise", S_OK, S_FALSE, S_FALSE, true},
};

TEST_F(DropTest, HandlePasteResultCodes)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    for (const PasteCase& row : pasteCases) {
        SCOPED_TRACE(row.name);
        ResetApprovalScript();
        Script().dropResult = row.approval;
        Script().approvedEffect = 3;
        Script().pasteResult = row.paste;
        Script().pasteEffect = 2;
        ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(targetPath_);
        ZORListPtrZORIPLMComponent components;
        unsigned long requested = 1;
        // A marker that must not survive: success leaves the 2 written by the paste, failure
        // leaves 0.
        unsigned long effect = 9;
        EXPECT_EQ(target.HandlePaste(occurrence, components, requested, effect), row.result);
        EXPECT_EQ(effect, SUCCEEDED(row.result) ? 2u : 0u);
        EXPECT_EQ(Script().effectAtPaste.size(), row.pasted ? 1u : 0u);
        // The requested effect goes by reference to the caller's own variable.
        EXPECT_EQ(Script().requestedAddresses, std::vector<const unsigned long*>{&requested});
        if (row.pasted) {
            EXPECT_EQ(Script().effectAddresses, std::vector<const unsigned long*>{&effect});
        }
    }
}

TEST_F(DropTest, HandlePasteWithoutApprovalObjectFailsWithoutCalls)
{
    UnapprovedTarget target(&world_->target);
    ZORIPLMNavOccurrence_var occurrence = World::OccurrenceOf(targetPath_);
    ZORListPtrZORIPLMComponent components;
    unsigned long requested = 1;
    // The effect is set to 0 even though there is no approval object to call.
    unsigned long effect = 5;
    EXPECT_EQ(target.HandlePaste(occurrence, components, requested, effect), E_FAIL);
    EXPECT_EQ(effect, 0u);
    EXPECT_TRUE(Script().requested.empty());
}

TEST_F(DropTest, ApprovalThatWritesNothingPastesWithZero)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    DropOn(target, true, targetPath_, 3, 0);
    // The requested effect was 2, since no key was held, but it does not stand in for a missing
    // approval.
    EXPECT_EQ(Script().approvedAtPaste, std::vector<unsigned long>{0});
}

TEST_F(DropTest, EditorWindowIsActivatedOnlyWhenInactive)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    DropOn(target, true, targetPath_, 3, 0); // the source editor's window is active
    EXPECT_EQ(control::CountCalls(texts::ActivateCall), 1);
    // The window is activated before the clipboard is read.
    int activation = control::FindCall("PLMCCPDragServices::FindAndActivateDNDWindow");
    int read = control::FindCall("PLMCCPDragServices::GetPLMClipboardObjects(1)");
    // Makes sure the read took place, since the order check below means nothing without it.
    ASSERT_GE(read, 0);
    EXPECT_LT(activation, read);
    EXPECT_EQ(world_->layout.ActiveWindow(), &world_->targetWindow);
    // The window stays active after the first drop, so this one asks for its state and does not
    // activate it again. DropOn clears the journal, so the counts below cover this drop only.
    DropOn(target, true, targetPath_, 3, 0);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::IsEditorWindowActive"), 1);
    EXPECT_EQ(control::CountCalls("PLMCCPDragServices::FindAndActivateDNDWindow"), 0);
}

TEST_F(DropTest, HandleDropGivesBackEveryClipboardComponent)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(3);
    std::vector<ZORBaseUnknown*> held = control::ClipboardComponents();
    // Covers success, a failed paste and a null path, which fails after the components have been
    // taken from the clipboard. Each way out has to give them back.
    for (HRESULT paste : {S_OK, E_FAIL}) {
        Script().pasteResult = paste;
        for (ZORPathElement* path :
             {static_cast<ZORPathElement*>(targetPath_), static_cast<ZORPathElement*>(nullptr)}) {
            unsigned long effect = 0;
            target.HandleDrop(&world_->dialog, 0, path, 3, effect);
            for (ZORBaseUnknown* component : held)
                EXPECT_EQ(control::RefCount(component), 3u); // creator, occurrence, clipboard
        }
    }
}

// A positive result code is a success wherever the drop target tests one.
TEST_F(DropTest, PositiveSuccessCodesAreSuccesses)
{
    ApprovedTarget target(&world_->target);
    FillClipboard(1);
    // Active from the start, so an activation further down could only come from misreading the
    // positive code of the window query.
    world_->layout.Activate(&world_->targetWindow);
    // From here on these operations report 1 instead of S_OK. A comparison with S_OK would take
    // that for a failure.
    for (control::Op op :
         {control::Op::ClipboardRead, control::Op::WindowQuery, control::Op::Query})
        control::SucceedWith(op, 1);
    Script().dropResult = 1;
    Script().approvedEffect = 2;
    Script().pasteResult = 1;
    Script().pasteEffect = 2;

    unsigned long effect = 0;
    target.DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    EXPECT_EQ(effect, 2u);
    for (bool overRep : {false, true}) {
        SCOPED_TRACE(overRep);
        EXPECT_EQ(DropOn(target, overRep, targetPath_, 3, 0), 2u);
        EXPECT_EQ(control::CountCalls("PLMCCPDragServices::FindAndActivateDNDWindow"), 0);
    }
    // One paste for each of the two drops. The DragOverRep before them pastes nothing.
    EXPECT_EQ(Script().pastes, 2);
}

// Records that the drop handling went through its own overrides.
class OverridingTarget : public ApprovedTarget {
public:
    using ApprovedTarget::ApprovedTarget;
    HRESULT HandleDrop(ZORDialog* dialog, unsigned long keys, ZORPathElement* path,
                       unsigned long allowed, unsigned long& effect) override
    {
        calls.push_back("HandleDrop");
        // Forwards to the base, whose HandleDrop then has to reach the HandlePaste override below
        // through virtual dispatch.
        return ApprovedTarget::HandleDrop(dialog, keys, path, allowed, effect);
    }
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var&, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requested, unsigned long& effect) override
    {
        calls.push_back("HandlePaste " + std::to_string(components.Size()) + " " +
                        std::to_string(requested));
        // The base is not called, so the approval object is never asked. The 4 occurs nowhere else
        // and shows that the effect travels from here back out through the drop.
        effect = 4;
        return S_OK;
    }
    std::vector<std::string> calls;
};

TEST_F(DropTest, SubclassOverridesOfHandleDropAndHandlePasteAreCalled)
{
    OverridingTarget target(&world_->target);
    FillClipboard(2);
    EXPECT_EQ(DropOn(target, false, targetPath_, 3, 0), 4u);
    EXPECT_EQ(DropOn(target, true, targetPath_, 3, 0, MK_CONTROL), 4u);
    // The first number is the component count, the second the requested effect: 2 for move without
    // a key, then 1 for copy with Control.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"HandleDrop", "HandlePaste 2 2", "HandleDrop",
                                                      "HandlePaste 2 1"}));
    EXPECT_TRUE(Script().requested.empty());
}

TEST_F(DropTest, TargetDestroyedWhileTheClipboardHoldsComponents)
{
    FillClipboard(2);
    ApprovedTarget* target = new ApprovedTarget(&world_->target);
    unsigned long effect = 0;
    target->DragOverRep(&world_->dialog, 0, targetPath_, 3, effect);
    // Gives back the only reference, which destroys the target after it has worked with the
    // clipboard during the drag.
    target->Release();
    EXPECT_EQ(control::ClipboardComponents().size(), 2u);
    // Creator, occurrence and clipboard account for all three, so the target neither kept a
    // reference nor gave back one too many.
    for (ZORBaseUnknown* component : control::ClipboardComponents())
        EXPECT_EQ(control::RefCount(component), 3u);
}

} // namespace
