// Readable names of the OLE values the frame's log shows.
#pragma once

#include <windows.h>

#include <string>

namespace oleframe {

/// "DRAGDROP_S_DROP", "DRAGDROP_S_CANCEL", "E_UNEXPECTED", or the host's name
/// of the result ("S_OK", "E_FAIL", ...), or the code in hex.
std::string ResultName(HRESULT result);

} // namespace oleframe
