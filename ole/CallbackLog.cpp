/*
 * Keeps a list of lines that only grows, under one mutex, and wakes waiting threads at each
 * addition. Positions therefore stay valid: a caller can take Size() before an action and pass it
 * as `from` to ignore older lines.
 */
#include "CallbackLog.h"

#include "Host.h"

namespace oleframe {

void CallbackLog::Add(const std::string& line)
{
    hostsim::Host::RecordFrameCall(line);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    }
    _added.notify_all();
}

std::vector<std::string> CallbackLog::Lines() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

std::size_t CallbackLog::Size() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines.size();
}

long CallbackLog::WaitFor(const std::function<bool(const std::string&)>& matches, std::size_t from,
                          std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(_mutex);
    long found = -1;
    // The test runs under the mutex, first before any waiting, so a line already there ends the
    // wait at once. `matches` must not call back into this log.
    _added.wait_for(lock, timeout, [&] {
        for (std::size_t i = from; i < _lines.size(); ++i)
            if (matches(_lines[i])) {
                found = static_cast<long>(i);
                return true;
            }
        return false;
    });
    return found;
}

long CallbackLog::WaitFor(const std::string& prefix, std::size_t from,
                          std::chrono::milliseconds timeout) const
{
    return WaitFor([&](const std::string& line) { return line.rfind(prefix, 0) == 0; }, from,
                   timeout);
}

} // namespace oleframe
