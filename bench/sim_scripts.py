#!/usr/bin/env python3
"""Prints a simulator script that times one figure of the product at scale,
for navdnd-sim --quiet under /usr/bin/time (time and peak memory); a figure's
"build" script, timed the same way, is what to subtract.

    sim_scripts.py FIGURE > figure.nds
    /usr/bin/time -f "%e s %M KB" build/native/bin/navdnd-sim --quiet figure.nds

FIGURE is one of:
    build3, build5, build6   a product of 10^3, 10^5 or 10^6 parts and two editors
    move1-3, move1-6         a move of one leaf in the 10^3 or 10^6 product
    move10-6                 a move of ten leaves in the 10^6 product
    move88890                a move of the 88,890 leaves of the 10^5 product
    moveback                 the same, then back out of their wide parent
    dragsN                   N drags to and fro in one session (drags100, drags100000)
    chainN                   a chain of N component lines (chain100000)
    wide20k, wide20k-open    20,000 children added to one component by 20 lines
                             of 1,000, without and with two editors open
    wide20k1, wide20k1-open  the same by 20,000 lines of one
    open40                   40 drags with a 100,000-part editor open beside
"""
import sys

# The limit on components keeps a million parts to five generates under one root.
def product(parts):
    if parts <= 200000:
        return [f"generate big {parts}"]
    count = parts // 200000
    lines = [f"generate g{i} {parts // count - 10}" for i in range(1, count + 1)]
    return lines + ["component big " + " ".join(f"g{i}" for i in range(1, count + 1))]


def editors(parts):
    return product(parts) + ["component bin", "open left big", "open right bin"]


def move(parts, paths):
    return editors(parts) + ["select left " + " ".join(paths), "drag left onto right bin",
                             "expect outcome moved"]


def script(figure):
    leaf6 = "big/g1/n1/n1/n1/n1/n1/n"
    fixed = {
        "build3": lambda: editors(1000),
        "build5": lambda: editors(100000),
        "build6": lambda: editors(1000000),
        "move1-3": lambda: move(1000, ["big/n1/n1/n1"]),
        "move1-6": lambda: move(1000000, [leaf6 + "1"]),
        "move10-6": lambda: move(1000000, [leaf6 + str(i) for i in range(1, 11)]),
        "move88890": lambda: move(100000, ["big/*/*/*/*/*"]) + ["expect nodes right 88891"],
        "moveback": lambda: move(100000, ["big/*/*/*/*/*"]) + [
            "select right bin/*", "drag right onto left big", "expect outcome moved"],
        "wide20k": lambda: [f"component wide 1000*p{i}" for i in range(1, 21)],
        "wide20k-open": lambda: ["component wide", "open e wide", "open f wide"] + [
            f"component wide 1000*p{i}" for i in range(1, 21)],
        "wide20k1": lambda: [f"component wide p{i}" for i in range(1, 20001)],
        "wide20k1-open": lambda: ["component wide", "open e wide", "open f wide"] + [
            f"component wide p{i}" for i in range(1, 20001)],
        "open40": lambda: ["generate big 100000", "generate s 100", "component bin",
                           "open wide big", "open left s", "open right bin"] + [
            line for _ in range(20) for line in (
                "select left s/*", "drag left onto right bin",
                "select right bin/*", "drag right onto left s")],
    }
    if figure in fixed:
        return fixed[figure]()
    if figure.startswith("drags"):
        lines = ["component s x", "component bin", "open left s", "open right bin"]
        for _ in range(int(figure[5:]) // 2):
            lines += ["select left s/x", "drag left onto right bin",
                      "select right bin/x", "drag right onto left s"]
        return lines
    if figure.startswith("chain"):
        return [f"component c{i} c{i + 1}" for i in range(int(figure[5:]))]
    sys.exit(f"unknown figure {figure}; see --help")


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__)
        sys.exit(0 if len(sys.argv) == 2 else 2)
    print("\n".join(script(sys.argv[1])))
