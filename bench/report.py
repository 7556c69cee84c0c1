#!/usr/bin/env python3
"""Turns the benchmark's JSON output, or callgrind's dumps, into the table of
figures (figure, module, baseline, ratio, goal), and the timings into the data
and the gnuplot script of the per-element plot.

    report.py times JSON OUTDIR          table on stdout, OUTDIR/per-element.{dat,gp}
    report.py instructions DUMP...       table of instruction counts on stdout
    report.py scale JSON OUTDIR          table of the whole drags at scale on stdout,
                                         OUTDIR/per-node.{dat,gp}
"""
import json
import re
import sys
from collections import defaultdict

# The goal of each figure, the ratio it must stay within, in the table's order.
GOALS = {"DragOver": 1.05, "DragOverRep": 1.2, "GetSelectedObjects": 1.2, "ClassName": 1.5,
         "IsAKindOf": 1.5, "GetMetaObject": 1.5}
ORDER = list(GOALS)
LINEARITY_GOAL = 1.3


def split(name):
    """'GetSelectedObjects:module/1000_median' -> ('GetSelectedObjects', 'module', 1000)."""
    name = re.sub(r"_(median|mean|stddev|cv)$", "", name)
    head, _, size = name.partition("/")
    figure, _, side = head.partition(":")
    return figure, side, int(size) if size.isdigit() else None


def nanoseconds(value):
    if value >= 1e6:
        return f"{value / 1e6:.2f} ms"
    if value >= 1e3:
        return f"{value / 1e3:.2f} µs"
    return f"{value:.2f} ns"


def in_nanoseconds(run, key):
    """A run's time of that key, in nanoseconds whatever its unit."""
    return run[key] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run["time_unit"]]


def row(cells, widths):
    return "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"


def table(rows, header=("figure", "module", "baseline", "ratio", "goal")):
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    header = list(header)
    lines = [row(header, widths), "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
    return "\n".join(lines + [row(r, widths) for r in rows])


def times(path, outdir):
    runs = json.load(open(path))["benchmarks"]
    cpu = {}
    counters = {}
    for run in runs:
        if run.get("aggregate_name", "median") != "median" or run.get("error_occurred"):
            continue
        key = split(run["name"].replace("/iterations:1", "").replace("/repeats:1", ""))
        cpu[key] = in_nanoseconds(run, "cpu_time")
        counters[key] = run
    rows = []
    per_element = defaultdict(dict)
    pairs = sorted((key for key in cpu if key[1] == "module" and key[0] in GOALS),
                   key=lambda key: (ORDER.index(key[0]), key[2] or 0))
    for figure, side, size in pairs:
        module = cpu[(figure, side, size)]
        baseline = cpu.get((figure, "baseline", size))
        if baseline is None:
            continue
        label = figure if size is None else f"{figure} {size:,}"
        if size:
            label += " (per element)"
            module, baseline = module / size, baseline / size
            per_element[figure][size] = (module, baseline)
        ratio = module / baseline
        rows.append([label, nanoseconds(module), nanoseconds(baseline), f"{ratio:.2f}",
                     f"{GOALS[figure]:.2f}"])
        if figure == "GetSelectedObjects" and size == 100000 and 1000 in per_element[figure]:
            # Linear growth: the cost per element at 100,000 against that at 1,000.
            growth = [now / then for now, then in zip(per_element[figure][100000],
                                                       per_element[figure][1000])]
            rows.append([f"{figure} per element, 100,000 against 1,000", f"{growth[0]:.2f}×",
                         f"{growth[1]:.2f}×", f"{growth[0]:.2f}", f"{LINEARITY_GOAL:.2f}"])
    for selected in (1, 1000):
        to_file = cpu.get(("WholeDrag", "trace to a file", selected))
        nowhere = cpu.get(("WholeDrag", "trace nowhere", selected))
        if to_file and nowhere:
            rows.append([f"WholeDrag {selected:,}: trace to a file against nowhere",
                         nanoseconds(to_file), nanoseconds(nowhere), f"{to_file / nowhere:.2f}", "-"])
    soak = counters.get(("Soak", "", None))
    if soak:
        rows.append(["Soak: 1,000,000 DragOverRep + 100,000 whole drags",
                     f"live objects {soak['live_drift']:+.0f}",
                     f"resident memory {soak['rss_growth_kib']:+.0f} KiB", "-",
                     "0 and < 1024 KiB"])
    print(table(rows))
    with open(f"{outdir}/per-element.dat", "w") as data:
        for index, (figure, sizes) in enumerate(sorted(per_element.items())):
            data.write(f"# {figure}: size, module ns, baseline ns\n")
            for size, (module, baseline) in sorted(sizes.items()):
                data.write(f"{size} {module:.3f} {baseline:.3f}\n")
            data.write("\n\n")
    write_plot(outdir, "per-element", "Cost per element (CPU time, median of the repetitions)",
               "components on the drag clipboard (DragOverRep), selected path elements "
               "(GetSelectedObjects)", "ns per element", "set logscale y",
               [f"index {i} using 1:{c} with linespoints title '{f} {side}'"
                for i, f in enumerate(sorted(per_element))
                for c, side in ((2, "module"), (3, "baseline"))])


def write_plot(outdir, name, title, xlabel, ylabel, yscale, curves):
    """OUTDIR/NAME.gp: a gnuplot script drawing CURVES of OUTDIR/NAME.dat into NAME.png."""
    with open(f"{outdir}/{name}.gp", "w") as plot:
        plot.write(f"""set terminal png size 900,540
set output '{outdir}/{name}.png'
set title '{title}'
set xlabel '{xlabel}'
set ylabel '{ylabel}'
set logscale x
{yscale}
set key top left
set grid
plot """ + ", ".join(f"'{outdir}/{name}.dat' {curve}" for curve in curves) + "\n")


def instructions(paths):
    counts = {}
    for path in paths:
        text = open(path).read()
        trigger = re.search(r"^desc: Trigger: Client Request: (.*) x(\d+)$", text, re.M)
        total = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
        if trigger and total:
            counts[trigger.group(1)] = int(total.group(1)) / int(trigger.group(2))
    rows = []

    def add(label, module, baseline, goal="-"):
        rows.append([label, f"{module:.0f}", f"{baseline:.0f}", f"{module - baseline:+.0f}",
                     f"{module / baseline:.2f}", goal])

    add("DragOver", counts["DragOver:module"], counts["DragOver:baseline"], "+15")
    add("DragOverRep 1", counts["DragOverRep:module/1"], counts["DragOverRep:baseline/1"])
    for query in ("ClassName", "IsAKindOf", "GetMetaObject"):
        add(f"{query} after the first", counts[f"{query}:module"], counts["StaticRead:baseline"])

    def slope(side, small, large):
        gathering = f"GetSelectedObjects:{side}/"
        return (counts[gathering + str(large)] - counts[gathering + str(small)]) / (large - small)

    for small, large in ((10, 1000), (1000, 100000)):
        add(f"GetSelectedObjects per element, {small:,} to {large:,}",
            slope("module", small, large), slope("baseline", small, large))
    print("Instructions per call (valgrind callgrind; the loop around each call is counted on both sides):")
    print(table(rows, ("figure", "module", "baseline", "beyond", "ratio", "goal")))


# The goals at scale: a one-node move in the largest product against the
# smallest; the cost per node of the largest selection against 1,000, and of
# the same selection across product sizes; the first editor's opening; and a
# one-node move with four editors open against one.
SCALE_ONE_NODE_GOAL = 10.0
SCALE_SELECTION_GOAL = 1.5
SCALE_PARTS_GOAL = 1.2
SCALE_OPENING_GOAL_MS = 50.0
SCALE_EDITORS_GOAL = 1.2
# A product of 10^6 generated parts, built and torn down through the session.
BUILD_SECONDS_GOAL = 2.0
BYTES_PER_PART_GOAL = 400
TEARDOWN_SECONDS_GOAL = 0.5
# Every row of an editor made on such a product: a few hundred bytes a shown
# node. A chain shown whole: the cost of a move of its deepest node per level
# the same at every depth, and its heap per level growing with the depth no
# faster than the chain of memory.py (20 for ten times the depth), which
# tells a growth with the square of the depth.
SHOWN_NODE_GOAL = "a few hundred B"
SCALE_DEPTH_GOAL = 1.2
SCALE_DEPTH_HEAP_GOAL = 2.0


def medians(runs, pattern, aggregate="median"):
    """The median runs (or another aggregate's) whose names match `pattern`, by
    the numbers in the name."""
    figures = {}
    for run in runs:
        if run.get("aggregate_name", aggregate) != aggregate or run.get("error_occurred"):
            continue
        match = re.match(pattern, run["name"])
        if match:
            figures[tuple(int(number) for number in match.groups())] = run
    return figures


def build_table(runs):
    """ScaleBuild/<parts>: a product generated and torn down, against the goals
    at the largest size."""
    figures = {parts: run for (parts,), run in medians(runs, r"ScaleBuild/(\d+)").items()}
    if not figures:
        return
    rows = [[f"{parts:,}", f"{run['build_s'] * 1e3:.1f} ms", f"{run['bytes_per_part']:.0f} B",
             f"{run['teardown_s'] * 1e3:.1f} ms"] for parts, run in sorted(figures.items())]
    print("A product generated through the session and torn down (median):")
    print(table(rows, ("parts", "build", "heap per part", "teardown")))
    largest = figures[max(figures)]
    checks = [[f"build, {max(figures):,} parts", f"{largest['build_s']:.3f} s",
               f"< {BUILD_SECONDS_GOAL} s"],
              [f"heap per part, {max(figures):,} parts", f"{largest['bytes_per_part']:.0f} B",
               f"<= {BYTES_PER_PART_GOAL} B"],
              [f"teardown, {max(figures):,} parts", f"{largest['teardown_s']:.3f} s",
               f"< {TEARDOWN_SECONDS_GOAL} s"]]
    print()
    print(table(checks, ("figure", "measured", "goal")))
    print()


def rows_and_depth_tables(runs):
    """ScaleRows/<parts>: every row of an editor made; ScaleDepth/<depth>: the
    deepest node of a chain moved there and back."""
    rows = {parts: run for (parts,), run in medians(runs, r"ScaleRows/(\d+)").items()}
    depths = {depth: run for (depth,), run in medians(runs, r"ScaleDepth/(\d+)").items()}
    checks = []
    if rows:
        print("Every row of an editor made on a generated product (median):")
        print(table([[f"{parts:,}", nanoseconds(run["seconds_per_row"] * 1e9),
                      f"{run['bytes_per_shown_node']:.0f} B"] for parts, run in sorted(rows.items())],
                    ("parts", "per row", "heap per shown node")))
        print()
        checks.append([f"heap per shown node, {max(rows):,} parts",
                       f"{rows[max(rows)]['bytes_per_shown_node']:.0f} B", SHOWN_NODE_GOAL])
    if len(depths) > 1:
        print("The deepest node of a chain moved there and back (median):")
        print(table([[f"{depth:,}", nanoseconds(in_nanoseconds(run, "real_time")),
                      nanoseconds(in_nanoseconds(run, "real_time") / depth),
                      f"{run['bytes_per_level']:.0f} B"] for depth, run in sorted(depths.items())],
                    ("depth", "round trip", "per level", "heap per level")))
        print()
        deep, shallow = depths[max(depths)], depths[min(depths)]
        scale = min(depths) / max(depths)
        checks.append([f"a move per level, depth {max(depths):,} against {min(depths):,}",
                       f"{in_nanoseconds(deep, 'real_time') / in_nanoseconds(shallow, 'real_time') * scale:.2f}",
                       f"{SCALE_DEPTH_GOAL:.2f}"])
        checks.append([f"heap per level, depth {max(depths):,} against {min(depths):,}",
                       f"{deep['bytes_per_level'] / shallow['bytes_per_level']:.2f}",
                       f"{SCALE_DEPTH_HEAP_GOAL:.2f}"])
    if checks:
        print(table(checks, ("figure", "measured", "goal")))
        print()


def drag_figures(runs, aggregate):
    """The ScaleDrag runs of one aggregate: those with one editor by parts and
    selection, the others by parts, selection and editors."""
    figures = {}
    several = {}
    for (parts, selected, editors), run in medians(runs, r"ScaleDrag/(\d+)/(\d+)/(\d+)",
                                                   aggregate).items():
        if editors == 1:
            figures[(parts, selected)] = run
        else:
            several[(parts, selected, editors)] = run
    return figures, several


def merged(figures, several):
    """The figures of one aggregate by parts, selection and editors."""
    runs = {(parts, selected, 1): run for (parts, selected), run in figures.items()}
    runs.update(several)
    return runs


def ratio_cells(kinds, numerator, denominator):
    """The ratio of two figures' per-node times in each kind of aggregate, "-"
    where a run has no such aggregate."""
    cells = []
    for runs in kinds:
        if numerator in runs and denominator in runs:
            cells.append(f"{runs[numerator]['per_node'] / runs[denominator]['per_node']:.2f}")
        else:
            cells.append("-")
    return cells


def scale(path, outdir):
    """ScaleDrag/<parts>/<selected>/<editors>: a move there and back, per
    dragged node; ScaleBuild/<parts>: building and tearing down the product."""
    runs = json.load(open(path))["benchmarks"]
    build_table(runs)
    rows_and_depth_tables(runs)
    figures, several = drag_figures(runs, "median")
    least, least_several = drag_figures(runs, "min")
    rows = []
    for (parts, selected), run in sorted(figures.items()):
        rows.append([f"{parts:,}", f"{selected:,}", nanoseconds(run["per_node"] * 1e9),
                     nanoseconds(run['opening_seconds'] * 1e9),
                     f"{run['product_bytes'] / 2**20:.1f} MiB",
                     f"{run['peak_bytes_beyond'] / 2**10:.1f} KiB",
                     f"{run['peak_bytes_per_node']:.0f} B"])
    print("A move there and back through the session (median; time and heap per dragged node):")
    print(table(rows, ("parts", "selected", "per node", "editor opens", "product heap",
                       "drag peak beyond", "peak per node")))
    # Each ratio from the medians and from the least of the repetitions.
    kinds = [merged(figures, several), merged(least, least_several)]
    checks = []
    parts = sorted({p for p, _ in figures})
    if parts and (parts[0], 1) in figures and (parts[-1], 1) in figures:
        checks.append([f"one node, {parts[-1]:,} parts against {parts[0]:,}",
                       *ratio_cells(kinds, (parts[-1], 1, 1), (parts[0], 1, 1)),
                       f"{SCALE_ONE_NODE_GOAL:.2f}"])
    for p in parts:
        large = max((s for q, s in figures if q == p), default=None)
        if large and large > 1000 and (p, 1000) in figures:
            checks.append([f"per node, {large:,} selected against 1,000, {p:,} parts",
                           *ratio_cells(kinds, (p, large, 1), (p, 1000, 1)),
                           f"{SCALE_SELECTION_GOAL:.2f}"])
    for selected in sorted({s for _, s in figures}):
        sizes = sorted(p for p, s in figures if s == selected)
        if len(sizes) > 1:
            checks.append([f"per node, {selected:,} selected, {sizes[-1]:,} parts against "
                           f"{sizes[0]:,}",
                           *ratio_cells(kinds, (sizes[-1], selected, 1), (sizes[0], selected, 1)),
                           f"{SCALE_PARTS_GOAL:.2f}"])
    if parts:
        opening = max(run["opening_seconds"] for (p, _), run in figures.items() if p == parts[-1])
        checks.append([f"an editor opens on {parts[-1]:,} parts", nanoseconds(opening * 1e9), "-",
                       f"{SCALE_OPENING_GOAL_MS:.0f} ms"])
        alone = max(run.get("editor_opening_seconds", 0)
                    for (p, _), run in figures.items() if p == parts[-1])
        checks.append([f"the host's editor alone opens on {parts[-1]:,} parts",
                       nanoseconds(alone * 1e9), "-", "-"])
    for (p, s, editors) in sorted(several):
        if (p, s) in figures:
            checks.append([f"{s:,} selected, {editors} editors against 1, {p:,} parts",
                           *ratio_cells(kinds, (p, s, editors), (p, s, 1)),
                           f"{SCALE_EDITORS_GOAL:.2f}"])
    print()
    print(table(checks, ("figure", "median", "least", "goal")))
    with open(f"{outdir}/per-node.dat", "w") as data:
        for selected in sorted({s for _, s in figures}):
            data.write(f"# {selected} selected: parts, ns per node\n")
            for (p, s), run in sorted(figures.items()):
                if s == selected:
                    data.write(f"{p} {run['per_node'] * 1e9:.1f}\n")
            data.write("\n\n")
    write_plot(outdir, "per-node",
               "A move there and back through the session: time per dragged node (median)",
               "parts in the product", "ns per dragged node", "set yrange [0:*]",
               [f"index {i} using 1:2 with linespoints title '{s:,} selected'"
                for i, s in enumerate(sorted({s for _, s in figures}))])


if __name__ == "__main__":
    if sys.argv[1] == "times":
        times(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "scale":
        scale(sys.argv[2], sys.argv[3])
    else:
        instructions(sys.argv[2:])
