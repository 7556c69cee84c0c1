// Our module as navdnd-validate and the other tools load it.
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

ZOR_NAVDND_MODULE(ZORPLMNavDropSource, ZORPLMNavDropTarget, "ZORPLMNavDragDrop", "")
