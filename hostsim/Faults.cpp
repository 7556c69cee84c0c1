/*
 * Makes chosen host operations fail, and chooses the code with which others succeed. The setters
 * write rules into the one FaultPlan; ShouldFail and SuccessCode consult them as operations come
 * by. Counting starts when a rule is set, and ShouldFail also records what was performed and what
 * was made to fail. ClearFaults drops rules and records together.
 */
#include "control/Faults.h"

#include "ZORBaseUnknown.h"
#include "control/Journal.h"
#include "internal/FaultPlan.h"

namespace hostsim::control {

using internal::FaultPlan;
using Rule = FaultPlan::Rule;

static FaultPlan& Plan()
{
    return FaultPlan::Instance();
}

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
    // Setting the rule again starts its count at zero. An `nth` of 0 or less switches it off.
    Plan().anyRule = {nth, andAfter, 0};
}
void FailOp(Op op, int nth, bool andAfter)
{
    Plan().opRules[op] = {nth, andAfter, 0};
}
void FailAllocationsOfSize(std::size_t size)
{
    Plan().failedAllocationSize = size;
}

void FailAllocationInCreationOf(const std::string& extension, int nth)
{
    Plan().creationFault = FaultPlan::CreationFault{extension, nth};
}

void RefuseQuery(const ZORBaseUnknown* object, REFIID iid)
{
    Plan().refusedQueries.emplace_back(object, iid);
}

void SucceedWith(Op op, HRESULT code)
{
    Plan().successCodes[op] = code;
}

void FailOccurrenceAt(const std::string& path)
{
    Plan().failedOccurrencePaths.insert(path);
}

bool OccurrenceFails(const std::string& path)
{
    return Plan().failedOccurrencePaths.count(path) > 0;
}

bool AnyOccurrenceFails()
{
    return !Plan().failedOccurrencePaths.empty();
}

HRESULT SuccessCode(Op op)
{
    const std::map<Op, HRESULT>& codes = Plan().successCodes;
    // Without any code set, every operation succeeds with S_OK.
    if (codes.empty())
        return S_OK;
    auto code = codes.find(op);
    return code == codes.end() ? S_OK : code->second;
}

void ClearFaults()
{
    Plan().Reset();
}

// Counts one more operation under the rule; true when the rule makes it fail.
static bool Triggers(Rule& rule)
{
    if (rule.nth <= 0)
        return false;
    ++rule.seen;
    // With `nth` 2, three operations give false, true, false; with `andAfter` they give false,
    // true, true.
    return rule.seen == rule.nth || (rule.andAfter && rule.seen > rule.nth);
}

bool ShouldFail(Op op)
{
    FaultPlan& s = Plan();
    // Performed operations are kept only while the journal is on; injected failures are recorded
    // regardless.
    if (control::IsJournaling())
        s.performed.push_back(op);
    if (s.anyRule.nth <= 0 && s.opRules.empty())
        return false;
    bool fails = Triggers(s.anyRule);
    // The operation's own rule is asked even when the general one has already triggered, so that
    // both counts advance. If both trigger at once, one failure is recorded.
    auto rule = s.opRules.find(op);
    if (rule != s.opRules.end() && Triggers(rule->second))
        fails = true;
    if (fails)
        s.injected.push_back(op);
    return fails;
}

const std::vector<Op>& PerformedOps()
{
    return Plan().performed;
}
int InjectedFailures()
{
    return static_cast<int>(Plan().injected.size());
}
const std::vector<Op>& InjectedOps()
{
    return Plan().injected;
}

} // namespace hostsim::control

void hostsim::internal::FaultPlan::Reset()
{
    successCodes.clear();
    anyRule = Rule();
    opRules.clear();
    failedAllocationSize.reset();
    creationFault.reset();
    failedOccurrencePaths.clear();
    refusedQueries.clear();
    performed.clear();
    injected.clear();
}
