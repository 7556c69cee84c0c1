#include "DriverFrame.h"

using namespace hostsim;

namespace conformance {

const DriverFrame& DriverFrame::Instance()
{
    static const DriverFrame frame;
    return frame;
}

const char* DriverFrame::Name() const
{
    return "driver";
}

void DriverFrame::Play(FrameDriver& driver, const DragRequest& request, const Scenario&,
                       const std::function<void()>& stepped) const
{
    const bool started = driver.Start(*request.source, request.allowed);
    stepped();
    if (!started)
        return;
    driver.Enter(*request.target, request.keys, request.pointers.front());
    stepped();
    for (const Pointer& at : request.pointers) {
        driver.Over(request.keys, at);
        stepped();
    }
    switch (request.ending) {
    case Ending::Drop:
        if (driver.CurrentPhase() == FrameDriver::Phase::OverTarget &&
            driver.Outcome().feedback != 0) {
            driver.Drop(request.keys, request.pointers.back());
            stepped();
            driver.End();
        } else {
            driver.Release();
        }
        break;
    case Ending::Outside: driver.Release(); break;
    case Ending::Cancel: driver.Cancel(); break;
    }
    stepped();
}

} // namespace conformance
