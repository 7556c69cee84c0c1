// A chain of components DEPTH levels deep, each holding the next, shown
// whole in an editor of the simulator's session, then moved from below its
// root onto an empty component in a second editor: run as
// "navdnd_depth_bench DEPTH" by bench/memory.py, which reads the peak memory
// of the process. The session's depth limit is raised to DEPTH; every other
// limit is the simulator's own.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Session.h"

namespace {

bool Check(const navsim::Failure& problem)
{
    if (problem)
        std::cerr << "navdnd_depth_bench: " << problem->message << ": " << problem->subject << '\n';
    return !problem;
}

} // namespace

int main(int argc, char** argv)
{
    const int depth = argc == 2 ? std::atoi(argv[1]) : 0;
    if (depth < 1) {
        std::cerr << "usage: navdnd_depth_bench DEPTH\n";
        return 2;
    }
    navsim::SessionOptions options;
    options.limits.depth = depth;
    navsim::Session session(options);
    for (int level = depth - 1; level >= 0; --level)
        if (!Check(session.AddChildren("c" + std::to_string(level),
                                       {{"c" + std::to_string(level + 1), "", 1}})))
            return 1;
    if (!Check(session.AddChildren("bin", {})) || !Check(session.OpenEditor("left", "c0")) ||
        !Check(session.OpenEditor("right", "bin")))
        return 1;
    navsim::DragSpec drag;
    drag.from = "left";
    drag.select = {{"c0", "c1"}};
    drag.to = "right";
    drag.onto = {"bin"};
    navsim::DragReport report;
    if (!Check(session.Drag(drag, report)))
        return 1;
    session.TakeHostOutput();
    if (report.outcome != navsim::Outcome::Moved) {
        std::cerr << "navdnd_depth_bench: the chain was not moved\n";
        return 1;
    }
    std::cout << "moved " << depth << " levels: " << report.pasted << " pasted, " << report.cut
              << " cut\n";
    return 0;
}
