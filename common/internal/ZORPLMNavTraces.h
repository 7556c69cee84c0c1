// The module's two trace channels. Both exist from the library's load to its
// unload (see ZORPLMNavModule.cpp); every instance of a class shares its channel.
#pragma once

#include "ZORTrace.h"

/// The drag source's channel.
extern ZORTrace ZORPLMNavSourceTrace;
/// The drop target's channel; each of its lines carries the drop target's address.
extern ZORTrace ZORPLMNavTargetTrace;
