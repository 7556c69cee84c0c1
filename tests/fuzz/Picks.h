// What the fuzzers pick from their input: result codes, bit sets and the
// host's fault switches, each from a small table of telling values.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "ZORCom.h"
#include "control/Faults.h"

inline HRESULT PickResult(FuzzedDataProvider& data)
{
    const HRESULT results[] = {S_OK, S_FALSE, E_FAIL, static_cast<HRESULT>(0x80070057)};
    return results[data.ConsumeIntegralInRange<int>(0, 3)];
}

/// Effects or key states: none, each known bit and their unions, unknown bits.
inline unsigned long PickBits(FuzzedDataProvider& data)
{
    const unsigned long bits[] = {0, 1, 2, 3, 4, 7, 8, 0x80000000ul, 0xFFFFFFFFul};
    return bits[data.ConsumeIntegralInRange<int>(0, 8)];
}

/// Makes the nth operation of one kind fail from now on, alone or with every later one.
inline void PickFault(FuzzedDataProvider& data)
{
    hostsim::control::FailOp(
        static_cast<hostsim::control::Op>(data.ConsumeIntegralInRange<int>(0, 13)),
        data.ConsumeIntegralInRange<int>(1, 4), data.ConsumeBool());
}
