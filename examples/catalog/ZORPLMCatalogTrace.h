// The catalog module's trace channel, from the library's load to its unload
// (see ZORPLMCatalogModule.cpp).
#pragma once

#include "ZORTrace.h"

extern ZORTrace ZORPLMCatalogTrace;
