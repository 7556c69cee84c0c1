// Counts the instructions of the measured operations under valgrind's
// callgrind: each figure runs its operation `times` times between a reset of
// the counts and a dump named "<figure> x<times>", which scripts/bench
// divides. Outside valgrind the requests do nothing.
#include <valgrind/callgrind.h>

#include <string>

#include "Operations.h"

namespace {

volatile unsigned long sink;

template <class Operation>
void Count(const std::string& figure, int times, Operation operation)
{
    sink = operation(); // the first call's one-time work is not counted
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < times; ++i)
        sink = operation();
    std::string dump = figure + " x" + std::to_string(times);
    CALLGRIND_DUMP_STATS_AT(dump.c_str());
}

void Feedback()
{
    Scene scene;
    scene.FillClipboard(1);
    Operations o(scene);
    Count("DragOver:module", 1000, [&] { return o.DragOver(o.Target()); });
    Count("DragOver:baseline", 1000, [&] { return o.DragOver(o.FrameTarget()); });
    Count("DragOverRep:module/1", 1000, [&] { return o.DragOverRep(); });
    Count("DragOverRep:baseline/1", 1000, [&] { return o.BareDragOverRep(); });
    Count("ClassName:module", 1000, [] { return ClassNameQuery() != nullptr; });
    Count("IsAKindOf:module", 1000, [&] { return IsAKindOfQuery(o.Target()); });
    Count("GetMetaObject:module", 1000, [&] { return MetaObjectQuery(o.Target()) != nullptr; });
    Count("StaticRead:baseline", 1000, [] { return StaticRead() != nullptr; });
}

void Gathering(int selected)
{
    Scene scene;
    scene.Select(selected);
    Operations o(scene);
    std::string size = "/" + std::to_string(selected);
    int times = selected < 10000 ? 10000 / selected : 1;
    Count("GetSelectedObjects:module" + size, times, [&] { return o.GetSelectedObjects(); });
    Count("GetSelectedObjects:baseline" + size, times, [&] { return o.BareGetSelectedObjects(); });
}

} // namespace

int main()
{
    Feedback();
    Gathering(10);
    Gathering(1000);
    Gathering(100000);
    return 0;
}
