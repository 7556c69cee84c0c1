#include "internal/State.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "control/DocumentApproval.h"
#include "control/Journal.h"
#include "control/Panel.h"
#include "internal/Clipboards.h"
#include "internal/FaultPlan.h"
#include "internal/Interactions.h"
#include "internal/LiveRegistry.h"
#include "internal/Traces.h"
#include "internal/Windows.h"

namespace hostsim::control {

using internal::S;

const std::vector<std::string>& Journal()
{
    return S().journal;
}
void ClearJournal()
{
    S().journal.clear();
    internal::Traces::Instance().ClearRecords();
}
void SetJournaling(bool on)
{
    S().journaling = on;
}
bool IsJournaling()
{
    return S().journaling;
}

void ForgetRecords()
{
    internal::FaultPlan::Instance().performed.clear();
    internal::Interactions::Instance().calls.clear();
    internal::LiveRegistry::Instance().ForgetRecords();
    internal::ForgetApprovalRecords();
}

void Record(const std::string& entry)
{
    if (S().journaling)
        S().journal.push_back(entry);
}

std::string ResultName(HRESULT result)
{
    switch (result) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_POINTER: return "E_POINTER";
    case E_FAIL: return "E_FAIL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case static_cast<HRESULT>(0x80070005L): return "E_ACCESSDENIED";
    default: break;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(result)));
    return hex;
}

HRESULT RecordAnswer(HRESULT result, const char* label, unsigned long written)
{
    if (!S().journaling)
        return result;
    std::string entry = answerPrefix;
    if (label)
        entry += std::string(label) + "=" + std::to_string(written) + ", ";
    Record(entry + ResultName(result));
    return result;
}

void RecordWritten(const char* label, unsigned long written)
{
    if (S().journaling)
        Record(answerPrefix + std::string(label) + "=" + std::to_string(written));
}

int CountCalls(const std::string& prefix)
{
    int count = 0;
    for (const std::string& entry : S().journal)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

int FindCall(const std::string& prefix, int from)
{
    const std::vector<std::string>& journal = S().journal;
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(journal.size()); ++i)
        if (journal[i].compare(0, prefix.size(), prefix) == 0)
            return i;
    return -1;
}

void Reset()
{
    internal::Clipboards::Instance().Reset();
    internal::Interactions::Instance().Reset();
    DocumentApproval() = DocumentApprovalScript();
    internal::Windows::Instance().Reset();
    internal::FaultPlan::Instance().Reset();
    internal::LiveRegistry::Instance().Reset();
    internal::State& s = S();
    s.journaling = true;
    s.journal.clear();
    internal::Traces::Instance().Reset();
}

} // namespace hostsim::control
