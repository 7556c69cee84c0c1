// The drags every frame plays over the demonstration's session (the
// simulator from its script line, the studio through Qt's engine, the OLE
// frame through ole32), and what each must give in all of them alike: the
// module calls that end the drag, the session's outcome, and the trees after.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Ending.h"
#include "FrameDriver.h"
#include "ProductTree.h"
#include "Session.h"

struct FrameScenario {
    const char* name;
    const char* from;                 ///< the source editor
    std::vector<std::string> dragged; ///< the nodes selected there, the first pressed
    const char* to;                   ///< the target editor
    const char* onto; ///< the node the pointer ends over there ("-": below the rows)
    bool control;
    hostsim::Ending ending;
    /// For Outside over a node: the pointer leaves every editor before the
    /// release (the simulator, which has no pointer, releases below the rows).
    bool leaveEveryEditor;
    const char* line;    ///< the simulator's drag line
    const char* outcome; ///< the session's outcome word
    /// The driver steps after the pointer's last move over the target, as
    /// "<callback> <effect>".
    std::vector<std::string> endingCalls;
    std::vector<std::string> added;   ///< "<editor> <path>" shown after and not before
    std::vector<std::string> removed; ///< and the other way round
};

inline void PrintTo(const FrameScenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

/// The demonstration: the left editor shows the bicycle (frame, front-wheel
/// and rear-wheel of the wheel, saddle), the right one the garage (shelf with
/// bell and lamp, the read-only catalogue with brake and pump).
inline const std::vector<FrameScenario>& FrameScenarios()
{
    using hostsim::Ending;
    const std::vector<std::string> dropMove = {"DropOverRep 2", "EndDrop 2"};
    const std::vector<std::string> released = {"DragLeave 0", "EndDrop 0"};
    // clang-format off
    static const std::vector<FrameScenario> scenarios = {
        {"Move", "left", {"bicycle/saddle"}, "right", "garage/shelf", false, Ending::Drop, false,
         "drag left bicycle/saddle onto right garage/shelf", "moved", dropMove,
         {"right garage/shelf/saddle"}, {"left bicycle/saddle"}},
        {"CopyWithControl", "right", {"garage/shelf/lamp"}, "left", "bicycle/frame", true, Ending::Drop, false,
         "drag right garage/shelf/lamp onto left bicycle/frame control", "copied",
         {"DropOverRep 1", "EndDrop 1"}, {"left bicycle/frame/lamp"}, {}},
        {"RefusedOntoReadOnly", "left", {"bicycle/saddle"}, "right", "garage/catalogue", false, Ending::Drop, false,
         "drag left bicycle/saddle onto right garage/catalogue", "refused", released, {}, {}},
        {"RefusedContainingItself", "left", {"bicycle/front-wheel"}, "left", "bicycle/rear-wheel", false, Ending::Drop, false,
         "drag left bicycle/front-wheel onto left bicycle/rear-wheel", "refused", released, {}, {}},
        {"ReleasedOverEmptySpace", "left", {"bicycle/saddle"}, "right", "-", false, Ending::Outside, false,
         "drag left bicycle/saddle outside right", "released", released, {}, {}},
        {"ReleasedOutsideEveryEditor", "left", {"bicycle/saddle"}, "right", "garage/shelf", false, Ending::Outside, true,
         "drag left bicycle/saddle outside right", "released", released, {}, {}},
        {"CancelledWithEscape", "left", {"bicycle/saddle"}, "right", "garage/shelf", false, Ending::Cancel, false,
         "drag left bicycle/saddle cancel right garage/shelf", "cancelled", {"DragLeave 0", "CancelDrag 0"}, {}, {}},
        {"SeveralFromSeveralParents", "left", {"bicycle/saddle", "bicycle/front-wheel/tyre"}, "right", "garage/shelf", false, Ending::Drop, false,
         "drag left bicycle/saddle bicycle/front-wheel/tyre onto right garage/shelf", "moved", dropMove,
         {"right garage/shelf/saddle", "right garage/shelf/tyre"},
         {"left bicycle/front-wheel/tyre", "left bicycle/rear-wheel/tyre", "left bicycle/saddle"}},
    };
    // clang-format on
    return scenarios;
}

/// The steps after the last DragOver or DragOverRep, as "<callback> <effect>".
inline std::vector<std::string> EndingCalls(const std::vector<hostsim::DragStep>& steps)
{
    std::size_t last = steps.size();
    while (last > 0 && steps[last - 1].callback != "DragOver" &&
           steps[last - 1].callback != "DragOverRep")
        --last;
    std::vector<std::string> calls;
    for (std::size_t i = last; i < steps.size(); ++i)
        calls.push_back(steps[i].callback + " " + std::to_string(steps[i].effect));
    return calls;
}

/// Every editor's tree, by the editor's name.
using Trees = std::map<std::string, hostsim::ProductTree>;

inline Trees TreesOf(const navsim::Session& session)
{
    Trees trees;
    for (const std::string& name : session.EditorNames())
        trees[name] = session.Snapshot(name);
    return trees;
}

/// "<editor> <path>" of each node shown in `after` and not in `before`.
inline std::vector<std::string> Gained(const Trees& before, const Trees& after)
{
    std::vector<std::string> gained;
    for (const auto& [editor, tree] : after)
        for (const std::string& path : tree.Added(before.at(editor)))
            gained.push_back(editor + " " + path);
    return gained;
}

/// What one frame's run of a scenario gave, to compare with the row.
struct FrameRun {
    std::vector<std::string> endingCalls;
    std::string outcome;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

/// Takes what the session's last drag gave, against the trees before it.
inline FrameRun RunOf(const navsim::Session& session, const Trees& before)
{
    FrameRun run;
    run.endingCalls = EndingCalls(const_cast<navsim::Session&>(session).Driver().Steps());
    run.outcome = navsim::OutcomeWord(session.LastDrag().outcome);
    Trees after = TreesOf(session);
    run.added = Gained(before, after);
    run.removed = Gained(after, before);
    return run;
}

/// Checks a frame's run against the scenario's row, naming the frame.
#define EXPECT_FRAME_RUN(scenario, run, frame)                                                     \
    do {                                                                                           \
        EXPECT_EQ((run).endingCalls, (scenario).endingCalls) << (frame);                           \
        EXPECT_EQ((run).outcome, (scenario).outcome) << (frame);                                   \
        EXPECT_EQ((run).added, (scenario).added) << (frame);                                       \
        EXPECT_EQ((run).removed, (scenario).removed) << (frame);                                   \
    } while (false)
