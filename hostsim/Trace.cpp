#include <cstdio>
#include <cstring>
#include <iostream>

#include "ZORTrace.h"
#include "control/Journal.h"
#include "internal/State.h"

using hostsim::control::RecordCall;
using hostsim::internal::RecordTraceCall;
using hostsim::internal::S;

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
    return hostsim::control::IsJournaling() || S().traceEcho;
}

// Adds `text` to the pending line, ending it with `endLine` at each "\n";
// false, with nothing pending, when nobody listens.
template <class EndLine>
static bool Gather(std::string& pending, const char* text, EndLine endLine)
{
    if (!Listened()) {
        pending.clear();
        return false;
    }
    const char* rest = text ? text : "";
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
    if (!_pending.empty() && _pending.back() != ' ')
        _pending += ' ';
    _pending += std::to_string(value);
    EndLine();
    return 0;
}

// Files stay open from their first line until Reset, each line flushed whole.
static void AppendToFile(const std::string& path, const std::string& line)
{
    std::FILE*& file = S().traceFiles[path];
    if (!file)
        file = std::fopen(path.c_str(), "a");
    if (!file)
        return;
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
}

void hostsim::internal::CloseTraceFiles()
{
    for (const auto& entry : S().traceFiles)
        if (entry.second)
            std::fclose(entry.second);
    S().traceFiles.clear();
}

void ZORTrace::EndLine()
{
    std::string line;
    line.swap(_pending);
    hostsim::internal::RecordTrace(_tag, line);
    if (!S().traceEcho)
        return;
    const std::string& destination =
        S().traceDestination.empty() ? _destination : S().traceDestination;
    if (destination == "STDERR")
        std::cerr << line << '\n';
    else if (destination == "STDOUT")
        std::cout << line << '\n';
    else
        AppendToFile(destination, line);
}
