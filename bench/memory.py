#!/usr/bin/env python3
"""Peak memory and time of navdnd-sim and navdnd_depth_bench, each run under
/usr/bin/time, which reads its peak resident memory when it ends. Prints a
table of every figure against its goal and exits 1 when one misses it.

    memory.py BIN_DIR

The figures: traced drags through standard input (10^6 against 10^4 in the
same run), a chain 10,000 levels deep against one of 1,000, and for each
limit of sim/session/Limits.h the worst input it allows, against the memory
and the time stated beside the limit. The trace is on throughout, as by default.
"""
import os
import subprocess
import sys
import tempfile

import sim_scripts

GIB = 1 << 30


def run(command, script=None):
    """Peak resident memory in bytes and seconds of the command, fed `script`.
    /usr/bin/time measures it: a child of this process would count this
    process's own peak too, which Linux carries across exec."""
    with tempfile.TemporaryFile() as stdin, tempfile.NamedTemporaryFile("r") as report:
        if script is not None:
            for line in script:
                stdin.write((line + "\n").encode())
            stdin.seek(0)
        status = subprocess.run(["/usr/bin/time", "-f", "%M %e", "-o", report.name] + command,
                                stdin=stdin, stdout=subprocess.DEVNULL, check=False).returncode
        kib, seconds = report.read().split()[-2:]
    if status != 0:
        sys.exit(f"{' '.join(command)} exited with {status}")
    return int(kib) * 1024, float(seconds)


def chain(depth, leaves):
    """Components c1 to c`depth`, each holding the next, the last `leaves` wide
    twice over: `depth` levels below c1 and leaves * leaves nodes at the bottom."""
    lines = [f"component c{i} c{i + 1}" for i in range(1, depth - 1)]
    return lines + [f"component c{depth - 1} {leaves}*w", f"component w {leaves}*leaf"]


def name(letter, number=0):
    """A name of the longest length allowed, 64 bytes."""
    return f"{letter}{number:063d}"


def some_of(items, line):
    """`line` followed by as many of `items` as fit in lines of 4,096 bytes."""
    lines = []
    for item in items:
        if not lines or len(lines[-1]) + 1 + len(item) > 4096:
            lines.append(line)
        lines[-1] += " " + item
    return lines


def every_row(editor, root, depth):
    """Selects the nodes `depth` levels below `root` in `editor`: an editor
    makes its rows as they are asked for, and this asks for nearly all."""
    return f"select {editor} {root}" + "/*" * depth


def worst_inputs():
    """For each limit, the input that asks the most of it, with its script.
    Each shows its nodes: the lines select the deepest level of every editor."""
    leaf = name("l")
    return [
        # 16 MiB of lines of 4,096 bytes, each making 60 components of
        # 64-byte names.
        ("line length 4,096", [line for i in range(4000) for line in some_of(
            [name("c", 60 * i + j) for j in range(60)], f"component {name('p', i)}")]),
        # The script kept whole for its check, at 16 MiB of the shortest lines.
        ("script 16 MiB", ["echo"] * ((16 << 20) // 5 - 1)),
        # A million shown nodes, each with a name of 64 bytes.
        ("name 64 bytes", some_of([f"{name('i', k)}={leaf}" for k in range(998)],
                                  f"component {name('w')}")
         + [f"component top 1000*{name('w')}", "open e top", every_row("e", "top", 2)]),
        # The model's two million instances, made a thousand a line, a million
        # of them shown.
        ("COUNT 1,000", [f"component p{i} 1000*{leaf}" for i in range(1999)]
         + some_of([f"p{i}" for i in range(999)], "component top")
         + ["open e top", every_row("e", "top", 2)]),
        # Five generates of 200,000 parts, 1,000 children each: the model's
        # million components, two of them shown.
        ("generate 200,000 / fan-out 1,000",
         [f"generate g{i} 199999 1000" for i in range(1, 6)]
         + ["open a g1", "open b g2", every_row("a", "g1", 2), every_row("b", "g2", 2)]),
        # A chain 100 deep ending in 998 x 998 leaves: every shown node at the
        # deepest level the limits allow.
        ("depth 100", chain(100, 998) + ["open a c1", every_row("a", "c1", 100)]),
        # Sixteen editors sharing the million shown nodes.
        ("16 editors", ["generate g 62499 50"] + [f"open e{i} g" for i in range(16)]
         + [every_row(f"e{i}", "g", 3) for i in range(16)]),
        # Every limit at once: 800,000 generated components, 1.8 million
        # instances, a million shown nodes of 64-byte names.
        ("all at once", [f"generate g{i} 199999 1000" for i in range(1, 5)]
         + [f"component p{i} 1000*{leaf}" for i in range(999)]
         + some_of([f"p{i}" for i in range(999)], "component top")
         + ["open e top", every_row("e", "top", 2)]),
    ]


# The bounds stated in sim/session/Limits.h: memory and seconds.
BOUNDS = {
    "line length 4,096": (256 << 20, 10),
    "script 16 MiB": (256 << 20, 10),
    "name 64 bytes": (GIB, 10),
    "COUNT 1,000": (1536 << 20, 10),
    "generate 200,000 / fan-out 1,000": (GIB, 10),
    "depth 100": (GIB, 10),
    "16 editors": (GIB, 10),
    "all at once": (1536 << 20, 30),
}


def row(*cells):
    print("| " + " | ".join(cells) + " |", flush=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bins = sys.argv[1]
    sim = [os.path.join(bins, "navdnd-sim")]
    missed = False
    print("| figure | peak memory | time | ratio | goal |")
    print("|---|---|---|---|---|", flush=True)

    # Without the trace the host records nothing: the trace is on, and the
    # script read line by line, as --keep-going reads it.
    few, _ = run(sim + ["--keep-going", "-"], sim_scripts.script("drags10000"))
    many, seconds = run(sim + ["--keep-going", "-"], sim_scripts.script("drags1000000"))
    ratio = many / few
    missed |= ratio > 1.10
    row("10^6 traced drags against 10^4", f"{many / 2**20:.1f} MiB", f"{seconds:.1f} s",
        f"{ratio:.2f}", "1.10")

    depth = os.path.join(bins, "navdnd_depth_bench")
    shallow, _ = run([depth, "1000"])
    deep, seconds = run([depth, "10000"])
    ratio = deep / shallow
    missed |= ratio > 20
    row("10,000-deep chain against 1,000", f"{deep / 2**20:.1f} MiB", f"{seconds:.2f} s",
        f"{ratio:.2f}", "20")

    for figure, script in worst_inputs():
        peak, seconds = run(sim + ["-"], script)
        bound, most = BOUNDS[figure]
        missed |= peak > bound or seconds > most
        row(figure, f"{peak / 2**20:.1f} MiB", f"{seconds:.1f} s", "",
            f"{bound / 2**20:.0f} MiB, {most} s")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
