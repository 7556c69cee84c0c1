/*
 * Runs a two-stage timeout on its own thread, which starts with the object and sleeps until Disarm
 * or until the patience is used up. The first timeout sets _fired, reports and releases the input;
 * a second one of equal length terminates the process. _mutex guards both flags.
 */
#include "Watchdog.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Input.h"

Watchdog::Watchdog(const oleframe::CallbackLog& log, std::chrono::seconds patience)
    : _log(log),
      _patience(patience),
      _thread([this] { Watch(); })
{
}

Watchdog::~Watchdog()
{
    // Must precede the join, which would otherwise sit out the timeouts and end in
    // TerminateProcess.
    Disarm();
    _thread.join();
}

void Watchdog::Disarm()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _armed = false;
    }
    _disarmed.notify_all();
}

bool Watchdog::Fired() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _fired;
}

bool Watchdog::AwaitDisarm()
{
    std::unique_lock<std::mutex> lock(_mutex);
    // The predicate also catches a Disarm that came before this wait began.
    return _disarmed.wait_for(lock, _patience, [this] { return !_armed; });
}

void Watchdog::Watch()
{
    if (AwaitDisarm())
        return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _fired = true;
    }
    Report("did not end in time; pressing Escape");
    input::LetGoOfEverything();
    if (AwaitDisarm())
        return;
    Report("is still not over as long after Escape; ending the process with exit code 3");
    TerminateProcess(GetCurrentProcess(), 3);
}

void Watchdog::Report(const char* what) const
{
    std::vector<std::string> lines = _log.Lines();
    std::fprintf(stderr, "watchdog (%lld s): the drag %s; the frame's last callbacks:\n",
                 static_cast<long long>(_patience.count()), what);
    // With 11 lines it starts at index 3; with 8 or fewer at 0, which keeps the unsigned
    // subtraction from wrapping.
    for (std::size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
        std::fprintf(stderr, "    %s\n", lines[i].c_str());
    std::fflush(stderr);
}
