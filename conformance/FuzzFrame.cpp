/*
 * Turns a seed into a list of steps, names them for a report and plays them through the frame
 * driver. RandomSteps draws plain values that hold no pointer or editor, so Describe can put them
 * into words before any drag exists. Play binds them to a request only when it runs, and PlayStep
 * then makes one driver call for each step.
 */
#include "FuzzFrame.h"

#include <random>
#include <utility>

using namespace hostsim;

namespace conformance {

namespace {

using Kind = FuzzStep::Kind;
using Where = FuzzStep::Where;

// Long enough to pass over both nodes and off the road, short enough to read.
const std::uint32_t MostSteps = 10;

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Enter: return "Enter";
    case Kind::Over: return "Over";
    case Kind::Leave: return "Leave";
    case Kind::Drop: return "Drop";
    case Kind::End: return "End";
    case Kind::Release: return "Release";
    case Kind::Cancel: return "Cancel";
    case Kind::DropWithoutEnter: return "DropWithoutEnter";
    case Kind::LeaveOutOfOrder: return "LeaveOutOfOrder";
    case Kind::EndOutOfOrder: return "EndOutOfOrder";
    case Kind::CancelOutOfOrder: return "CancelOutOfOrder";
    }
    return "";
}

// Describe relies on this for Control as well as for the node, since the steps that take a pointer
// are the same ones PlayStep passes keys to. A new kind must agree in both places.
bool TakesPointer(Kind kind)
{
    return kind == Kind::Enter || kind == Kind::Over || kind == Kind::Drop ||
           kind == Kind::DropWithoutEnter;
}

bool IsDrop(Kind kind)
{
    return kind == Kind::Drop || kind == Kind::DropWithoutEnter;
}

// The request must hold at least one pointer, as front and back of an empty list are undefined.
// With a single pointer, FirstRow and Onto are the same place. NoNode keeps the first pointer's
// point but carries a null node.
Pointer PointerOf(const FuzzStep& step, const DragRequest& request)
{
    switch (step.where) {
    case Where::FirstRow: return request.pointers.front();
    case Where::Onto: return request.pointers.back();
    case Where::NoNode: break;
    }
    return {request.pointers.front().point, nullptr};
}

void PlayStep(FrameDriver& driver, const DragRequest& request, const FuzzStep& step)
{
    // The left button counts as held in every step that takes keys; only Control varies.
    unsigned long keys = FrameDriver::LeftButton;
    if (step.control)
        keys |= FrameDriver::Control;
    const Pointer at = PointerOf(step, request);
    switch (step.kind) {
    case Kind::Enter: driver.Enter(*request.target, keys, at); break;
    case Kind::Over: driver.Over(keys, at); break;
    case Kind::Leave: driver.Leave(); break;
    case Kind::Drop: driver.Drop(keys, at); break;
    case Kind::End: driver.End(); break;
    case Kind::Release: driver.Release(); break;
    case Kind::Cancel: driver.Cancel(); break;
    case Kind::DropWithoutEnter: driver.DropWithoutEnter(*request.target, keys, at); break;
    case Kind::LeaveOutOfOrder: driver.LeaveOutOfOrder(*request.target); break;
    case Kind::EndOutOfOrder: driver.EndOutOfOrder(*request.source, step.effect); break;
    case Kind::CancelOutOfOrder: driver.CancelOutOfOrder(*request.source); break;
    }
}

} // namespace

FuzzFrame::FuzzFrame(std::vector<FuzzStep> steps) : _steps(std::move(steps)) {}

// Each step uses four draws, in the order kind, where, control, effect, even when its kind ignores
// some of them. Adding, dropping or reordering a draw changes what every earlier reported seed
// plays.
std::vector<FuzzStep> FuzzFrame::RandomSteps(std::uint32_t seed)
{
    // The engine's numbers are the same everywhere; the library's
    // distributions are not, hence the remainders.
    std::mt19937 random(seed);
    // Between 1 and 10 steps, never none: a draw of 37 leaves remainder 7 and gives 8 steps.
    std::vector<FuzzStep> steps(1 + random() % MostSteps);
    for (FuzzStep& step : steps) {
        // CancelOutOfOrder must stay the last enumerator, since its value plus one is the number
        // of kinds drawn from: 11 now, remainders 0 to 10.
        step.kind =
            static_cast<Kind>(random() % (static_cast<unsigned>(Kind::CancelOutOfOrder) + 1));
        // The 3 is the number of Where values and must follow the enum. For a drop, remainders 0
        // and 1 both end as Onto and 2 stays NoNode.
        step.where = static_cast<Where>(random() % 3);
        // A drop over the first row would paste where no check looks for it.
        if (IsDrop(step.kind) && step.where == Where::FirstRow)
            step.where = Where::Onto;
        step.control = random() % 2 == 1;
        // A move ended without our target's drop went to a target not ours,
        // whose paste no model here shows: out of order, 0 or a copy only.
        step.effect = random() % 2;
    }
    return steps;
}

std::string FuzzFrame::Describe(const std::string& firstRow, const std::string& onto) const
{
    std::string text = "Start";
    for (const FuzzStep& step : _steps) {
        text += ", ";
        text += KindName(step.kind);
        if (TakesPointer(step.kind))
            text += " " + (step.where == Where::FirstRow ? firstRow
                           : step.where == Where::Onto   ? onto
                                                         : std::string("no node"));
        if (TakesPointer(step.kind) && step.control)
            text += " with Control";
        if (step.kind == Kind::EndOutOfOrder)
            text += " " + std::to_string(step.effect);
    }
    return text + ", Finish";
}

const char* FuzzFrame::Name() const
{
    return "fuzz";
}

// Calls stepped once after the start, after each step and after the finish, so ten steps give
// twelve calls. The result of Start is not looked at: the steps are made either way.
void FuzzFrame::Play(FrameDriver& driver, const DragRequest& request, const Scenario&,
                     const std::function<void()>& stepped) const
{
    driver.Start(*request.source, request.allowed);
    stepped();
    for (const FuzzStep& step : _steps) {
        PlayStep(driver, request, step);
        stepped();
    }
    driver.Finish();
    stepped();
}

} // namespace conformance
