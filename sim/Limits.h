// Bounds on what a script may ask for, so that no input can make the
// simulator allocate without end. A fuzzer may lower them.
#pragma once

namespace navsim {

struct Limits {
    int lineLength = 4096;           ///< bytes in one line
    long long scriptBytes = 1 << 24; ///< bytes of a script kept for its check before it runs
    int childCount = 1000;           ///< COUNT in COUNT*COMPONENT
    int generatedParts = 200000;     ///< PARTS of one generate
    int fanOut = 1000;               ///< FANOUT of one generate
    int depth = 100;                 ///< levels below a root
    long long components = 1000000;  ///< components in the model
    long long instances = 2000000;   ///< instances the model's components hold together
    long long shownNodes = 2000000;  ///< nodes all editors show together
    int editors = 16;                ///< editors open at once
};

} // namespace navsim
