// Fails a drag that does not end in time instead of letting the test hang.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CallbackLog.h"

class Watchdog {
public:
    /// Gives the drag `patience`. Then it writes what the frame received
    /// last, ends the drag as a user would (Escape, button and Control let
    /// go) and counts as fired; if the drag has still not ended after as
    /// long again, it ends the process with exit code 3.
    Watchdog(const oleframe::CallbackLog& log, std::chrono::seconds patience);
    /// Disarms and joins.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// The drag has ended.
    void Disarm();
    bool Fired() const;

private:
    void Watch();
    /// Waits for Disarm at most `patience`; true when disarmed.
    bool AwaitDisarm();
    void Report(const char* what) const;

    const oleframe::CallbackLog& _log;
    const std::chrono::seconds _patience;
    mutable std::mutex _mutex;
    std::condition_variable _disarmed;
    bool _armed = true;
    bool _fired = false;
    std::thread _thread;
};
