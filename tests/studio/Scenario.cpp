/*
 * Turns a described drag into pointer actions and judges what the studio printed about it.
 * NodePositions reads screen positions out of the studio's events, Gesture plans moves, key steps
 * and waits from them, and the caller plays that plan. ExpectResult then takes the same plan and
 * checks that the awaited events came in order, followed by the status line, the trees and the
 * trace. Nearly all matching is by prefix through StartsWith, so an expected text can leave out a
 * line's variable end.
 */
#include "Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ExpectedTexts.h"

namespace {

// The module's trace lines that tell the road of a drag (the drop target's end
// in its address, which is left out).
const std::string kStarted = texts::Started;
// The trailing blank closes the name, so the prefix cannot match a longer name that begins the
// same way.
const std::string kEnter = std::string(texts::DragEnter) + ' ';
const std::string kLeave = std::string(texts::DragLeave) + ' ';
const std::string kDrop = std::string(texts::DropOverRep) + ' ';
const std::string kEndDrop = texts::EndDrop;
const std::string kCancel = texts::CancelDrag;
const std::string kCut = texts::Cut;
const std::string kMoved = std::string(texts::DropEffects) + texts::MoveName;
const std::string kCopied = std::string(texts::DropEffects) + texts::CopyName;

/// From the left editor into the right one, released without a drop, or cancelled.
const std::vector<std::string> kAcrossReleased = {kStarted, kEnter, kLeave,
                                                  kEnter,   kLeave, kEndDrop};
const std::vector<std::string> kAcrossCancelled = {kStarted, kEnter, kLeave,
                                                   kEnter,   kLeave, kCancel};
// Used as the lines that must be absent: a button released without a drop must show no drop, no
// cut and no cancel.
const std::vector<std::string> kReleased = {kDrop, kCut, kCancel};
// The counterpart for a cancelled drag, which must not end as a finished one either.
const std::vector<std::string> kNoDrop = {kDrop, kEndDrop, kCut};

/// Past Qt's drag distance (10 pixels by default) in small steps.
constexpr int kDragPixels = 30;
// 30 pixels in 6 steps is 5 pixels a move, so several moves still follow once the drag distance is
// passed.
constexpr int kDragSteps = 6;
constexpr int kGlideSteps = 12;

void Await(std::vector<Action>& gesture, const std::string& event)
{
    gesture.push_back({Action::Await, {}, event});
}

/// The first line at or after `from` that begins with `prefix`.
std::vector<std::string>::const_iterator FindLine(std::vector<std::string>::const_iterator from,
                                                  const std::vector<std::string>& lines,
                                                  const std::string& prefix)
{
    // The search includes `from` itself, so two equal expectations in a row would both be met by
    // one line. Gives lines.end() when nothing matches.
    return std::find_if(from, lines.end(),
                        [&](const std::string& line) { return StartsWith(line, prefix); });
}

} // namespace

// Its blank keeps it apart from real nodes: NodePositions reads a path only up to the next blank,
// so no path can equal this key.
const char* const kBottomEdge = "(bottom edge)";

// Leaves out `from`, where the pointer already is, and ends exactly on `to`. From x 100 to 130 in
// 6 steps gives 105, 110 and so on to 130. Multiplying before dividing matters in whole pixels: 50
// / 12 * 12 would stop at 48.
void Glide(std::vector<Action>& gesture, ScreenPoint from, ScreenPoint to, int steps)
{
    for (int step = 1; step <= steps; ++step)
        gesture.push_back(
            {Action::Move,
             {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps},
             {}});
}

// A text shorter than the prefix compares unequal, and an empty prefix matches every text.
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Lets GoogleTest name the scenario in its messages instead of dumping the bytes of the parameter.
std::ostream& operator<<(std::ostream& out, const Scenario& scenario)
{
    return out << scenario.name;
}

// Built at the first call, which must come after the string constants above are initialised;
// references into the list stay valid until exit. In each entry the first list of trace lines must
// appear in that order, the second must not appear at all. An empty list of tree lines demands an
// unchanged model.
const std::vector<Scenario>& Scenarios()
{
    // The demonstration's structure: the left editor shows the bicycle (frame,
    // front-wheel and rear-wheel of the wheel, saddle), the right one the garage
    // (shelf with bell and lamp, the read-only catalogue).
    // clang-format off
    static const std::vector<Scenario> scenarios = {
        {"MoveBetweenEditors", "left bicycle/saddle", "right garage", false, Ending::Drop, "moved",
         "Move saddle onto garage",
         {"-   saddle", "+   saddle"},
         {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, kMoved, kCut},
         {kCancel}},
        {"CopyWithControl", "right garage/shelf/lamp", "left bicycle/frame", true, Ending::Drop, "copied",
         "Copy lamp onto frame (Control held)",
         {"+     lamp"},
         {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, kCopied},
         {kCut, kCancel}},
        {"RefusedOntoReadOnly", "left bicycle/saddle", "right garage/catalogue", false, Ending::Drop, "refused",
         "No drop: catalogue is read-only",
         {}, kAcrossReleased, kReleased},
        {"RefusedContainingItself", "left bicycle/front-wheel", "left bicycle/rear-wheel", false, Ending::Drop, "refused",
         "No drop: front-wheel would contain itself",
         {}, {kStarted, kEnter, kLeave, kEndDrop}, kReleased},
        {"AbandonedWithEscape", "left bicycle/saddle", "right garage/shelf", false, Ending::Cancel, "cancelled",
         "Move saddle onto shelf",
         {}, kAcrossCancelled, kNoDrop},
        {"ReleasedOverEmptySpace", "left bicycle/saddle", "right -", false, Ending::Outside, "released",
         "No node here: a release drops nothing",
         {}, kAcrossReleased, kReleased},
        {"ReleasedOutsideEveryEditor", "left bicycle/saddle", "right garage/shelf", false, Ending::Outside, "released",
         "Move saddle onto shelf",
         {}, kAcrossReleased, kReleased},
        // Out of the read-only catalogue only a copy can come.
        {"CopyOnlyOutOfReadOnly", "right garage/catalogue/pump", "left bicycle/frame", false, Ending::Drop, "copied",
         "Copy only: pump sits in a read-only component. Release to copy pump onto frame",
         {"+     pump"},
         {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, "      DropEffects: DROPEFFECT_COPY"},
         {kCut, kCancel}},
        // Three editors from a script: the bell leaves the shop's bin for the tandem's frame.
        {"MoveInAScriptedSession", "shop bin/bell", "tandems tandem/frame", false, Ending::Drop, "moved",
         "Move bell onto frame",
         {"-   bell", "+     bell"},
         {kStarted, kEnter, kLeave, kEnter, kDrop, kEndDrop, kCut},
         {kCancel}, "three-editors.nds"},
    };
    // clang-format on
    return scenarios;
}

// Both nodes must be in `nodes`, under the key "<editor> <path>". `outside` matters only for a
// release outside that does not already aim at empty space.
std::vector<Action> Gesture(const Scenario& scenario,
                            const std::map<std::string, ScreenPoint>& nodes, ScreenPoint outside)
{
    const auto from = nodes.find(scenario.from);
    const auto onto = nodes.find(scenario.onto);
    if (from == nodes.end() || onto == nodes.end()) {
        // A non-fatal failure, since a fatal one cannot return a value; callers must treat the
        // empty gesture as a stop.
        ADD_FAILURE() << "the studio shows no node "
                      << (from == nodes.end() ? scenario.from : scenario.onto);
        return {};
    }
    std::vector<Action> gesture;
    gesture.push_back({Action::Move, from->second, {}});
    gesture.push_back({Action::Press, {}, {}});
    Await(gesture, std::string("pressed ") + scenario.from);
    const ScreenPoint started{from->second.x + kDragPixels, from->second.y};
    Glide(gesture, from->second, started, kDragSteps);
    Await(gesture, "StartDrag");
    // Control goes down only after the drag has started and comes up after the button, so it is
    // held at the drop.
    if (scenario.control)
        gesture.push_back({Action::ControlDown, {}, {}});
    Glide(gesture, started, onto->second, kGlideSteps);
    // Over a node the frame calls DragOverRep, over none DragOver alone.
    const std::string target = scenario.onto;
    // Holds back the ending until the studio has seen the pointer over the target with the
    // expected key state, as in "DragOverRep left bicycle/frame keys 9" with Control held.
    Await(gesture, (target.back() == '-' ? "DragOver " : "DragOverRep ") + target +
                       (scenario.control ? " keys 9" : " keys 1"));
    switch (scenario.ending) {
    case Ending::Drop: break;
    case Ending::Outside:
        if (target.back() == '-')
            break; // released there, over no node
        Glide(gesture, onto->second, outside, kGlideSteps);
        // The release must not overtake the leave, or it could still count as a drop on the
        // target.
        Await(gesture, "DragLeave");
        break;
    case Ending::Cancel:
        gesture.push_back({Action::Escape, {}, {}});
        // The button is still down here; the cancel has to be reported before the release, which
        // then cannot drop.
        Await(gesture, "CancelDrag");
        break;
    }
    gesture.push_back({Action::Release, {}, {}});
    if (scenario.control)
        gesture.push_back({Action::ControlUp, {}, {}});
    Await(gesture, std::string("outcome ") + scenario.outcome);
    return gesture;
}

// Reads "node <editor> <path> <x> <y>" and "edge <editor> <x> <y>"; other or incomplete events are
// skipped. A node reported again overwrites its earlier position, so after several drags the
// latest one counts.
std::map<std::string, ScreenPoint> NodePositions(const std::vector<std::string>& events)
{
    std::map<std::string, ScreenPoint> nodes;
    for (const std::string& event : events) {
        std::istringstream in(event);
        std::string word, editor, path;
        ScreenPoint point;
        if (!(in >> word >> editor))
            continue;
        if (word == "node" && in >> path >> point.x >> point.y)
            nodes[editor + " " + path] = point;
        else if (word == "edge" && in >> point.x >> point.y)
            nodes[editor + " " + kBottomEdge] = point;
    }
    return nodes;
}

// A missing event, status or trace line ends the checks at once, while wrong words or trees are
// noted and the rest still runs.
void ExpectResult(const Scenario& scenario, const std::vector<Action>& gesture,
                  const std::vector<std::string>& events, const std::vector<std::string>& trees,
                  const std::vector<std::string>& trace, const std::string& context)
{
    auto event = events.cbegin();
    for (const Action& action : gesture) {
        if (action.kind != Action::Await)
            continue;
        // Searching on from the last find proves the order; unrelated events in between are
        // allowed.
        event = FindLine(event, events, action.event);
        if (event == events.end()) {
            FAIL() << "no event " << action.event << " in order" << context;
        }
    }

    // What the status line said over the last node passed, before the drag ended.
    const std::string onto = scenario.onto;
    // Ending in " keys" accepts either key state yet keeps "right garage" from matching "right
    // garage/shelf".
    const std::string over = (onto.back() == '-' ? "DragOver " : "DragOverRep ") + onto + " keys";
    // The glide may pass over the target several times, so the last report counts, and the first
    // status after it.
    auto last = events.end();
    for (auto at = events.begin(); at != events.end(); ++at)
        if (StartsWith(*at, over))
            last = at;
    ASSERT_NE(last, events.end()) << "never over " << scenario.onto << context;
    const auto words = FindLine(last, events, "status ");
    ASSERT_NE(words, events.end()) << "no status over " << scenario.onto << context;
    // Compared in full, unlike the prefixes elsewhere.
    EXPECT_EQ(*words, std::string("status ") + scenario.words) << context;

    // Each line is sought from the top, so their order does not matter.
    for (const std::string& line : scenario.trees)
        EXPECT_TRUE(FindLine(trees.begin(), trees, line) != trees.end())
            << "the trees lack: " << line << context;
    if (scenario.trees.empty()) {
        EXPECT_TRUE(std::none_of(trees.begin(), trees.end(),
                                 [](const std::string& line) {
                                     return StartsWith(line, "+ ") || StartsWith(line, "- ");
                                 }))
            << "the model changed" << context;
    }

    // Same forward search as for the events: gaps are allowed, a changed order is not.
    auto line = trace.cbegin();
    for (const std::string& expected : scenario.traces) {
        line = FindLine(line, trace, expected);
        if (line == trace.end()) {
            FAIL() << "trace line missing or out of order: " << expected << context;
        }
    }
    // Searched over the whole trace, not just after the last expected line.
    for (const std::string& unexpected : scenario.absent)
        EXPECT_TRUE(FindLine(trace.begin(), trace, unexpected) == trace.end())
            << "unexpected trace line: " << unexpected << context;
}
