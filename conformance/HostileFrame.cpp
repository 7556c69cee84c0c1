#include "HostileFrame.h"

#include <optional>

#include "internal/Scenario.h"

using namespace hostsim;

namespace conformance {

namespace {

/// Over the target to the last pointer, whatever the feedback.
void PassOver(FrameDriver& driver, const DragRequest& request, const std::function<void()>& stepped)
{
    driver.Enter(*request.target, request.keys, request.pointers.front());
    stepped();
    for (const Pointer& at : request.pointers) {
        driver.Over(request.keys, at);
        stepped();
    }
}

/// After the end: the target left again and the drag ended once more.
void AfterTheEnd(FrameDriver& driver, const DragRequest& request, bool dropped,
                 const std::function<void()>& stepped)
{
    // A second EndDrop of a move would ask a second cut: a drop is ended
    // again the way a frame closing cancels what it thinks is still on.
    if (dropped)
        driver.CancelOutOfOrder(*request.source);
    else
        driver.EndOutOfOrder(*request.source, 0);
    stepped();
    driver.LeaveOutOfOrder(*request.target);
    stepped();
}

} // namespace

const HostileFrame& HostileFrame::Instance()
{
    static const HostileFrame frame;
    return frame;
}

const char* HostileFrame::Name() const
{
    return "hostile";
}

void HostileFrame::Play(FrameDriver& driver, const DragRequest& request, const Scenario& scenario,
                        const std::function<void()>& stepped) const
{
    const bool started = driver.Start(*request.source, request.allowed);
    stepped();
    if (!started)
        return;
    std::optional<unsigned long> dropped;
    switch (request.ending) {
    case Ending::Drop:
        if (scenario.ontoRefused) {
            PassOver(driver, request, stepped);
            dropped = driver.Drop(request.keys, request.pointers.back());
        } else {
            dropped =
                driver.DropWithoutEnter(*request.target, request.keys, request.pointers.back());
        }
        stepped();
        driver.End();
        break;
    case Ending::Outside:
        PassOver(driver, request, stepped);
        driver.Release();
        break;
    case Ending::Cancel:
        PassOver(driver, request, stepped);
        driver.Cancel();
        break;
    }
    stepped();
    AfterTheEnd(driver, request, dropped.has_value(), stepped);
}

bool HostileFrame::Applies(Promise promise) const
{
    return promise != Promise::EndsAsTheTableSays;
}

} // namespace conformance
