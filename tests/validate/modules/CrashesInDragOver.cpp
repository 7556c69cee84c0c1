// A module whose drop target crashes at the first feedback over a node.
#include "EditorDropSource.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropTarget.h"

namespace {

class CrashesInDragOver : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    void DragOverRep(ZORDialog*, unsigned long, ZORPathElement*, unsigned long,
                     unsigned long&) override
    {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
};

} // namespace

ZOR_NAVDND_MODULE(navsim::EditorDropSource, CrashesInDragOver, "crashes-in-drag-over",
                  navsim::DocumentLateType)
