// The call-sequence fuzzer's second world: the product model with two
// navigation editors, the module's frame objects driven through the frame
// driver one event at a time, and the model's promises as traps.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

/// Plays one input on the product model: drag steps through the frame driver
/// (start, enter, over, leave, drop, end, cancel), selections, read-only
/// components, faults and window switches. After each step: only a drop adds
/// instances, exactly one per dragged component under the node dropped onto,
/// and reports an effect exactly when it did; only an end removes them,
/// exactly the instances the cut was asked for and only when it succeeded,
/// and without an effect given by the frame only after a move that pasted
/// those components; the dragged flag and the drag clipboard as the module
/// promises. Traps when one breaks.
void PlayProduct(FuzzedDataProvider& data);
