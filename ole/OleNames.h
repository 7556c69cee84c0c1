// Readable names of the OLE values the frame's log shows.
#pragma once

#include <windows.h>

#include <string>

namespace oleframe {

/// "S_OK", "DRAGDROP_S_DROP", "DRAGDROP_S_CANCEL", or the code in hex.
std::string ResultName(HRESULT result);

} // namespace oleframe
