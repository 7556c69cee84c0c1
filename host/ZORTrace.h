/// @file
/// Trace channels: diagnostic lines written to a destination.
#pragma once

#include <cstdint>
#include <string>

#include "ZORHostExport.h"

/// A channel's mode; 0 is the plain one.
typedef int ZORTraMode;

/// A named channel writing whole lines to its destination ("STDERR" or
/// "STDOUT", or else a file appended to). A line is written when it ends:
/// TraPut pieces gather until a "\n" or a TraPutLN/TraPutXLN ends them.
class ZOR_HOST_API ZORTrace {
public:
    /// A channel named `name` writing to `destination`; `tag` tells channels
    /// of one name apart. The texts are copied.
    ZORTrace(const char* name, char* tag, ZORTraMode mode, const char* destination, int bufferSize);
    ~ZORTrace();

    /// Writes `text` without ending the line; a "\n" inside it ends the line.
    int TraPut(const char* text);
    /// Writes `text`, then ends the line.
    int TraPutLN(const char* text);
    /// Writes `text`, then `value` in decimal, then ends the line. A blank
    /// separates them unless `text` already ends with one.
    int TraPutXLN(const char* text, std::int64_t value);

    /// The channel's name and tag, as constructed.
    ///@{
    const char* GetName() const;
    const char* GetTag() const;
    ///@}

private:
    ZORTrace(const ZORTrace&) = delete;
    ZORTrace& operator=(const ZORTrace&) = delete;
    void EndLine();

    std::string _name;
    std::string _tag;
    std::string _destination;
    std::string _pending;
};
