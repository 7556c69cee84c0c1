// A library whose entry has a layout newer than this build's: a tool must
// refuse it before reading any field after the version.
#include "ZORNavModuleEntry.h"

extern "C" ZOR_NAVDND_ENTRY_EXPORT const ZORNavModuleEntry* ZORNavDnDModuleEntry()
{
    static const ZORNavModuleEntry entry = {ZOR_NAVDND_ENTRY_VERSION + 1,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            0};
    return &entry;
}
