// The user at the desk, on a thread of their own while the test's thread runs
// the frame: moves the pointer, presses and releases the button, holds
// Control, presses Escape, and after each action waits for the frame's
// callbacks to show that it arrived.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CallbackLog.h"

class User {
public:
    /// Longest wait for one callback; a Wine drag step takes milliseconds.
    static constexpr std::chrono::seconds Patience{10};

    explicit User(const oleframe::CallbackLog& log);
    /// Joins the user's thread.
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    /// Runs `script` on the user's thread. A wait that times out ends the
    /// script and becomes a failure; in any case the user lets go of the
    /// button, Control and Escape at the end, and Finished is signalled.
    void Start(std::function<void(User&)> script);
    /// A manual-reset event, signalled when the script has ended.
    HANDLE Finished() const;
    std::vector<std::string> Failures() const;

    void MoveTo(POINT screen);
    void PressButton();
    void ReleaseButton();
    void HoldControl();
    void LetGoControl();
    void PressEscape();

    /// The first callback line since the last action that begins with
    /// `prefix` (or satisfies `matches`); a timeout ends the script.
    std::string Await(const std::string& prefix);
    std::string Await(const std::string& what,
                      const std::function<bool(const std::string&)>& matches);

private:
    void Run(const std::function<void(User&)>& script);
    /// Marks where the next Await starts looking.
    void Act();
    std::string LineAt(long at, const std::string& what) const;

    const oleframe::CallbackLog& _log;
    std::size_t _mark = 0;
    bool _holdsButton = false;
    bool _holdsControl = false;
    mutable std::mutex _mutex;
    std::vector<std::string> _failures;
    HANDLE _finished;
    std::thread _thread;
};
