// How a fuzzer reports a broken promise: a line naming it, then a trap that
// libFuzzer catches and turns into a crashing input.
#pragma once

#include <cstdio>

[[noreturn]] inline void Broken(const char* invariant)
{
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    __builtin_trap();
}

inline void Check(bool holds, const char* invariant)
{
    if (!holds)
        Broken(invariant);
}
