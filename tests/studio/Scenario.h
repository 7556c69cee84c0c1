// The studio's drag scenarios, shared by the real-pointer test and the
// in-process one: the gesture a person makes for each, and what must come of it.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Ending.h"

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

/// How the drag ends once the pointer is over `onto`: Drop lets the button go
/// there; Outside too over no node ("-"), else the pointer leaves every
/// editor first; Cancel presses Escape, then lets the button go.
using hostsim::Ending;

struct Scenario {
    const char* name;
    const char* from; ///< "<editor> <path>" of the dragged node
    const char* onto; ///< "<editor> <path>" of the node the pointer goes to ("-": no node)
    bool control;     ///< Control held from the drag's start to its end
    Ending ending;
    const char* outcome;             ///< the studio's "outcome" event
    const char* words;               ///< the status line over `onto`, saying what a release does
    std::vector<std::string> trees;  ///< lines of the trees printed after the drag
    std::vector<std::string> traces; ///< module trace lines (their beginnings), in this order
    std::vector<std::string> absent; ///< module trace lines (their beginnings) not written
    /// The script that opens the editors, in tests/studio; without one the
    /// demonstration's structure.
    const char* script = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Scenario& scenario);

const std::vector<Scenario>& Scenarios();

/// One thing a person does, or (Await) an event of the studio's test mode
/// that must have come before the next, by the beginning of its line.
struct Action {
    enum Kind {
        Move,
        Press,
        Release,
        PressRight,
        ReleaseRight,
        ControlDown,
        ControlUp,
        Escape,
        Keys,
        Await
    } kind;
    ScreenPoint point; ///< for Move
    std::string event; ///< for Await; for Keys the keys pressed together ("ctrl+z")
};

/// Moves from `from` to `to` in `steps` even steps.
void Glide(std::vector<Action>& gesture, ScreenPoint from, ScreenPoint to, int steps);

/// The gesture of `scenario` over the nodes the studio placed (see
/// NodePositions): press on the dragged node, move past the drag distance in
/// small steps, hold Control when asked, glide onto the target, end there
/// (going to `outside` first to release outside every editor). Empty, with a test
/// failure, when a node is not on the screen.
std::vector<Action> Gesture(const Scenario& scenario,
                            const std::map<std::string, ScreenPoint>& nodes, ScreenPoint outside);

/// The "node <editor> <path> <x> <y>" lines of the events, keyed by "<editor>
/// <path>", and the "edge <editor> <x> <y>" lines, keyed by "<editor> " kBottomEdge;
/// the last line for a key counts.
extern const char* const kBottomEdge;
std::map<std::string, ScreenPoint> NodePositions(const std::vector<std::string>& events);

/// Checks, as test failures with `context` appended, that the events hold
/// every Await of `gesture` in order and the scenario's outcome, that the
/// trees hold the scenario's lines (or no changed line at all), and that the
/// trace holds its lines in order and none of those that must be absent.
void ExpectResult(const Scenario& scenario, const std::vector<Action>& gesture,
                  const std::vector<std::string>& events, const std::vector<std::string>& trees,
                  const std::vector<std::string>& trace, const std::string& context);

bool StartsWith(const std::string& text, const std::string& prefix);
