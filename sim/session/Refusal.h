// Why the host refuses part of a drag in progress: a paste over a node, or
// the cut that would make it a move.
#pragma once

#include <string>

#include "ZORCom.h"

namespace navsim {

/// The product rule the host's approval answers from, and the dragged node
/// it is about; or, for a cut, a drag source that names no approval object,
/// which cuts nothing.
struct Refusal {
    HRESULT rule = S_OK;     ///< S_OK where the rule grants it
    std::string dragged;     ///< the path of the dragged node at fault, "" for none
    bool noApproval = false; ///< the drag source names no approval object
};

} // namespace navsim
