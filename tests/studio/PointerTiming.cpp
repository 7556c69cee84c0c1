// studio_pointer_timing: times one drag in navdnd-studio under a real X
// pointer, with the real-pointer test's harness. It starts the studio on a
// script, drags one node onto another as the pointer test does, and prints
// when each event of the test mode arrived. It checks nothing: the figures
// are for people (run it under xvfb-run).
//
//   studio_pointer_timing [--studio PROGRAM] SCRIPT "EDITOR PATH" "EDITOR PATH"
//
// The node dragged and the one it is dropped on must show at the top of
// their editors' windows. PROGRAM is another build of navdnd-studio to time.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "Scenario.h"
#include "StudioProcess.h"
#include "XPointer.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kOpenLimit = 600s;
constexpr auto kEventLimit = 300s;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Prints a figure and gives the time now, for the next one.
Clock::time_point Figure(const char* what, Clock::time_point since)
{
    std::printf("%-34s %10.1f ms\n", what, MillisecondsSince(since));
    return Clock::now();
}

bool Await(StudioProcess& studio, const std::string& event)
{
    if (studio.WaitForEvent(event, kEventLimit))
        return true;
    std::cerr << "studio_pointer_timing: no event \"" << event << "\"\n" << studio.Errors();
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::string program = ZOR_STUDIO_PATH;
    if (argc == 6 && std::string(argv[1]) == "--studio") {
        program = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc != 4) {
        std::cerr << "usage: studio_pointer_timing [--studio PROGRAM] SCRIPT \"EDITOR PATH\" "
                     "\"EDITOR PATH\"\n";
        return 2;
    }
    const Scenario scenario{"timing", argv[2], argv[3], false, Ending::Drop, "", "", {}, {}, {}};
    const std::vector<std::string> args{"--test-node", argv[2], "--test-node", argv[3], argv[1]};

    Clock::time_point start = Clock::now();
    auto studio = std::make_unique<StudioProcess>(args, program);
    if (!studio->WaitForEvent("opening", kOpenLimit)) {
        std::cerr << "studio_pointer_timing: the studio did not open\n" << studio->Errors();
        return 1;
    }
    const Clock::time_point opening = Figure("start to the session made", start);
    if (!Await(*studio, "node "))
        return 1;
    const Clock::time_point reported = Figure("session made to the first node", opening);
    if (!Await(*studio, "ready"))
        return 1;
    Figure("first node to ready", reported);
    Figure("session made to ready (opening)", opening);

    const std::vector<Action> gesture =
        Gesture(scenario, NodePositions(studio->Events()), ScreenPoint{});
    if (gesture.empty())
        return 1;
    Clock::time_point step = Clock::now();
    Clock::time_point pressed = step;
    for (const Action& action : gesture) {
        switch (action.kind) {
        case Action::Move: XPointer::MoveTo(action.point); break;
        case Action::Press:
            pressed = Clock::now();
            XPointer::Press();
            break;
        case Action::Release:
            step = Clock::now();
            XPointer::Release();
            break;
        case Action::ControlDown:
        case Action::ControlUp:
        case Action::PressRight:
        case Action::ReleaseRight:
        case Action::Escape:
        case Action::Keys: break;
        case Action::Await:
            if (!Await(*studio, action.event))
                return 1;
            if (action.event == "StartDrag")
                Figure("press to StartDrag", pressed);
            break;
        }
        if (action.kind == Action::Move)
            step = Clock::now();
    }
    Figure("release to the outcome", step);
    // The window reports when it has drawn what the drag changed.
    if (!Await(*studio, "drawn"))
        return 1;
    Figure("release to the views drawn", step);
    const Clock::time_point exit = Clock::now();
    studio->WaitForExit(kEventLimit);
    Figure("drawn to exit", exit);
    return 0;
}
