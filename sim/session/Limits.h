// Bounds on what a script may ask for, so that no input can make the
// simulator allocate without end. A fuzzer may lower them.
//
// Beside each limit, the worst input it allows and what that input takes at
// most, measured by scripts/bench --memory (bench/memory.py) in the
// simulator with the trace on: every input within all limits together
// stays within 1.5 GiB and 30 s. A shown node costs about 500 bytes in the
// stand-in (its row, its occurrence and path element, their indexes and the
// host's record of live objects) and keeps its name twice, which is why
// the shown nodes and the names are bounded as they are.
#pragma once

namespace navsim {

struct Limits {
    /// Bytes in one line. Worst: 16 MiB of lines as long as that, each
    /// making 60 components of the longest names: within 256 MiB and 10 s.
    int lineLength = 4096;
    /// Bytes of a script kept for its check before it runs. Worst: 16 MiB of
    /// the shortest lines, each kept as it is read: within 256 MiB and 10 s.
    long long scriptBytes = 1 << 24;
    /// Bytes in a component's or an instance's name. Every node showing it
    /// keeps two copies: a million nodes with names of the line's length
    /// would take 8 GB. Worst: a million shown nodes with names this long:
    /// within 1 GiB and 10 s.
    int nameLength = 64;
    /// COUNT in COUNT*COMPONENT. Worst: the model's two million instances
    /// made a thousand a line, with the longest names, a million of them
    /// shown: within 1.5 GiB and 10 s.
    int childCount = 1000;
    /// PARTS of one generate, and FANOUT: each part is a component of its
    /// own. Worst: five generates of 200,000 parts, 1,000 a level, two of
    /// them shown: within 1 GiB and 10 s.
    int generatedParts = 200000;
    int fanOut = 1000; ///< FANOUT of one generate; see generatedParts
    /// Levels below a root. A node's path is made when asked, never kept, so
    /// depth costs nothing per level. Worst: a chain 100 deep ending in a
    /// million leaves, shown: within 1 GiB and 10 s.
    int depth = 100;
    /// Components in the model; see generatedParts.
    long long components = 1000000;
    /// Instances the model's components hold together; see childCount.
    long long instances = 2000000;
    /// Nodes all editors show together: two million took 1.3 GB, so it was
    /// lowered to a million. Worst: see depth and editors.
    long long shownNodes = 1000000;
    /// Editors open at once. Worst: 16 editors sharing the million shown
    /// nodes: within 1 GiB and 10 s.
    int editors = 16;
};

} // namespace navsim
