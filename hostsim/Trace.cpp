/*
 * Gathers text per trace channel until a line is complete, then hands the line on. TraPut does the
 * gathering and the two LN variants build on it; EndLine is the single exit, passing each line to
 * RecordTrace and, with echo on, to a stream or file. Open files are shared by all channels
 * through S(), keyed by path.
 */
#include <cstdio>
#include <cstring>
#include <iostream>

#include "ZORTrace.h"
#include "control/Journal.h"
#include "internal/State.h"

using hostsim::control::RecordCall;
using hostsim::internal::S;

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
    // An unfinished line is still written, ahead of the destructor's own journal entry.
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
    return S().journaling || S().traceEcho;
}

int ZORTrace::TraPut(const char* text)
{
    // Dropping the pending text keeps a half line from being joined to text that arrives once
    // listening resumes.
    if (!Listened()) {
        _pending.clear();
        return 0;
    }
    const char* rest = text ? text : "";
    // Each newline completes a line: with "x" pending, "a\nb" ends the line "xa" and leaves "b"
    // pending.
    for (const char* end; (end = std::strchr(rest, '\n')) != nullptr; rest = end + 1) {
        _pending.append(rest, end);
        EndLine();
    }
    _pending += rest;
    return 0;
}

int ZORTrace::TraPutLN(const char* text)
{
    // Text that already ends in a newline therefore yields an extra empty line.
    TraPut(text);
    if (Listened())
        EndLine();
    return 0;
}

int ZORTrace::TraPutXLN(const char* text, std::int64_t value)
{
    TraPut(text);
    if (!Listened())
        return 0;
    // Both "count" and "count " with 3 give "count 3"; with nothing pending the line is just "3".
    if (!_pending.empty() && _pending.back() != ' ')
        _pending += ' ';
    _pending += std::to_string(value);
    EndLine();
    return 0;
}

// Files stay open from their first line until Reset, each line flushed whole.
static void AppendToFile(const std::string& path, const std::string& line)
{
    // The reference is to the map's own slot, so the opened file is kept there. After a failed
    // open the slot stays null and the next line tries again.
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
    // Slots whose open failed hold null and must be skipped.
    for (auto& entry : S().traceFiles)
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
    // A destination set in the shared state overrides the channel's own; when it is empty, the
    // channel's applies.
    const std::string& destination =
        S().traceDestination.empty() ? _destination : S().traceDestination;
    if (destination == "STDERR")
        std::cerr << line << '\n';
    else if (destination == "STDOUT")
        std::cout << line << '\n';
    else
        AppendToFile(destination, line);
}
