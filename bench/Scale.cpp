// The scale benchmarks: whole drags through the simulator's session in big
// products. Each figure "ScaleDrag/<parts>/<selected>/<editors>" moves the
// <selected> instances of one wide assembly onto an empty bin in another
// editor and back again, in a product of <parts> generated parts shown whole
// in the first editor and in <editors> - 1 more. The product is built before
// the timing starts; only the two drags are timed. Reported per dragged node,
// with the heap the drags take beyond what the product already holds, the
// time the first editor took to open on the product through the session
// (which checks its limits first), and the time an editor takes on its own.
// Each figure "ScaleBuild/<parts>" builds such a product and tears it down,
// timing each.
#include <benchmark/benchmark.h>
#include <malloc.h>
#ifdef ZOR_HAVE_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "NavigationEditor.h"
#include "Session.h"

namespace {

// The heap in use through operator new, and its high-water mark: what the
// product model, the editors and the session allocate, as the standard
// containers do it.
std::size_t inUse = 0;
std::size_t highWater = 0;

void* Allocate(std::size_t size)
{
    void* storage = std::malloc(size ? size : 1);
    if (!storage)
        throw std::bad_alloc();
    inUse += malloc_usable_size(storage);
    highWater = std::max(highWater, inUse);
    return storage;
}

void Free(void* storage) noexcept
{
    if (!storage)
        return;
    inUse -= malloc_usable_size(storage);
    std::free(storage);
}

/// Drags the nodes at `what` in the editor `from` onto `onto` in `to`: how
/// many the drag cut when it moved them, else -1.
int Moved(navsim::Session& session, const std::string& from, const navsim::Path& what,
          const std::string& to, const navsim::Path& onto)
{
    navsim::DragSpec request;
    request.from = from;
    request.select = {what};
    request.to = to;
    request.onto = onto;
    navsim::DragReport report;
    if (session.Drag(request, report) || report.outcome != navsim::Outcome::Moved)
        return -1;
    return report.cut;
}

/// A session with a product of `parts` parts under "big", whose assembly
/// "pool" holds `selected` instances of one part, shown in the editor "left";
/// the editor "right" shows the empty component "bin", and `editors` - 1
/// more show "big" as well.
class World {
public:
    World(int parts, int selected, int editors) : _session(Options()), _selected(selected)
    {
        Check(_session.Generate("big", parts, 10));
        Check(_session.AddChildren("big", {{"pool", "", 1}}));
        Check(_session.AddChildren("pool", {{"part", "", selected}}));
        Check(_session.AddChildren("bin", {}));
        auto start = std::chrono::steady_clock::now();
        Check(_session.OpenEditor("left", "big"));
        _opening = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        _editorOpening = TimeAnEditor();
        Check(_session.OpenEditor("right", "bin"));
        for (int more = 2; more <= editors; ++more)
            Check(_session.OpenEditor("view" + std::to_string(more), "big"));
    }

    /// Seconds the first editor took to open on the whole product.
    double Opening() const { return _opening; }
    /// Seconds an editor of the host took to open on it, without the session.
    double EditorOpening() const { return _editorOpening; }

    /// Moves the pool's instances onto the bin and back; false when either
    /// drag did not move them all.
    bool RoundTrip()
    {
        return Move("left", {"big", "pool", "*"}, "right", {"bin"}) &&
               Move("right", {"bin", "*"}, "left", {"big", "pool"});
    }

    static navsim::SessionOptions Options()
    {
        navsim::SessionOptions options;
        options.trace = false;
        options.limits.generatedParts = 1000000;
        options.limits.components = 2000000;
        options.limits.instances = 4000000;
        options.limits.shownNodes = 5000000;
        return options;
    }

private:
    double TimeAnEditor()
    {
        auto start = std::chrono::steady_clock::now();
        hostsim::NavigationEditor alone("alone", _session.Model(), "big");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static void Check(const navsim::Failure& problem)
    {
        if (problem)
            throw std::runtime_error(problem->message + ": " + problem->subject);
    }

    bool Move(const std::string& from, const navsim::Path& what, const std::string& to,
              const navsim::Path& onto)
    {
        return Moved(_session, from, what, to, onto) == _selected;
    }

    navsim::Session _session;
    int _selected;
    double _opening = 0;
    double _editorOpening = 0;
};

void ScaleDrag(benchmark::State& state, int parts, int selected, int editors)
{
    // The world is kept for the repetitions of the same figure: each round
    // trip leaves it as it found it.
    static std::unique_ptr<World> world;
    static std::tuple<int, int, int> size;
    static std::size_t product = 0;
    if (!world || size != std::make_tuple(parts, selected, editors)) {
        world.reset();
        std::size_t empty = inUse;
        try {
            world = std::make_unique<World>(parts, selected, editors);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        size = {parts, selected, editors};
        product = inUse - empty;
    }
    std::size_t beyond = 0;
    for (auto _ : state) {
        std::size_t before = inUse;
        highWater = before;
        auto start = std::chrono::steady_clock::now();
        bool moved = world->RoundTrip();
        auto end = std::chrono::steady_clock::now();
        beyond = std::max(beyond, highWater - before);
        if (!moved) {
            state.SkipWithError("the drags did not move every selected node");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["per_node"] =
        benchmark::Counter(2.0 * selected, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
    state.counters["product_bytes"] = static_cast<double>(product);
    state.counters["peak_bytes_beyond"] = static_cast<double>(beyond);
    state.counters["peak_bytes_per_node"] = static_cast<double>(beyond) / selected;
    state.counters["opening_seconds"] = world->Opening();
    state.counters["editor_opening_seconds"] = world->EditorOpening();
}

void Register(int parts, int selected, int editors)
{
    std::string name = "ScaleDrag/" + std::to_string(parts) + "/" + std::to_string(selected) + "/" +
                       std::to_string(editors);
    // The least of the repetitions too: the round trips of one figure run
    // one after the other in the same world, and the first meets a heap no
    // drag has churned yet.
    benchmark::RegisterBenchmark(name.c_str(), ScaleDrag, parts, selected, editors)
        ->UseManualTime()
        ->ComputeStatistics("min",
                            [](const std::vector<double>& values) {
                                return *std::min_element(values.begin(), values.end());
                            })
        ->Unit(benchmark::kMillisecond);
}

/// The heap in use through malloc: the components' own storage, which the
/// host's allocator takes from malloc, as well as all that operator new takes.
std::size_t MallocInUse()
{
#ifdef ZOR_HAVE_JEMALLOC
    // jemalloc's statistics are those of its last epoch.
    std::uint64_t epoch = 1;
    std::size_t allocated = 0;
    std::size_t size = sizeof(epoch);
    bool read = mallctl("epoch", &epoch, &size, &epoch, sizeof(epoch)) == 0;
    size = sizeof(allocated);
    if (!read || mallctl("stats.allocated", &allocated, &size, nullptr, 0) != 0)
        throw std::runtime_error("jemalloc gives no statistics");
    return allocated;
#else
    return mallinfo2().uordblks;
#endif
}

/// Builds a product of `parts` generated parts in a session and destroys
/// the session: the time of each, and the heap the product holds per part.
void ScaleBuild(benchmark::State& state, int parts)
{
    double build = 0;
    double teardown = 0;
    std::size_t product = 0;
    for (auto _ : state) {
        std::size_t empty = MallocInUse();
        auto start = std::chrono::steady_clock::now();
        auto session = std::make_unique<navsim::Session>(World::Options());
        bool built = !session->Generate("big", parts, 10);
        auto made = std::chrono::steady_clock::now();
        product = MallocInUse() - empty;
        session.reset();
        auto end = std::chrono::steady_clock::now();
        if (!built) {
            state.SkipWithError("the session could not generate the product");
            break;
        }
        build = std::chrono::duration<double>(made - start).count();
        teardown = std::chrono::duration<double>(end - made).count();
        state.SetIterationTime(build + teardown);
    }
    state.counters["build_s"] = build;
    state.counters["teardown_s"] = teardown;
    state.counters["bytes_per_part"] = static_cast<double>(product) / parts;
}

/// Opens an editor on a product of `parts` generated parts and makes every
/// row, as a view scrolled through the whole tree would: the time per row
/// and the heap a shown node holds.
void ScaleRows(benchmark::State& state, int parts)
{
    double perRow = 0;
    std::size_t perNode = 0;
    for (auto _ : state) {
        navsim::Session session(World::Options());
        if (session.Generate("big", parts, 10) || session.OpenEditor("left", "big")) {
            state.SkipWithError("the session could not show the product");
            break;
        }
        const hostsim::NavigationEditor& editor = session.FindEditor("left")->Editor();
        const std::size_t before = MallocInUse();
        auto start = std::chrono::steady_clock::now();
        const std::size_t rows = editor.Rows().size();
        auto end = std::chrono::steady_clock::now();
        perNode = (MallocInUse() - before) / rows;
        perRow = std::chrono::duration<double>(end - start).count() / static_cast<double>(rows);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["seconds_per_row"] = perRow;
    state.counters["bytes_per_shown_node"] = static_cast<double>(perNode);
}

/// A chain of `depth` components, each holding the next, shown whole in an
/// editor: the deepest node moved onto an empty component in another editor
/// and back, and the heap the chain and its rows hold per level.
void ScaleDepth(benchmark::State& state, int depth)
{
    navsim::SessionOptions options = World::Options();
    options.limits.depth = depth + 1;
    navsim::Session session(options);
    const std::size_t empty = MallocInUse();
    bool built = !session.AddChildren("bin", {});
    for (int level = depth - 1; level >= 0 && built; --level)
        built = !session.AddChildren("c" + std::to_string(level),
                                     {{"c" + std::to_string(level + 1), "", 1}});
    built = built && !session.OpenEditor("left", "c0") && !session.OpenEditor("right", "bin");
    navsim::Path deepest{"c0"};
    for (int level = 1; level <= depth; ++level)
        deepest.push_back("c" + std::to_string(level));
    navsim::Path parent(deepest.begin(), deepest.end() - 1);
    const std::string name = deepest.back();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool moved = built && Moved(session, "left", deepest, "right", {"bin"}) == 1 &&
                     Moved(session, "right", {"bin", name}, "left", parent) == 1;
        auto end = std::chrono::steady_clock::now();
        if (!moved) {
            state.SkipWithError("the deepest node was not moved there and back");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["bytes_per_level"] =
        static_cast<double>(MallocInUse() - empty) / static_cast<double>(depth);
}

/// Registers "<figure>/<size>", timed by hand in milliseconds.
benchmark::internal::Benchmark* RegisterSized(const std::string& figure,
                                              void (*measure)(benchmark::State&, int), int size)
{
    return benchmark::RegisterBenchmark((figure + "/" + std::to_string(size)).c_str(), measure,
                                        size)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* storage) noexcept
{
    Free(storage);
}
void operator delete[](void* storage) noexcept
{
    Free(storage);
}
void operator delete(void* storage, std::size_t) noexcept
{
    Free(storage);
}
void operator delete[](void* storage, std::size_t) noexcept
{
    Free(storage);
}

int main(int argc, char** argv)
{
    for (int parts : {1000, 100000, 1000000}) {
        for (int selected : {1, 1000, 100000})
            if (selected <= parts)
                Register(parts, selected, 1);
        Register(parts, 1, 4);
    }
    for (int parts : {1000, 100000, 1000000})
        RegisterSized("ScaleBuild", ScaleBuild, parts)->Iterations(1);
    for (int parts : {1000, 1000000})
        RegisterSized("ScaleRows", ScaleRows, parts)->Iterations(1);
    for (int depth : {1000, 10000})
        RegisterSized("ScaleDepth", ScaleDepth, depth);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
