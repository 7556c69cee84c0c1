// The module a library's entry describes, as the conformance kit plays it.
#pragma once

#include <string>

#include "ConformanceModule.h"

namespace validate {

/// Loads the library at `path` (loader::LoadModule) and reads its entry into
/// `module`. On failure `error` says why, with the loader's reason or what is
/// wrong with the entry, and nothing is set in `module`.
bool LoadModule(const std::string& path, conformance::ConformanceModule& module,
                std::string& error);

} // namespace validate
