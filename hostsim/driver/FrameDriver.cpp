/*
 * Carries a drag through its phases, from idle to dragging, over a target, dropped and idle again,
 * calling the source and the target on the way. Each step first checks the phase and refuses when
 * it does not fit, except the three out-of-order calls, which skip the check. Begin and Done
 * bracket each callback: the first appends a step to the outcome, the second fills in its result.
 * Enter or DropWithoutEnter opens a visit to a target and EndVisit closes it, so the saved path
 * element is put back however the visit ends.
 */
#include "FrameDriver.h"

#include "Occurrence.h"
#include "PathElement.h"
#include "ZORFrmDropSource.h"
#include "ZORFrmDropTarget.h"
#include "control/Journal.h"
#include "internal/LibraryHooks.h"

namespace hostsim {

FrameDriver::FrameDriver() : _phase(Phase::Idle), _dropAnswersBefore(0) {}

FrameDriver::~FrameDriver()
{
    Finish();
}

FrameDriver::Phase FrameDriver::CurrentPhase() const
{
    return _phase;
}
unsigned long FrameDriver::Allowed() const
{
    return _outcome.allowed;
}
const std::vector<DragStep>& FrameDriver::Steps() const
{
    return _outcome.steps;
}
const DragOutcome& FrameDriver::Outcome() const
{
    return _outcome;
}
Dialog& FrameDriver::DragDialog()
{
    return _dialog;
}

namespace {
ZORFrmDropSource* SourceOf(const ZORBaseUnknown_var& handle)
{
    // The downcast is unchecked; it holds because the source handles passed here come from
    // _source, which only Start fills, and with a ZORFrmDropSource.
    return static_cast<ZORFrmDropSource*>(static_cast<ZORBaseUnknown*>(handle));
}
ZORFrmDropTarget* TargetOf(const ZORBaseUnknown_var& handle)
{
    return static_cast<ZORFrmDropTarget*>(static_cast<ZORBaseUnknown*>(handle));
}

/// The node's path when it is one of the stand-in's editor nodes (a path
/// element ending in an occurrence), else "". Asks the objects' own types,
/// not the host's meta-classes, so that naming leaves nothing in the journal.
std::string NodeName(ZORPathElement* path)
{
    // A null path gives a null cast result, so a pointer over no node is named "" without a test
    // of its own.
    const auto* element = dynamic_cast<const PathElement*>(path);
    const auto* leaf = element ? dynamic_cast<const Occurrence*>(element->Leaf()) : nullptr;
    return leaf ? element->OccurrencePath() : std::string();
}
} // namespace

void FrameDriver::Begin(const char* callback, unsigned long keys, const Pointer* at)
{
    DragStep step;
    step.callback = callback;
    step.keys = keys;
    if (at) {
        step.allowed = _outcome.allowed;
        step.node = NodeName(at->path);
    }
    // Read just before the callback, so that journal entries from this index on belong to the
    // call; the approval count below is its counterpart for drop approvals.
    step.journalFrom = control::JournalEntries().size();
    _outcome.steps.push_back(std::move(step));
    _dropAnswersBefore = internal::DropAnswerCount();
    internal::BeginStep(callback);
}

unsigned long FrameDriver::Done(unsigned long effect)
{
    internal::EndStep();
    // Takes the newest step for the one that just ran, so a Begin must be closed by its Done
    // before the next Begin.
    DragStep& step = _outcome.steps.back();
    step.effect = effect;
    // The last answer may date from an earlier call; only a count that grew since Begin shows that
    // this call asked, so otherwise dropApproval stays empty.
    if (internal::DropAnswerCount() > _dropAnswersBefore)
        step.dropApproval = internal::LastDropAnswer();
    return effect;
}

bool FrameDriver::Start(ZORFrmDropSource& source, std::optional<unsigned long> allowed)
{
    if (_phase != Phase::Idle)
        return false;
    _outcome = DragOutcome();
    // Only what StartUIDrag receives during this start counts.
    internal::ForgetUIDragEffects();
    _source = &source;
    Begin("StartDrag");
    source.StartDrag();
    // A refused start still leaves its StartDrag step in the outcome, with effect 0, while the
    // phase stays Idle and a new Start is possible.
    if (source.IsDragged() != 1) {
        Done(0);
        _source = nullptr;
        return false;
    }
    _outcome.started = true;
    _outcome.allowed = allowed.value_or(internal::LastUIDragEffects().value_or(0));
    Done(_outcome.allowed);
    _phase = Phase::Dragging;
    return true;
}

ZORFrmDropTarget* FrameDriver::Hover(const Pointer& at)
{
    _under = at.path;
    internal::SetBasePath(at.path);
    return TargetOf(_target);
}

unsigned long FrameDriver::Feedback(const Pointer& at, unsigned long effect)
{
    _outcome.node = NodeName(at.path);
    _outcome.feedback = effect;
    return effect;
}

void FrameDriver::EndVisit()
{
    // The old path element is put back before _under lets go of the visit's one, so the current
    // path is no longer the visit's when that reference goes.
    internal::SetBasePath(_savedPath);
    _target = nullptr;
    _under = nullptr;
}

std::optional<unsigned long> FrameDriver::Enter(ZORFrmDropTarget& target, unsigned long keys,
                                                const Pointer& at)
{
    if (_phase != Phase::Dragging)
        return std::nullopt;
    // Must be read before Hover overwrites it, or EndVisit would restore this visit's own node.
    _savedPath = internal::BasePath();
    _target = &target;
    _phase = Phase::OverTarget;
    Hover(at);
    unsigned long effect = 0;
    Begin("DragEnter", keys, &at);
    target.DragEnter(&_dialog, keys, at.point, _outcome.allowed, effect);
    return Feedback(at, Done(effect));
}

std::optional<unsigned long> FrameDriver::Over(unsigned long keys, const Pointer& at)
{
    if (_phase != Phase::OverTarget)
        return std::nullopt;
    ZORFrmDropTarget* target = Hover(at);
    unsigned long effect = 0;
    Begin("DragOver", keys, &at);
    target->DragOver(&_dialog, keys, at.point, _outcome.allowed, effect);
    Done(effect);
    if (at.path) {
        // DragOverRep starts from 0 again, so over a node its answer alone counts: if DragOver
        // leaves 1 and DragOverRep leaves 0, the feedback is 0 and Run does not drop.
        effect = 0;
        Begin("DragOverRep", keys, &at);
        target->DragOverRep(&_dialog, keys, at.path, _outcome.allowed, effect);
        Done(effect);
    }
    return Feedback(at, effect);
}

bool FrameDriver::Leave()
{
    if (_phase != Phase::OverTarget)
        return false;
    Begin("DragLeave");
    TargetOf(_target)->DragLeave(&_dialog);
    Done(0);
    // Only after the callback, which still needs the target's reference and runs with the node's
    // path element set.
    EndVisit();
    _phase = Phase::Dragging;
    return true;
}

std::optional<unsigned long> FrameDriver::Drop(unsigned long keys, const Pointer& at)
{
    if (_phase != Phase::OverTarget)
        return std::nullopt;
    return DropOnTarget(keys, at);
}

unsigned long FrameDriver::DropOnTarget(unsigned long keys, const Pointer& at)
{
    ZORFrmDropTarget* target = Hover(at);
    // Named before the drop, which may show the nodes anew.
    _outcome.node = NodeName(at.path);
    unsigned long effect = 0;
    Begin(at.path ? "DropOverRep" : "Drop", keys, &at);
    if (at.path)
        target->DropOverRep(&_dialog, keys, at.path, _outcome.allowed, effect);
    else
        target->Drop(&_dialog, keys, at.point, _outcome.allowed, effect);
    Done(effect);
    _outcome.dropped = true;
    _outcome.dropEffect = effect;
    EndVisit();
    _phase = Phase::Dropped;
    return effect;
}

void FrameDriver::EndSource(unsigned long effect)
{
    ZORBaseUnknown_var source = _source; // kept alive through the call
    // The source and the phase are cleared before the callback, so an End, Cancel or Finish made
    // from within EndDrop finds Idle and returns false instead of ending the drag twice.
    _source = nullptr;
    _phase = Phase::Idle;
    Begin("EndDrop");
    SourceOf(source)->EndDrop(effect);
    Done(effect);
    _outcome.ended = true;
    _outcome.finalEffect = effect;
}

bool FrameDriver::End(std::optional<unsigned long> effect)
{
    if (_phase == Phase::Idle)
        return false;
    // After a drop an explicit effect wins even when it is 0: with a drop effect of 2, End()
    // passes 2 to EndDrop and End(0) passes 0. Before a drop, 0 or no effect means a release.
    if (_phase != Phase::Dropped && effect.value_or(0) == 0)
        return Release();
    if (_phase == Phase::OverTarget)
        Leave();
    EndSource(effect.value_or(_outcome.dropEffect));
    return true;
}

bool FrameDriver::Release()
{
    if (_phase != Phase::Dragging && _phase != Phase::OverTarget)
        return false;
    // Needs no phase test: while merely dragging, Leave calls nothing and returns false.
    Leave();
    _outcome.released = true;
    EndSource(0);
    return true;
}

bool FrameDriver::Cancel()
{
    if (_phase != Phase::Dragging && _phase != Phase::OverTarget)
        return false;
    Leave();
    ZORBaseUnknown_var source = _source;
    _source = nullptr;
    _phase = Phase::Idle;
    Begin("CancelDrag");
    SourceOf(source)->CancelDrag();
    Done(0);
    _outcome.cancelled = true;
    return true;
}

bool FrameDriver::Finish()
{
    // Cancel refuses Idle, which gives the false for no drag.
    return _phase == Phase::Dropped ? End() : Cancel();
}

std::optional<unsigned long> FrameDriver::DropWithoutEnter(ZORFrmDropTarget& target,
                                                           unsigned long keys, const Pointer& at)
{
    if (_phase != Phase::Dragging)
        return std::nullopt;
    // Enter did not run, so the path element that EndVisit restores has to be saved here.
    _savedPath = internal::BasePath();
    _target = &target;
    return DropOnTarget(keys, at);
}

void FrameDriver::LeaveOutOfOrder(ZORFrmDropTarget& target)
{
    ZORBaseUnknown_var held = &target; // kept alive through the call
    Begin("DragLeave");
    target.DragLeave(&_dialog);
    Done(0);
}

void FrameDriver::EndOutOfOrder(ZORFrmDropSource& source, unsigned long effect)
{
    ZORBaseUnknown_var held = &source;
    Begin("EndDrop");
    source.EndDrop(effect);
    Done(effect);
}

void FrameDriver::CancelOutOfOrder(ZORFrmDropSource& source)
{
    ZORBaseUnknown_var held = &source;
    Begin("CancelDrag");
    source.CancelDrag();
    Done(0);
}

DragOutcome FrameDriver::Run(const DragRequest& request)
{
    // Answers with a blank outcome and leaves _outcome alone, so a drag already in progress keeps
    // its record.
    if (_phase != Phase::Idle || !request.source || !request.target)
        return DragOutcome();
    if (!Start(*request.source, request.allowed))
        return _outcome;
    if (!request.pointers.empty()) {
        Enter(*request.target, request.keys, request.pointers.front());
        // The first position gets both DragEnter and DragOver. For pointers A and B the order is
        // enter A, over A, over B, so the feedback tested below is the one given at the drop
        // position.
        for (const Pointer& at : request.pointers)
            Over(request.keys, at);
    }
    switch (request.ending) {
    case Ending::Drop:
        // As the engine does: only a target whose last feedback took the drag gets the drop.
        if (_phase == Phase::OverTarget && _outcome.feedback != 0) {
            Drop(request.keys, request.pointers.back());
            End();
        } else {
            Release();
        }
        break;
    case Ending::Outside: Release(); break;
    case Ending::Cancel: Cancel(); break;
    }
    return _outcome;
}

} // namespace hostsim
