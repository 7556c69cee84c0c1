// The frame's road of one drag, written once for every frame of the stand-in
// (the simulator's script, Qt's drag events, OLE's drop target): which
// drag-source and drop-target callback comes when, with which arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Dialog.h"
#include "Ending.h"
#include "ZORBaseUnknown_var.h"
#include "ZORCom.h"
#include "ZORDriverExport.h"

class ZORFrmDropSource;
class ZORFrmDropTarget;
class ZORPathElement;

namespace hostsim {

/// Where the pointer is over a drop target: the point, and the path element of
/// the node the frame's hit test found there (null over no node). The point is
/// passed on as the toolkit's drag gives it: on the screen in the studio and
/// the OLE frame, as ole32 gives it; in the simulator, which has no screen, in
/// the editor's own row geometry.
struct Pointer {
    POINTL point = {0, 0};          ///< as the frame's drag gives it, see above
    ZORPathElement* path = nullptr; ///< borrowed; null over no node
};

/// What one call reported: its name ("StartDrag", "DragEnter", "DragOverRep",
/// ..., "EndDrop", "CancelDrag") and the effect it left (for StartDrag the
/// allowed effects, for EndDrop the effect given; 0 for DragLeave and CancelDrag).
/// A target callback also keeps what it was given: the key state, the allowed
/// effects and the node under the pointer. `journalFrom` is the size the
/// host's journal had when the call began, so that what the call made the
/// host do can be read beside it. `dropApproval` is what the host's
/// document-level approval answered the last drop approval asked during the
/// call, while journaling was on: why a drop was refused there.
struct DragStep {
    std::string callback;        ///< the call's name
    unsigned long effect = 0;    ///< the effect it left
    unsigned long keys = 0;      ///< the key state a target callback was given
    unsigned long allowed = 0;   ///< the allowed effects a target callback was given
    std::string node;            ///< the node's path, "" over none
    std::size_t journalFrom = 0; ///< the journal's size when the call began
    /// The drop approval's answer, when one was asked during the call.
    std::optional<HRESULT> dropApproval;
};

/// A whole drag, for the simulator and the sweeps.
struct DragRequest {
    ZORFrmDropSource* source = nullptr; ///< the drag's source, borrowed
    ZORFrmDropTarget* target = nullptr; ///< the target it passes over, borrowed
    /// The positions the pointer passes over the target, in order; the drop
    /// happens at the last. Without any the pointer never reaches the target.
    std::vector<Pointer> pointers;
    unsigned long keys = 1; ///< FrameDriver::LeftButton, with FrameDriver::Control for a copy
    /// The allowed effects given to the target; by default what StartUIDrag received.
    std::optional<unsigned long> allowed;
    Ending ending = Ending::Drop; ///< how the drag ends
};

/// What a drag did, kept up to date by every step.
struct DragOutcome {
    bool started = false;        ///< IsDragged() answered 1 after StartDrag
    unsigned long allowed = 0;   ///< the allowed effects passed to the target
    std::vector<DragStep> steps; ///< every call made, in order, with the effect it reported
    /// The path of the node the pointer was last over on a target ("" over
    /// none), as the stand-in's editors name their nodes, and the feedback
    /// the target gave there.
    std::string node;
    unsigned long feedback = 0;    ///< the target's feedback over `node`
    bool dropped = false;          ///< Drop or DropOverRep was called
    unsigned long dropEffect = 0;  ///< the effect the drop reported (0 without one)
    bool ended = false;            ///< EndDrop was called
    unsigned long finalEffect = 0; ///< the effect given to EndDrop
    bool released = false;         ///< ended without a drop reaching the target
    bool cancelled = false;        ///< CancelDrag was called
};

/// Drives one drag at a time through the frame bases ZORFrmDropSource and
/// ZORFrmDropTarget, never through a module class, one frame event per step.
///
/// The road: Start (StartDrag on the source; the drag is on when IsDragged()
/// answers 1), then for each target the pointer reaches Enter (DragEnter),
/// Over (DragOver and, over a node, DragOverRep with its path element) and
/// either Leave (DragLeave) or Drop (DropOverRep with the node's path element,
/// or Drop with the point over no node). A drag ends in one of three ways,
/// as the operating system's engine ends it: End after a drop (EndDrop with
/// the effect the drop reported); Release without a drop, when the target's
/// last feedback was 0, the pointer is over no node or outside every editor
/// (DragLeave when over a target, then EndDrop(0)); Cancel for Escape or the
/// toolkit's cancel (DragLeave when over a target, then CancelDrag). No drop
/// reaches a target whose feedback was 0. Finish ends whatever is in
/// progress, as a frame closing does. Every target callback gets the effect 0 on entry
/// and the allowed effects of the drag. Before each base callback the driver
/// sets the frame's current path element to the node under the pointer, as a
/// frame's hit test does (control::SetBasePath), and restores what was set
/// before when the pointer leaves or drops.
///
/// A step that a frame would not take now (Over before Enter, End without a
/// start, a second Start) calls nothing and answers nullopt or false, unless
/// it is one of the steps out of the road's order, made for that. The
/// driver holds a reference to the source, the target and the path element
/// under the pointer while it uses them.
///
/// \headerfile FrameDriver.h <ZORHostSim/FrameDriver.h>
class ZOR_DRIVER_API FrameDriver {
public:
    /// Key-state bits.
    enum Key : unsigned long { LeftButton = 1, Control = 8 };

    /// Where the drag stands.
    enum class Phase {
        Idle,       ///< no drag
        Dragging,   ///< started, over no target
        OverTarget, ///< entered a target
        Dropped     ///< dropped; only End remains
    };

    FrameDriver();
    /// Finishes a drag still in progress.
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // ---- steps

    /// StartDrag on `source`; true when the drag started. The allowed effects
    /// are `allowed` when given, else what StartUIDrag received during this
    /// start (0 when it was not called).
    bool Start(ZORFrmDropSource& source, std::optional<unsigned long> allowed = std::nullopt);
    /// DragEnter on `target`; the effect it reports.
    std::optional<unsigned long> Enter(ZORFrmDropTarget& target, unsigned long keys,
                                       const Pointer& at);
    /// DragOver, then DragOverRep when a node is under the pointer; the effect
    /// the last of them reports.
    std::optional<unsigned long> Over(unsigned long keys, const Pointer& at);
    /// DragLeave: the pointer left the target.
    bool Leave();
    /// DropOverRep on the node under the pointer, or Drop over no node; the
    /// effect it reports, kept for End.
    std::optional<unsigned long> Drop(unsigned long keys, const Pointer& at);
    /// EndDrop with the effect the drop reported, or with `effect` when given
    /// (a frame whose drag ended on a target that is not ours). Without a
    /// drop and without an effect it is Release.
    bool End(std::optional<unsigned long> effect = std::nullopt);
    /// The drag was released without a drop: DragLeave when over a target,
    /// then EndDrop(0).
    bool Release();
    /// DragLeave when over a target, then CancelDrag on the source.
    bool Cancel();
    /// Ends whatever is in progress, before the frame's editors go: after a
    /// drop, End (a move that pasted also cuts); during a drag, Cancel. False
    /// when no drag was on.
    bool Finish();

    // ---- steps out of the road's order

    /// The steps a toolkit may take off the road (the conformance kit's
    /// hostile frame takes them on purpose), each recorded as a step like any
    /// other. DropWithoutEnter drops on `target` during a drag that never
    /// entered one, as Drop does; nullopt when no drag is on or a target is
    /// entered. The other three call their callback whatever the phase, and
    /// change neither the phase nor the outcome.
    std::optional<unsigned long> DropWithoutEnter(ZORFrmDropTarget& target, unsigned long keys,
                                                  const Pointer& at);
    /// DragLeave on `target`, entered or not.
    void LeaveOutOfOrder(ZORFrmDropTarget& target);
    /// EndDrop on `source` with `effect`, its drag ended or not.
    void EndOutOfOrder(ZORFrmDropSource& source, unsigned long effect);
    /// CancelDrag on `source`, its drag ended or not.
    void CancelOutOfOrder(ZORFrmDropSource& source);

    /// Where the drag stands now.
    Phase CurrentPhase() const;
    /// The allowed effects of the drag since the last Start.
    unsigned long Allowed() const;
    /// The calls made since the last Start, with the effects they reported.
    const std::vector<DragStep>& Steps() const;
    /// What the drag in progress, or the last one, did so far.
    const DragOutcome& Outcome() const;
    /// The dialog passed to every target callback.
    Dialog& DragDialog();

    // ---- a whole drag

    /// Start, Enter at the first pointer, Over at each, then the ending: a
    /// drop, then End, where the last feedback took it; else Release or
    /// Cancel. Nothing more after a start that failed.
    DragOutcome Run(const DragRequest& request);

private:
    /// Notes a call about to be made; Done then records the effect it left.
    void Begin(const char* callback, unsigned long keys = 0, const Pointer* at = nullptr);
    unsigned long Done(unsigned long effect);
    /// The hit test: the node under the pointer becomes the frame's current path element.
    ZORFrmDropTarget* Hover(const Pointer& at);
    /// Notes the target's feedback over the node under the pointer.
    unsigned long Feedback(const Pointer& at, unsigned long effect);
    void EndVisit();
    /// Drop on the target of the visit, whatever the feedback.
    unsigned long DropOnTarget(unsigned long keys, const Pointer& at);
    /// EndDrop on the source with `effect`.
    void EndSource(unsigned long effect);

    Phase _phase;
    Dialog _dialog;
    ZORBaseUnknown_var _source;
    ZORBaseUnknown_var _target;
    ZORBaseUnknown_var _under; ///< the path element under the pointer
    /// The hit test's path element as it was set before the visit.
    std::optional<ZORPathElement*> _savedPath;
    /// Drop approvals answered before the current call.
    std::size_t _dropAnswersBefore;
    DragOutcome _outcome;
};

} // namespace hostsim
