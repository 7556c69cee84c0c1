// The approval objects watched, by late type, the calls made on them, and
// the answers the host's document-level approval gave to drop approvals. The
// document-level approval's script is kept beside them
// (DocumentApprovalScript.cpp).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "ZORCom.h"
#include "control/Interactions.h"

namespace hostsim::internal {

struct Interactions {
    std::set<std::string, std::less<>> watchedLateTypes;
    std::vector<control::InteractionCall> calls;
    std::size_t dropAnswers = 0; ///< drop approvals answered while the host runs
    HRESULT lastDropAnswer = S_OK;

    /// Forgets every watch and every call.
    void Reset();

    /// The one record, never destroyed.
    static Interactions& Instance()
    {
        static Interactions* const interactions = new Interactions;
        return *interactions;
    }
};

/// `adapter`, an approval object served for `lateType`, as the dictionary
/// hands it out: inside a recording host object when the late type is
/// watched (control::WatchInteractions), else as it is.
IUnknown* Watched(IUnknown* adapter, const char* lateType);

/// Forgets what the document-level approval was asked and answered; its
/// script stays (control::DocumentApproval).
void ForgetApprovalRecords();

} // namespace hostsim::internal
