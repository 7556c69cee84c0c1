// A module whose drop target never returns from the first feedback over a node.
#include <chrono>
#include <thread>

#include "EditorDropSource.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropTarget.h"

namespace {

class HangsInDragOver : public ZORPLMNavDropTarget {
public:
    using ZORPLMNavDropTarget::ZORPLMNavDropTarget;
    void DragOverRep(ZORDialog*, unsigned long, ZORPathElement*, unsigned long,
                     unsigned long&) override
    {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
};

} // namespace

ZOR_NAVDND_MODULE(navsim::EditorDropSource, HangsInDragOver, "hangs-in-drag-over",
                  navsim::DocumentLateType)
