// The journal: the host calls made on the stand-in, in order, with their
// arguments, each call that writes or returns something followed by its
// answer ("-> approved=2, S_OK"), and every trace line written
// ("trace: <line>").
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"

namespace hostsim::control {

ZOR_HOST_API const std::vector<std::string>& Journal();
/// Forgets the entries and the trace lines written so far.
ZOR_HOST_API void ClearJournal();
/// Journaling is on after Reset; switching it off keeps what is there.
/// While it is off the host records nothing: no entry, no trace line, no
/// performed operation, nothing the document-level approval was asked.
ZOR_HOST_API void SetJournaling(bool on);
ZOR_HOST_API bool IsJournaling();
/// Forgets what the host noted while journaling beside the journal itself:
/// the fallible operations performed (PerformedOps), what the document-level
/// approval was asked and answered, the calls on watched approval objects
/// and the late-typed objects made. A session calls it as each drag begins, so that it keeps the
/// drag at hand's alone and a long session stays flat in memory.
ZOR_HOST_API void ForgetRecords();
ZOR_HOST_API void Record(const std::string& entry);

/// How an answer's entry begins; it follows its call's entry.
inline constexpr char answerPrefix[] = "-> ";
/// "S_OK", "E_FAIL", ... for the results the host knows by name, else
/// "0x80070005".
ZOR_HOST_API std::string ResultName(HRESULT result);
/// Records what the call just recorded answered: the value it wrote under
/// `label` when given, and `result` ("-> approved=2, S_OK"); returns `result`.
ZOR_HOST_API HRESULT RecordAnswer(HRESULT result, const char* label = nullptr,
                                  unsigned long written = 0);
/// The answer of a call that returns nothing: what it wrote ("-> effect=0").
ZOR_HOST_API void RecordWritten(const char* label, unsigned long written);

/// Number of entries that begin with `prefix`.
ZOR_HOST_API int CountCalls(const std::string& prefix);
/// Position of the first entry at or after `from` that begins with `prefix`, or -1.
ZOR_HOST_API int FindCall(const std::string& prefix, int from = 0);

namespace detail {
inline void Append(std::ostringstream&) {}
template <class First, class... Rest>
void Append(std::ostringstream& out, const First& first, const Rest&... rest)
{
    out << first;
    if (sizeof...(rest) > 0)
        out << ", ";
    Append(out, rest...);
}
} // namespace detail

/// "name(arg1, arg2, ...)", each argument written with operator<<.
template <class... Args>
std::string Call(const char* name, const Args&... args)
{
    std::ostringstream out;
    out << name << '(';
    detail::Append(out, args...);
    out << ')';
    return out.str();
}

/// Records the call; its entry is only built while journaling is on.
template <class... Args>
void RecordCall(const char* name, const Args&... args)
{
    if (IsJournaling())
        Record(Call(name, args...));
}

} // namespace hostsim::control
