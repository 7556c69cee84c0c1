// Watching the approval objects a late type serves: every call made on them,
// whoever implements them (the host's document-level approval or a module's
// extension), for tests that must know what a module asked of its approval.
#pragma once

#include <string>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"

namespace hostsim::control {

/// One call on a watched approval object.
struct InteractionCall {
    std::string lateType; ///< the late type that served the object
    std::string
        operation; ///< "GetApprovedDragEffects", "DoCut", "GetApprovedDropEffects", "DoPaste"
    HRESULT result = S_OK; ///< what the call answered
};

/// From now on every drag interaction served for `lateType` is handed out
/// inside a host object that records each call and forwards it. The host's
/// own object asks no fallible operation, so a fault sweep counts the same
/// operations watched or not. Reset forgets every watch.
ZOR_HOST_API void WatchInteractions(const std::string& lateType);
/// The calls made on watched objects while journaling was on, in order, since
/// the last Reset or ForgetRecords.
ZOR_HOST_API const std::vector<InteractionCall>& InteractionCalls();

} // namespace hostsim::control
