// The benchmarks: each figure is a pair, "<figure>:module" and
// "<figure>:baseline", timed side by side in one run; scripts/bench turns the
// pairs into ratios. Sizes follow the figure's name ("GetSelectedObjects:module/1000").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "Operations.h"
#include "control/Panel.h"
#include "control/Registry.h"

namespace {

using Operation = unsigned long (*)(Operations&);

/// Times `operation` on a scene with `selected` nodes and `dragged`
/// components on the clipboard; reports the cost per element when `perElement`.
void Run(benchmark::State& state, Operation operation, int selected, int dragged, int perElement)
{
    Scene scene;
    scene.Select(selected);
    scene.FillClipboard(dragged);
    Operations operations(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(operation(operations));
    if (perElement > 0)
        state.counters["per_element"] = benchmark::Counter(
            static_cast<double>(perElement),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Pair(const std::string& figure, Operation module, Operation baseline)
{
    benchmark::RegisterBenchmark((figure + ":module").c_str(), Run, module, 0, 1, 0);
    benchmark::RegisterBenchmark((figure + ":baseline").c_str(), Run, baseline, 0, 1, 0);
}

/// A pair over sizes: `size` selected nodes (or clipboard components when
/// `clipboard`), the cost per element reported.
void SizedPair(const std::string& figure, Operation module, Operation baseline, bool clipboard,
               std::initializer_list<int> sizes)
{
    for (Operation operation : {module, baseline}) {
        std::string name = figure + (operation == module ? ":module" : ":baseline");
        for (int size : sizes)
            benchmark::RegisterBenchmark((name + "/" + std::to_string(size)).c_str(), Run,
                                         operation, clipboard ? 0 : size, clipboard ? size : 1,
                                         size);
    }
}

unsigned long DragOver(Operations& o)
{
    return o.DragOver(o.Target());
}
unsigned long BaseDragOver(Operations& o)
{
    return o.DragOver(o.FrameTarget());
}
unsigned long DragOverRep(Operations& o)
{
    return o.DragOverRep();
}
unsigned long BareDragOverRep(Operations& o)
{
    return o.BareDragOverRep();
}
unsigned long GetSelectedObjects(Operations& o)
{
    return static_cast<unsigned long>(o.GetSelectedObjects());
}
unsigned long BareGetSelectedObjects(Operations& o)
{
    return static_cast<unsigned long>(o.BareGetSelectedObjects());
}
unsigned long ClassName(Operations&)
{
    return ClassNameQuery() != nullptr;
}
unsigned long IsAKindOf(Operations& o)
{
    return static_cast<unsigned long>(IsAKindOfQuery(o.Target()));
}
unsigned long GetMetaObject(Operations& o)
{
    return MetaObjectQuery(o.Target()) != nullptr;
}
unsigned long ReadStatic(Operations&)
{
    return StaticRead() != nullptr;
}

/// A whole drag with `selected` occurrences, the trace going nowhere or to a file.
void WholeDrag(benchmark::State& state, int selected, bool toFile)
{
    std::string file = (std::filesystem::temp_directory_path() /
                        ("zor-bench-trace-" + std::to_string(getpid()) + ".txt"))
                           .string();
    Scene scene;
    scene.Select(selected);
    Operations operations(scene);
    if (toFile) {
        hostsim::control::SetTraceEcho(true);
        hostsim::control::SetTraceDestination(file);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(operations.WholeDrag());
    hostsim::control::SetTraceDestination("");
    hostsim::control::SetTraceEcho(false);
    std::remove(file.c_str());
}

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

/// A million DragOverRep calls and a hundred thousand whole drags: the live
/// objects and the resident memory before and after.
void Soak(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene;
        scene.Select(1);
        scene.FillClipboard(1);
        Operations operations(scene);
        operations.WholeDrag(); // whatever is made once is made before counting
        scene.FillClipboard(1);
        operations.DragOverRep();
        int live = hostsim::control::LiveCount();
        long resident = ResidentBytes();
        for (int i = 0; i < 1000000; ++i)
            benchmark::DoNotOptimize(operations.DragOverRep());
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(operations.WholeDrag());
        state.counters["live_drift"] = hostsim::control::LiveCount() - live;
        state.counters["rss_growth_kib"] = static_cast<double>(ResidentBytes() - resident) / 1024;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Pair("DragOver", DragOver, BaseDragOver);
    SizedPair("DragOverRep", DragOverRep, BareDragOverRep, true, {1, 100, 10000});
    SizedPair("GetSelectedObjects", GetSelectedObjects, BareGetSelectedObjects, false,
              {10, 1000, 100000});
    Pair("ClassName", ClassName, ReadStatic);
    Pair("IsAKindOf", IsAKindOf, ReadStatic);
    Pair("GetMetaObject", GetMetaObject, ReadStatic);
    for (int selected : {1, 1000}) {
        benchmark::RegisterBenchmark(
            ("WholeDrag:trace to a file/" + std::to_string(selected)).c_str(), WholeDrag, selected,
            true);
        benchmark::RegisterBenchmark(
            ("WholeDrag:trace nowhere/" + std::to_string(selected)).c_str(), WholeDrag, selected,
            false);
    }
    benchmark::RegisterBenchmark("Soak", Soak)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
