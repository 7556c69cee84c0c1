// The journal: the host calls made on the stand-in, in order, each with its
// labelled arguments and, once it came back, what it wrote and returned;
// every line the module traced; and the calls a frame received from its
// toolkit, as the frame wrote them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "../JournalEntry.h"
#include "ZORCom.h"
#include "ZORHostExport.h"

namespace hostsim::control {

ZOR_HOST_API const std::vector<JournalEntry>& JournalEntries();
/// The entries as lines (Text), for tests that look for one.
ZOR_HOST_API std::vector<std::string> Journal();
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

/// Where a recorded call's entry is, for its answer; names no entry when the
/// call was not recorded.
struct CallMark {
    std::size_t index = 0;     ///< the entry's position
    std::uint64_t journal = 0; ///< which journal: a cleared one is another; 0 for none
};
/// Appends the entry while journaling is on.
ZOR_HOST_API CallMark Record(JournalEntry entry);
/// Records a line of the kind given (a trace line, a frame's call).
ZOR_HOST_API void RecordLine(JournalEntry::Kind kind, const std::string& line);

/// Gives the recorded `call` its result, and the value it wrote under `label`
/// when given; returns `result`.
ZOR_HOST_API HRESULT RecordAnswer(const CallMark& call, HRESULT result, const char* label = nullptr,
                                  unsigned long written = 0);
/// The answer of a call that returns nothing: what it wrote.
ZOR_HOST_API void RecordWritten(const CallMark& call, const char* label, unsigned long written);

/// Number of entries whose Text begins with `prefix`.
ZOR_HOST_API int CountCalls(const std::string& prefix);
/// Position of the first entry at or after `from` whose Text begins with `prefix`, or -1.
ZOR_HOST_API int FindCall(const std::string& prefix, int from = 0);

/// A call's argument with its name: RecordCall("DoCut", Labelled("occurrences", n)).
template <class Value>
struct LabelledValue {
    const char* label;  ///< the argument's name
    const Value& value; ///< borrowed for the call's recording
};
template <class Value>
LabelledValue<Value> Labelled(const char* label, const Value& value)
{
    return {label, value};
}

/// How RecordCall and Call make an entry of a call and its arguments.
template <class Shown>
JournalEntry::Value Argument(const Shown& value)
{
    std::ostringstream out;
    out << value;
    return {"", out.str()};
}
template <class Shown>
JournalEntry::Value Argument(const LabelledValue<Shown>& labelled)
{
    JournalEntry::Value argument = Argument(labelled.value);
    argument.label = labelled.label;
    return argument;
}
template <class... Args>
JournalEntry CallEntry(const char* name, const Args&... args)
{
    JournalEntry entry;
    entry.name = name;
    entry.arguments.reserve(sizeof...(args));
    (entry.arguments.push_back(Argument(args)), ...);
    return entry;
}

/// "name(arg1, arg2, ...)", each argument written with operator<<: the Text
/// of the call's entry.
template <class... Args>
std::string Call(const char* name, const Args&... args)
{
    return Text(CallEntry(name, args...));
}

/// Records the call; its entry is only built while journaling is on.
template <class... Args>
CallMark RecordCall(const char* name, const Args&... args)
{
    if (!IsJournaling())
        return {};
    return Record(CallEntry(name, args...));
}

} // namespace hostsim::control
