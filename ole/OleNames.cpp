/*
 * Names the two drag-and-drop results and E_UNEXPECTED itself, and passes any other code on to
 * hostsim::ResultName.
 */
#include "OleNames.h"

#include <ole2.h>

#include "JournalEntry.h"

namespace oleframe {

std::string ResultName(HRESULT result)
{
    switch (result) {
    case DRAGDROP_S_DROP: return "DRAGDROP_S_DROP";
    case DRAGDROP_S_CANCEL: return "DRAGDROP_S_CANCEL";
    case E_UNEXPECTED: return "E_UNEXPECTED";
    default: return hostsim::ResultName(result);
    }
}

} // namespace oleframe
