/*
 * Plays a script of synthetic input on a second thread and checks each step against the callback
 * log. An action stores the log's size in _mark and then sends its input, and the Await calls
 * after it search from that mark, so they share one starting point until the next action. A wait
 * that times out throws Stuck, which unwinds the script into Run and becomes a failure text there.
 */
#include "User.h"

#include "Input.h"

namespace {
struct Stuck {
    std::string what;
};
} // namespace

User::User(const oleframe::CallbackLog& log)
    : _log(log),
      _finished(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

User::~User()
{
    if (_thread.joinable())
        _thread.join();
    // Run signals this event as its last step, so the handle may be closed only after the join.
    CloseHandle(_finished);
}

void User::Start(std::function<void(User&)> script)
{
    _thread = std::thread([this, script] { Run(script); });
}

void User::Run(const std::function<void(User&)>& script)
{
    try {
        script(*this);
    } catch (const Stuck& stuck) {
        std::lock_guard<std::mutex> lock(_mutex);
        _failures.push_back("no " + stuck.what + " within " + std::to_string(Patience.count()) +
                            " s");
        input::LetGoOfEverything();
    }
    // The flags are still set when a script returns without letting go; input left down would
    // outlast the thread.
    if (_holdsButton)
        input::ReleaseButton();
    if (_holdsControl)
        input::ReleaseKey(VK_CONTROL);
    // Signalled last, so whoever wakes on it finds the failures recorded and the input released.
    SetEvent(_finished);
}

HANDLE User::Finished() const
{
    return _finished;
}

std::vector<std::string> User::Failures() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _failures;
}

void User::Act()
{
    // Taken before the input is sent: a callback that arrives at once would otherwise lie before
    // the mark and be missed.
    _mark = _log.Size();
}

void User::MoveTo(POINT screen)
{
    Act();
    input::MovePointer(screen);
}

void User::PressButton()
{
    Act();
    input::PressButton();
    _holdsButton = true;
}

void User::ReleaseButton()
{
    Act();
    input::ReleaseButton();
    _holdsButton = false;
}

void User::HoldControl()
{
    Act();
    input::PressKey(VK_CONTROL);
    _holdsControl = true;
}

void User::LetGoControl()
{
    Act();
    input::ReleaseKey(VK_CONTROL);
    _holdsControl = false;
}

void User::PressEscape()
{
    Act();
    input::PressKey(VK_ESCAPE);
    input::ReleaseKey(VK_ESCAPE);
}

std::string User::Await(const std::string& prefix)
{
    return LineAt(_log.WaitFor(prefix, _mark, Patience), prefix);
}

std::string User::Await(const std::string& what,
                        const std::function<bool(const std::string&)>& matches)
{
    return LineAt(_log.WaitFor(matches, _mark, Patience), what);
}

std::string User::LineAt(long at, const std::string& what) const
{
    if (at < 0)
        throw Stuck{what};
    return _log.Lines().at(static_cast<std::size_t>(at));
}
