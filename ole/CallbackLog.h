// The OLE callbacks the frame received, one line each, for a thread that
// waits on them while the frame's thread runs the drag.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace oleframe {

/// Written by the frame's user-interface thread; read and waited on by any
/// thread. While the host journals, each line also goes to its journal as a
/// frame call, in order with the host calls and the module's trace lines.
class CallbackLog {
public:
    void Add(const std::string& line);
    std::vector<std::string> Lines() const;
    std::size_t Size() const;

    /// Waits until a line at position `from` or later satisfies `matches`,
    /// at most `timeout`; gives its position, or -1 on timeout.
    long WaitFor(const std::function<bool(const std::string&)>& matches, std::size_t from,
                 std::chrono::milliseconds timeout) const;
    /// The same for a line that begins with `prefix`.
    long WaitFor(const std::string& prefix, std::size_t from,
                 std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _added;
    std::vector<std::string> _lines;
};

} // namespace oleframe
