// A chain of components DEPTH levels deep, each holding the next, shown
// whole in two editors of the simulator's session, with one drag from its
// deepest node: run as "navdnd_depth_bench DEPTH" by bench/memory.py, which
// reads the peak memory of the process. The session's depth limit is raised
// to DEPTH; every other limit is the simulator's own.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Session.h"

namespace {

bool Check(const navsim::Problem& problem)
{
    if (problem)
        std::cerr << "navdnd_depth_bench: " << problem->message << ": " << problem->offending
                  << '\n';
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
    std::vector<std::string> deepest{"c0"};
    for (int level = 1; level <= depth; ++level)
        deepest.push_back("c" + std::to_string(level));
    if (!Check(session.AddChildren("bin", {})) || !Check(session.OpenEditor("left", "c0")) ||
        !Check(session.OpenEditor("right", "bin")))
        return 1;
    navsim::DragSpec drag;
    drag.from = "left";
    drag.select = {deepest};
    drag.to = "right";
    drag.onto = {"bin"};
    navsim::DragReport report;
    if (!Check(session.Drag(drag, report)))
        return 1;
    session.TakeHostOutput();
    std::cout << "dragged " << report.pasted << " of " << depth + 1 << " levels\n";
    return 0;
}
