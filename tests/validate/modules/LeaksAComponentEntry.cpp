// The kit's leaking module, as a library the validator loads.
#include "EditorDropSource.h"
#include "LeaksAComponent.h"
#include "ZORNavModuleEntry.h"

ZOR_NAVDND_MODULE(navsim::EditorDropSource, LeaksAComponent, "leaks-a-component",
                  navsim::DocumentLateType)
