/*
 * Gives an HRESULT as log text: the symbolic name of a listed code, otherwise its bits as eight
 * hex digits, so E_FAIL reads 0x80004005.
 */
#include "OleNames.h"

#include <ole2.h>

#include <cstdio>

namespace oleframe {

std::string ResultName(HRESULT result)
{
    switch (result) {
    case S_OK: return "S_OK";
    case DRAGDROP_S_DROP: return "DRAGDROP_S_DROP";
    case DRAGDROP_S_CANCEL: return "DRAGDROP_S_CANCEL";
    case E_UNEXPECTED: return "E_UNEXPECTED";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    default: break;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lx", static_cast<unsigned long>(result));
    return hex;
}

} // namespace oleframe
