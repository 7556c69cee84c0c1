// The fault plan: which fallible operations fail, what a success returns,
// and the operations performed and made to fail.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZORCom.h"
#include "control/Faults.h"

class ZORBaseUnknown;

namespace hostsim::internal {

struct FaultPlan {
    struct Rule {
        int nth = 0; ///< counted from when the rule was set; 0 is no rule
        bool andAfter = false;
        int seen = 0;
    };
    /// The nth allocation made while an extension class's creation runs.
    struct CreationFault {
        std::string extension;
        int nth;
    };

    Rule anyRule;
    std::map<control::Op, Rule> opRules;
    std::optional<std::size_t> failedAllocationSize;
    std::optional<CreationFault> creationFault;
    std::string creating; ///< the extension class whose creation runs, if any
    int creationAllocations = 0;
    std::set<std::string> failedOccurrencePaths;
    std::vector<std::pair<const ZORBaseUnknown*, GUID>> refusedQueries;
    std::vector<control::Op> performed;
    std::vector<control::Op> injected;
    std::map<control::Op, HRESULT> successCodes;

    /// Forgets every fault, success code and operation noted.
    void Reset();

    /// The one plan, never destroyed.
    static FaultPlan& Instance()
    {
        static FaultPlan* const plan = new FaultPlan;
        return *plan;
    }
};

} // namespace hostsim::internal
