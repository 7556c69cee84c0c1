// The trace channels' outputs: the lines and calls gathered while journaling
// is on, whether channels echo to their destinations, and the files they keep
// open.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "control/Panel.h"

namespace hostsim::internal {

struct Traces {
    std::vector<control::TraceLine> lines;
    std::vector<control::TraceCall> calls;
    bool echo = true;
    std::string destination; ///< when not empty, where every channel writes
    std::map<std::string, std::FILE*> files;

    /// Forgets the lines and calls gathered.
    void ClearRecords();
    /// Forgets the lines and calls and gives each channel its own destination
    /// back; the echo stays as it was set.
    void Reset();
    /// Closes the files the channels keep open.
    void CloseFiles();

    /// The one set of trace outputs, never destroyed: the module's exit
    /// functions still trace after the host's own statics would be gone.
    static Traces& Instance()
    {
        static Traces* const traces = new Traces;
        return *traces;
    }
};

/// Records a finished trace line while journaling is on.
void RecordTrace(const std::string& tag, const std::string& text);
/// Records one trace call while journaling is on; builds nothing when it is off.
void RecordTraceCall(const std::string& tag, const char* operation, const char* text,
                     std::int64_t value);

} // namespace hostsim::internal
