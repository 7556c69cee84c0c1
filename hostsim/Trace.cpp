#include <cstdio>
#include <iostream>

#include "ZORTrace.h"
#include "control/Journal.h"
#include "internal/State.h"

using hostsim::control::RecordCall;
using hostsim::internal::RecordTraceCall;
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

// Adds `text` to the pending line, calling `endLine` at each "\n".
template <class EndLine>
static void Gather(std::string& pending, const char* text, EndLine endLine)
{
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\n')
            endLine();
        else
            pending += *c;
    }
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
    Gather(_pending, text, [this] { EndLine(); });
    EndLine();
    return 0;
}

int ZORTrace::TraPutXLN(const char* text, std::int64_t value)
{
    RecordTraceCall(_tag, "TraPutXLN", text, value);
    Gather(_pending, text, [this] { EndLine(); });
    if (!_pending.empty() && _pending.back() != ' ')
        _pending += ' ';
    _pending += std::to_string(value);
    EndLine();
    return 0;
}

void ZORTrace::EndLine()
{
    std::string line;
    line.swap(_pending);
    hostsim::internal::RecordTrace(_tag, line);
    if (!S().traceEcho)
        return;
    if (_destination == "STDERR") {
        std::cerr << line << '\n';
    } else if (_destination == "STDOUT") {
        std::cout << line << '\n';
    } else if (FILE* file = std::fopen(_destination.c_str(), "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}
