// A script file opened and read, and a whole file written, every step of it
// checked.
#pragma once

#include <fstream>
#include <string>
#include <system_error>

namespace navsim {

/// Opens the script file at `path` into `in`; the system's reason when it
/// cannot be opened, else no error. A directory is refused, since opening one
/// succeeds on some systems and fails on others. A read from `in` that fails
/// throws std::system_error with its reason, so that it is not taken for the
/// end (LineReader reports it).
std::error_code OpenScript(const std::string& path, std::ifstream& in);

/// Reads the whole script file at `path` into `text`; the system's reason
/// when opening or reading it failed, else no error.
std::error_code ReadWholeScript(const std::string& path, std::string& text);

/// Writes `text` as the file at `path`, replacing what was there; the
/// system's reason when opening, writing or closing it failed, else no error.
std::error_code WriteWholeFile(const std::string& path, const std::string& text);

} // namespace navsim
