// A module's library loaded by its path, and the module its entry describes.
#pragma once

#include <string>

#include "ConformanceModule.h"

namespace validate {

/// Loads the library at `path` for the life of the process and reads its
/// entry into `module`. On failure `error` says why, with the loader's reason
/// or what is wrong with the entry, and nothing is set in `module`.
bool LoadModule(const std::string& path, conformance::ConformanceModule& module,
                std::string& error);

} // namespace validate
