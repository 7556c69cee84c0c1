// The product-model fuzzer: each input plays drags of the module's frame
// classes over the stand-in's product model through the frame driver, one
// event at a time (see ProductPlayer.h for what it checks).
#include <fuzzer/FuzzedDataProvider.h>

#include "BalancedRun.h"
#include "ProductPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    PlayBalanced([&data] { PlayProduct(data); });
    return 0;
}
