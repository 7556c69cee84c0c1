// Writing a whole file, every step of it checked.
#pragma once

#include <string>
#include <system_error>

namespace navsim {

/// Writes `text` as the file at `path`, replacing what was there; the
/// system's reason when opening, writing or closing it failed, else no error.
std::error_code WriteWholeFile(const std::string& path, const std::string& text);

} // namespace navsim
