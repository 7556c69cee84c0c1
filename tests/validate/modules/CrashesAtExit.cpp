// A module whose library crashes in its exit functions once it has made a
// drop target: every drag ends well, then the process that played it dies.
#include "EditorDropSource.h"
#include "ZORNavModuleEntry.h"
#include "ZORPLMNavDropTarget.h"

namespace {

bool madeATarget = false;

class CrashesAtExit : public ZORPLMNavDropTarget {
public:
    explicit CrashesAtExit(ZORFrmEditor* editor) : ZORPLMNavDropTarget(editor)
    {
        madeATarget = true;
    }
};

struct ExitFunction {
    ~ExitFunction()
    {
        if (!madeATarget)
            return;
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
} exitFunction;

} // namespace

ZOR_NAVDND_MODULE(navsim::EditorDropSource, CrashesAtExit, "crashes-at-exit",
                  navsim::DocumentLateType)
