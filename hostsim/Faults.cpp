#include "control/Faults.h"

#include "ZORBaseUnknown.h"
#include "internal/State.h"

namespace hostsim::control {

using internal::FaultRule;
using internal::S;

const char* OpName(Op op)
{
    switch (op) {
    case Op::Allocation: return "allocation";
    case Op::Query: return "query";
    case Op::PathSearch: return "path search";
    case Op::RelatedObject: return "related object";
    case Op::ClipboardFill: return "clipboard fill";
    case Op::ClipboardRead: return "clipboard read";
    case Op::StartUIDrag: return "StartUIDrag";
    case Op::WindowQuery: return "window query";
    case Op::LayoutLookup: return "layout lookup";
    case Op::CurrentEditor: return "current editor";
    case Op::Selection: return "selection";
    case Op::Approval: return "approval";
    case Op::Paste: return "paste";
    case Op::Cut: return "cut";
    }
    return "?";
}

void FailNth(int nth, bool andAfter)
{
    S().anyRule = {nth, andAfter, 0};
}
void FailOp(Op op, int nth, bool andAfter)
{
    S().opRules[op] = {nth, andAfter, 0};
}
void FailAllocationsOfSize(std::size_t size)
{
    S().failedAllocationSize = size;
}

void FailAllocationInCreationOf(const std::string& extension, int nth)
{
    S().creationFault = internal::State::CreationFault{extension, nth};
}

void RefuseQuery(const ZORBaseUnknown* object, REFIID iid)
{
    S().refusedQueries.emplace_back(object, iid);
}

void SucceedWith(Op op, HRESULT code)
{
    S().successCodes[op] = code;
}

void FailOccurrenceAt(const std::string& path)
{
    S().failedOccurrencePaths.insert(path);
}

bool OccurrenceFails(const std::string& path)
{
    return S().failedOccurrencePaths.count(path) > 0;
}

HRESULT SuccessCode(Op op)
{
    const std::map<Op, HRESULT>& codes = S().successCodes;
    if (codes.empty())
        return S_OK;
    auto code = codes.find(op);
    return code == codes.end() ? S_OK : code->second;
}

void ClearFaults()
{
    internal::State& s = S();
    s.successCodes.clear();
    s.anyRule = FaultRule();
    s.opRules.clear();
    s.failedAllocationSize.reset();
    s.creationFault.reset();
    s.failedOccurrencePaths.clear();
    s.refusedQueries.clear();
    s.performed.clear();
    s.injected.clear();
}

// Counts one more operation under the rule; true when the rule makes it fail.
static bool Triggers(FaultRule& rule)
{
    if (rule.nth <= 0)
        return false;
    ++rule.seen;
    return rule.seen == rule.nth || (rule.andAfter && rule.seen > rule.nth);
}

bool ShouldFail(Op op)
{
    internal::State& s = S();
    if (control::IsJournaling())
        s.performed.push_back(op);
    if (s.anyRule.nth <= 0 && s.opRules.empty())
        return false;
    bool fails = Triggers(s.anyRule);
    auto rule = s.opRules.find(op);
    if (rule != s.opRules.end() && Triggers(rule->second))
        fails = true;
    if (fails)
        s.injected.push_back(op);
    return fails;
}

const std::vector<Op>& PerformedOps()
{
    return S().performed;
}
int InjectedFailures()
{
    return static_cast<int>(S().injected.size());
}
const std::vector<Op>& InjectedOps()
{
    return S().injected;
}

} // namespace hostsim::control
