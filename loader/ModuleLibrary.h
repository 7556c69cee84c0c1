// A module's library loaded by its path, and the entry that describes the module.
#pragma once

#include <string>

struct ZORNavModuleEntry;

namespace loader {

/// Loads the library at `path` for the life of the process and gives its
/// module entry (ZORNavModuleEntry.h), checked: no newer than the entry this
/// build reads, with a name and both factories. The library owns the entry.
/// On failure it gives null, and `error` says why, naming the library, with
/// the loader's reason or what is wrong with the entry; `tool` is the program
/// the message names for a newer entry ("navdnd-sim").
const ZORNavModuleEntry* LoadModule(const std::string& path, const std::string& tool,
                                    std::string& error);

} // namespace loader
