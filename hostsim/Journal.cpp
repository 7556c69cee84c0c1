#include <cstdint>
#include <cstdio>
#include <utility>

#include "control/Journal.h"
#include "internal/Traces.h"

namespace hostsim {

namespace {

void AddArguments(std::string& text, const std::vector<JournalEntry::Value>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + values[i].value;
}

} // namespace

std::string Text(const JournalEntry& entry)
{
    switch (entry.kind) {
    case JournalEntry::Kind::Trace: return "trace: " + entry.name;
    case JournalEntry::Kind::FrameCall: return "frame: " + entry.name;
    case JournalEntry::Kind::HostCall: break;
    }
    std::string text = entry.name + "(";
    AddArguments(text, entry.arguments);
    return text + ")";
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

} // namespace hostsim

namespace hostsim::control {

namespace {

struct JournalState {
    bool on = true;
    std::vector<JournalEntry> entries;
    /// Counts the journals: each clearing begins another, so that an answer
    /// for an entry cleared meanwhile lands nowhere.
    std::uint64_t number = 1;
};

/// Never destroyed: the module's exit functions still trace after the
/// host's own statics would be gone.
JournalState& State()
{
    static JournalState* const state = new JournalState;
    return *state;
}

/// The entry `call` marks, or null when it is not in the journal now.
JournalEntry* Marked(const CallMark& call)
{
    JournalState& journal = State();
    if (call.journal != journal.number || call.index >= journal.entries.size())
        return nullptr;
    return &journal.entries[call.index];
}

} // namespace

const std::vector<JournalEntry>& JournalEntries()
{
    return State().entries;
}

std::vector<std::string> Journal()
{
    std::vector<std::string> lines;
    lines.reserve(State().entries.size());
    for (const JournalEntry& entry : State().entries)
        lines.push_back(Text(entry));
    return lines;
}

void ClearJournal()
{
    State().entries.clear();
    ++State().number;
    internal::Traces::Instance().ClearRecords();
}

void SetJournaling(bool on)
{
    State().on = on;
}

bool IsJournaling()
{
    return State().on;
}

CallMark Record(JournalEntry entry)
{
    JournalState& journal = State();
    if (!journal.on)
        return {};
    journal.entries.push_back(std::move(entry));
    return {journal.entries.size() - 1, journal.number};
}

void RecordLine(JournalEntry::Kind kind, const std::string& line)
{
    if (!IsJournaling())
        return;
    JournalEntry entry;
    entry.kind = kind;
    entry.name = line;
    Record(std::move(entry));
}

HRESULT RecordAnswer(const CallMark& call, HRESULT result, const char* label, unsigned long written)
{
    if (label)
        RecordWritten(call, label, written);
    if (JournalEntry* entry = Marked(call))
        entry->result = result;
    return result;
}

void RecordWritten(const CallMark& call, const char* label, unsigned long written)
{
    if (JournalEntry* entry = Marked(call))
        entry->written.push_back({label, std::to_string(written)});
}

int CountCalls(const std::string& prefix)
{
    int count = 0;
    for (const JournalEntry& entry : State().entries)
        if (Text(entry).compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

int FindCall(const std::string& prefix, int from)
{
    const std::vector<JournalEntry>& entries = State().entries;
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(entries.size()); ++i)
        if (Text(entries[i]).compare(0, prefix.size(), prefix) == 0)
            return i;
    return -1;
}

} // namespace hostsim::control
