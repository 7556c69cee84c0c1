/*
 * Gathers the text written on a channel into whole lines, notes them and writes them to a
 * destination. A put call is first noted as it was made, then Gather adds its text to the
 * channel's pending line, and EndLine passes each finished line to RecordTrace and, with echo on,
 * to stderr, stdout or a file. Channels share the records, open files, echo and overriding
 * destination through Traces::Instance(), so changing a setting there affects them all.
 */
#include <cstdio>
#include <cstring>
#include <iostream>

#include "ZORTrace.h"
#include "control/Journal.h"
#include "internal/Traces.h"

using hostsim::control::RecordCall;
using hostsim::internal::RecordTraceCall;
using hostsim::internal::Traces;

// The host declares the tag writable, though the channel only reads it.
// NOLINTNEXTLINE(readability-non-const-parameter)
ZORTrace::ZORTrace(const char* name, char* tag, ZORTraMode mode, const char* destination,
                   int bufferSize)
    : _name(name ? name : ""),
      _tag(tag ? tag : ""),
      _destination(destination ? destination : "")
{
    RecordCall("ZORTrace", _name, _tag, mode, _destination, bufferSize);
}

// Ends text left without a line end, so that it isn't lost, before the destruction itself is
// recorded.
ZORTrace::~ZORTrace()
{
    if (!_pending.empty())
        EndLine();
    RecordCall("~ZORTrace", _name, _tag);
}

const char* ZORTrace::GetName() const
{
    return _name.c_str();
}
const char* ZORTrace::GetTag() const
{
    return _tag.c_str();
}

// A line goes to the journal while journaling is on and to its destination
// while echo is on; with both off a channel gathers nothing.
static bool Listened()
{
    return hostsim::control::IsJournaling() || Traces::Instance().echo;
}

// Adds `text` to the pending line, ending it with `endLine` at each "\n";
// false, with nothing pending, when nobody listens.
template <class EndLine>
static bool Gather(std::string& pending, const char* text, EndLine endLine)
{
    if (!Listened()) {
        // Drops a half-built line, so that its text can't turn up at the front of a later one once
        // someone listens again.
        pending.clear();
        return false;
    }
    const char* rest = text ? text : "";
    // With "x" pending, "a\nb\nc" ends the lines "xa" and "b" and leaves "c" pending. `endLine`
    // must empty `pending`, or "b" would be added to "xa".
    for (const char* end; (end = std::strchr(rest, '\n')) != nullptr; rest = end + 1) {
        pending.append(rest, end);
        endLine();
    }
    pending += rest;
    return true;
}

int ZORTrace::TraPut(const char* text)
{
    RecordTraceCall(_tag, "TraPut", text, 0);
    Gather(_pending, text, [this] { EndLine(); });
    return 0;
}

int ZORTrace::TraPutLN(const char* text)
{
    RecordTraceCall(_tag, "TraPutLN", text, 0);
    if (Gather(_pending, text, [this] { EndLine(); }))
        EndLine();
    return 0;
}

int ZORTrace::TraPutXLN(const char* text, std::int64_t value)
{
    RecordTraceCall(_tag, "TraPutXLN", text, value);
    if (!Gather(_pending, text, [this] { EndLine(); }))
        return 0;
    // Adds a blank only where the text lacks one: "size" and "size " with the value 3 both give
    // "size 3", and a value without text stands alone.
    if (!_pending.empty() && _pending.back() != ' ')
        _pending += ' ';
    _pending += std::to_string(value);
    EndLine();
    return 0;
}

// Files stay open from their first line until Reset, each line flushed whole.
static void AppendToFile(const std::string& path, const std::string& line)
{
    // The reference is into the map, so a newly opened file is kept for later lines. A failed open
    // leaves null there, and the next line tries again.
    std::FILE*& file = Traces::Instance().files[path];
    if (!file)
        file = std::fopen(path.c_str(), "a");
    if (!file)
        return;
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
}

void ZORTrace::EndLine()
{
    std::string line;
    // Leaves _pending empty, which Gather relies on to start the next line afresh.
    line.swap(_pending);
    hostsim::internal::RecordTrace(_tag, line);
    const Traces& traces = Traces::Instance();
    if (!traces.echo)
        return;
    const std::string& destination = traces.destination.empty() ? _destination : traces.destination;
    if (destination == "STDERR")
        std::cerr << line << '\n';
    else if (destination == "STDOUT")
        std::cout << line << '\n';
    else
        AppendToFile(destination, line);
}

namespace hostsim::internal {

void Traces::ClearRecords()
{
    lines.clear();
    calls.clear();
}

void Traces::Reset()
{
    ClearRecords();
    control::SetTraceDestination("");
}

// A failed open leaves a null entry, hence the check. The map must be emptied too, or AppendToFile
// would write to a closed file.
void Traces::CloseFiles()
{
    for (const auto& entry : files)
        if (entry.second)
            std::fclose(entry.second);
    files.clear();
}

// Keeps the line twice: with its tag for lookups by channel, and without it in the journal, among
// the host calls.
void RecordTrace(const std::string& tag, const std::string& text)
{
    if (!control::IsJournaling())
        return;
    Traces::Instance().lines.push_back({tag, text});
    control::RecordLine(JournalEntry::Kind::Trace, text);
}

void RecordTraceCall(const std::string& tag, const char* operation, const char* text,
                     std::int64_t value)
{
    if (control::IsJournaling())
        Traces::Instance().calls.push_back({tag, operation, text ? text : "", value});
}

} // namespace hostsim::internal

namespace hostsim::control {

const std::vector<TraceLine>& TraceLines()
{
    return Traces::Instance().lines;
}

const std::vector<TraceCall>& TraceCalls()
{
    return Traces::Instance().calls;
}

std::vector<TraceCall> TraceCallsTagged(const std::string& tag)
{
    std::vector<TraceCall> calls;
    for (const TraceCall& call : Traces::Instance().calls)
        if (call.tag == tag)
            calls.push_back(call);
    return calls;
}

std::vector<std::string> TraceLinesTagged(const std::string& tag)
{
    std::vector<std::string> lines;
    for (const TraceLine& line : Traces::Instance().lines)
        if (line.tag == tag)
            lines.push_back(line.text);
    return lines;
}

void SetTraceEcho(bool on)
{
    Traces::Instance().echo = on;
}
void SetTraceDestination(const std::string& destination)
{
    Traces::Instance().destination = destination;
    // The next line for a path reopens its file in append mode, so what was written before stays.
    Traces::Instance().CloseFiles();
}

} // namespace hostsim::control
