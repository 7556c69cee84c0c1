// The studio's benchmarks: its workbench over a session whose product has a
// million parts, with the item models of the studio's views over its two
// editors, the first levels made as a view opens them.
//   StudioUndo/<leaves>, StudioRedo/<leaves>  Undo and Redo of a move of
//       <leaves> deep leaves onto a bin in the other editor; each iteration
//       times one of them and makes the other untimed.
//   StudioFilter/<text>  the View menu's filter over the window's view of a
//       million parts: the nodes whose names hold "g3" (one) or "n10" (one
//       in ten, the first thousand shown), with their ancestors.
//   StudioDragStart/<parts>/<selected>  the start of a drag of <selected>
//       selected nodes in the window's view of a product of <parts> parts,
//       up to where Qt's drag would run; the drag is cancelled untimed.
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EditorView.h"
#include "MainWindow.h"
#include "NavigationEditor.h"
#include "NodeModel.h"
#include "Session.h"
#include "TestProbe.h"
#include "Workbench.h"

namespace {

using studio::EditorView;
using studio::MainWindow;
using studio::NodeModel;
using studio::ScriptRun;
using studio::TestProbe;
using studio::Workbench;

constexpr int kParts = 1000000;
/// Rows an item model makes from the top, level by level, as a view opening them does.
constexpr int kShownRows = 10000;

/// The lines that make a product of nearly `parts` parts under "big" (five
/// generated roots, as the limit on components has it) and the editors
/// "big" on it and "bin" on an empty component. Five hundred parts fewer
/// leave room under the limit on shown nodes for the demonstration's
/// editors, which the workbench opens first.
std::string Product(int parts)
{
    std::string lines;
    std::string roots;
    for (int i = 1; i <= 5; ++i) {
        lines += "generate g" + std::to_string(i) + " " + std::to_string(parts / 5 - 100) + "\n";
        roots += " g" + std::to_string(i);
    }
    return lines + "component big" + roots + "\ncomponent bin\nopen big big\nopen bin bin\n";
}

/// Makes the item model's rows from the top down while they stay few.
void OpenLevels(NodeModel& nodes)
{
    std::vector<QModelIndex> level{QModelIndex()};
    for (int shown = 0; !level.empty() && shown < kShownRows;) {
        std::vector<QModelIndex> next;
        for (const QModelIndex& node : level) {
            nodes.fetchMore(node);
            for (int row = 0; row < nodes.rowCount(node); ++row)
                next.push_back(nodes.index(row, 0, node));
        }
        shown += static_cast<int>(next.size());
        level.swap(next);
    }
}

class Bench {
public:
    /// The product, the item models, and the move of `leaves` leaves kept as a
    /// drag made by hand; empty `error` when all went well.
    explicit Bench(int leaves)
    {
        Workbench::Start start;
        start.setup = Product(kParts);
        ScriptRun run;
        if (!_workbench.Open(start, run)) {
            error = run.error;
            return;
        }
        navsim::Session& session = *_workbench.Session();
        for (const char* name : {"big", "bin"}) {
            _nodes.push_back(std::make_unique<NodeModel>(session.FindEditor(name)->Editor()));
            OpenLevels(*_nodes.back());
        }
        navsim::DragSpec move;
        move.from = "big";
        for (int i = 1; i <= leaves; ++i)
            move.select.push_back(
                {"big", "g1", "n1", "n1", "n1", "n1", "n1", "n" + std::to_string(i)});
        move.to = "bin";
        move.onto = {"bin"};
        navsim::DragReport report;
        if (session.Drag(move, report) || report.outcome != navsim::Outcome::Moved) {
            error = "the move did not move";
            return;
        }
        _workbench.Keep(report, "big", "bin", false, "move");
    }

    Workbench& Work() { return _workbench; }
    std::string error;

private:
    Workbench _workbench;
    std::vector<std::unique_ptr<NodeModel>> _nodes;
};

/// Undoes and redoes the move each iteration, timing the one asked for; the
/// bench is kept for the repetitions of the same figure.
void Measure(benchmark::State& state, bool timeUndo)
{
    static std::unique_ptr<Bench> bench;
    static int leaves = 0;
    if (!bench || leaves != state.range(0)) {
        bench.reset();
        bench = std::make_unique<Bench>(static_cast<int>(state.range(0)));
        leaves = static_cast<int>(state.range(0));
    }
    if (!bench->error.empty()) {
        state.SkipWithError(bench->error.c_str());
        return;
    }
    Workbench& work = bench->Work();
    for (auto _ : state) {
        const auto undo = std::chrono::steady_clock::now();
        work.Undo();
        const auto redo = std::chrono::steady_clock::now();
        work.Redo();
        const auto end = std::chrono::steady_clock::now();
        if (!work.CanUndo() || work.CanRedo()) {
            state.SkipWithError("the move was not undone and redone");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(timeUndo ? redo - undo : end - redo).count());
    }
}

void StudioUndo(benchmark::State& state)
{
    Measure(state, true);
}

void StudioRedo(benchmark::State& state)
{
    Measure(state, false);
}

/// The window's view of the editor `name`.
EditorView& ViewOf(const MainWindow& window, const QString& name)
{
    for (EditorView* each : window.findChildren<EditorView*>())
        if (each->Name() == name)
            return *each;
    throw std::runtime_error("no view " + name.toStdString());
}

void StudioDragStart(benchmark::State& state)
{
    const int parts = static_cast<int>(state.range(0));
    const int selected = static_cast<int>(state.range(1));
    Workbench workbench;
    Workbench::Start start;
    // The selection: the first nodes of the level that has as many.
    std::string level = "big";
    for (int nodes = 1; nodes < selected; nodes *= 10)
        level += "/*";
    start.setup = "generate big " + std::to_string(parts) +
                  "\ncomponent bin\nopen big big\nopen bin bin\nselect big " + level + "\n";
    ScriptRun run;
    if (!workbench.Open(start, run)) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    navsim::Session& session = *workbench.Session();
    if (session.FindEditor("big")->Editor().SelectedPaths().size() !=
        static_cast<std::size_t>(selected)) {
        state.SkipWithError("not as many nodes selected");
        return;
    }
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    EditorView& view = ViewOf(window, QStringLiteral("big"));
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const bool started = view.StartSessionDrag();
        const auto end = std::chrono::steady_clock::now();
        session.FinishDrag();
        view.ShowChanges();
        if (!started) {
            state.SkipWithError("the drag did not start");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
}

void StudioFilter(benchmark::State& state)
{
    Workbench workbench;
    Workbench::Start start;
    start.setup = Product(kParts);
    ScriptRun run;
    if (!workbench.Open(start, run)) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    TestProbe probe(QString{});
    MainWindow window(workbench, probe);
    EditorView& view = ViewOf(window, QStringLiteral("big"));
    std::size_t matches = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        matches = view.Filter(state.range(0) == 0 ? QStringLiteral("g3") : QStringLiteral("n10"));
        const auto end = std::chrono::steady_clock::now();
        view.Filter(QString());
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["matches"] = static_cast<double>(matches);
}

} // namespace

BENCHMARK(StudioFilter)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StudioDragStart)
    ->Args({100000, 10000})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StudioUndo)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StudioRedo)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The window's views are made, never shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
