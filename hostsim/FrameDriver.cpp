#include "FrameDriver.h"

#include "ZORFrmDropSource.h"
#include "ZORFrmDropTarget.h"
#include "ZORPathElement.h"
#include "internal/State.h"

namespace hostsim {

using internal::S;

FrameDriver::FrameDriver()
    : _phase(Phase::Idle),
      _allowed(0),
      _dropEffect(0),
      _savedPathSet(false),
      _savedPath(nullptr)
{
}

FrameDriver::~FrameDriver()
{
    if (_phase == Phase::Dragging || _phase == Phase::OverTarget)
        Cancel();
    else if (_phase == Phase::Dropped)
        End();
}

FrameDriver::Phase FrameDriver::CurrentPhase() const
{
    return _phase;
}
unsigned long FrameDriver::Allowed() const
{
    return _allowed;
}
const std::vector<DragStep>& FrameDriver::Steps() const
{
    return _steps;
}
Dialog& FrameDriver::DragDialog()
{
    return _dialog;
}

unsigned long FrameDriver::Call(const char* callback, unsigned long effect)
{
    _steps.push_back({callback, effect});
    return effect;
}

namespace {
ZORFrmDropSource* SourceOf(const ZORBaseUnknown_var& handle)
{
    return static_cast<ZORFrmDropSource*>(static_cast<ZORBaseUnknown*>(handle));
}
ZORFrmDropTarget* TargetOf(const ZORBaseUnknown_var& handle)
{
    return static_cast<ZORFrmDropTarget*>(static_cast<ZORBaseUnknown*>(handle));
}
} // namespace

bool FrameDriver::Start(ZORFrmDropSource& source, std::optional<unsigned long> allowed)
{
    if (_phase != Phase::Idle)
        return false;
    _steps.clear();
    _allowed = 0;
    _dropEffect = 0;
    // Only what StartUIDrag receives during this start counts.
    S().lastUIDragEffects.reset();
    _source = &source;
    source.StartDrag();
    if (source.IsDragged() != 1) {
        Call("StartDrag", 0);
        _source = nullptr;
        return false;
    }
    _allowed = allowed.value_or(S().lastUIDragEffects.value_or(0));
    Call("StartDrag", _allowed);
    _phase = Phase::Dragging;
    return true;
}

ZORFrmDropTarget* FrameDriver::Hover(const Pointer& at)
{
    _under = at.path;
    internal::State& s = S();
    // Must precede the callback, because the target base copies this path into its current path
    // element while the callback runs.
    s.basePathSet = true;
    s.basePath = at.path;
    return TargetOf(_target);
}

void FrameDriver::EndVisit()
{
    internal::State& s = S();
    // Puts back what Enter saved, so a base path set by a test before the visit is in force again
    // afterwards.
    s.basePathSet = _savedPathSet;
    s.basePath = _savedPath;
    _target = nullptr;
    _under = nullptr;
}

std::optional<unsigned long> FrameDriver::Enter(ZORFrmDropTarget& target, unsigned long keys,
                                                const Pointer& at)
{
    if (_phase != Phase::Dragging)
        return std::nullopt;
    _savedPathSet = S().basePathSet;
    _savedPath = S().basePath;
    _target = &target;
    _phase = Phase::OverTarget;
    Hover(at);
    unsigned long effect = 0;
    target.DragEnter(&_dialog, keys, at.point, _allowed, effect);
    return Call("DragEnter", effect);
}

std::optional<unsigned long> FrameDriver::Over(unsigned long keys, const Pointer& at)
{
    if (_phase != Phase::OverTarget)
        return std::nullopt;
    ZORFrmDropTarget* target = Hover(at);
    unsigned long effect = 0;
    target->DragOver(&_dialog, keys, at.point, _allowed, effect);
    Call("DragOver", effect);
    if (!at.path)
        return effect;
    effect = 0;
    target->DragOverRep(&_dialog, keys, at.path, _allowed, effect);
    return Call("DragOverRep", effect);
}

bool FrameDriver::Leave()
{
    if (_phase != Phase::OverTarget)
        return false;
    TargetOf(_target)->DragLeave(&_dialog);
    Call("DragLeave", 0);
    EndVisit();
    _phase = Phase::Dragging;
    return true;
}

std::optional<unsigned long> FrameDriver::Drop(unsigned long keys, const Pointer& at)
{
    if (_phase != Phase::OverTarget)
        return std::nullopt;
    ZORFrmDropTarget* target = Hover(at);
    unsigned long effect = 0;
    if (at.path) {
        target->DropOverRep(&_dialog, keys, at.path, _allowed, effect);
        Call("DropOverRep", effect);
    } else {
        target->Drop(&_dialog, keys, at.point, _allowed, effect);
        Call("Drop", effect);
    }
    _dropEffect = effect;
    EndVisit();
    _phase = Phase::Dropped;
    return effect;
}

bool FrameDriver::End(std::optional<unsigned long> effect)
{
    if (_phase == Phase::Idle)
        return false;
    if (_phase == Phase::OverTarget)
        Leave();
    unsigned long finalEffect = effect.value_or(_phase == Phase::Dropped ? _dropEffect : 0);
    ZORBaseUnknown_var source = _source; // kept alive through the call
    _source = nullptr;
    _phase = Phase::Idle;
    SourceOf(source)->EndDrop(finalEffect);
    Call("EndDrop", finalEffect);
    return true;
}

bool FrameDriver::Cancel()
{
    if (_phase != Phase::Dragging && _phase != Phase::OverTarget)
        return false;
    if (_phase == Phase::OverTarget)
        Leave();
    ZORBaseUnknown_var source = _source;
    _source = nullptr;
    _phase = Phase::Idle;
    SourceOf(source)->CancelDrag();
    Call("CancelDrag", 0);
    return true;
}

DragOutcome FrameDriver::Run(const DragRequest& request)
{
    DragOutcome outcome;
    if (_phase != Phase::Idle || !request.source || !request.target)
        return outcome;
    outcome.started = Start(*request.source, request.allowed);
    outcome.allowed = _allowed;
    if (outcome.started) {
        if (!request.pointers.empty()) {
            Enter(*request.target, request.keys, request.pointers.front());
            for (const Pointer& at : request.pointers)
                Over(request.keys, at);
        }
        switch (request.release) {
        case DragRelease::Drop:
            if (_phase == Phase::OverTarget) {
                outcome.dropped = true;
                outcome.dropEffect = *Drop(request.keys, request.pointers.back());
            }
            outcome.ended = End();
            break;
        case DragRelease::Outside:
            Leave();
            outcome.ended = End();
            break;
        case DragRelease::Cancel: outcome.cancelled = Cancel(); break;
        }
        outcome.finalEffect = outcome.ended ? _steps.back().effect : 0;
    }
    outcome.steps = _steps;
    return outcome;
}

} // namespace hostsim
