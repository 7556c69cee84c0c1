// One entry of the host's journal: a host call with its labelled arguments
// and, once it returned, what it wrote and its result; a line the module
// traced; or a call a frame received from its toolkit, as the frame wrote it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"

namespace hostsim {

struct JournalEntry {
    enum class Kind {
        HostCall,  ///< a host call the module made
        Trace,     ///< a line the module traced, as written
        FrameCall, ///< a call the frame received, as the frame wrote it
    };
    /// A value with the name a reader gives it.
    struct Value {
        std::string label; ///< "" for an argument without a name
        std::string value; ///< as the host wrote it with operator<<

        /// The same label and value.
        bool operator==(const Value& other) const
        {
            return label == other.label && value == other.value;
        }
    };

    Kind kind = Kind::HostCall; ///< what the entry records
    /// The host call's name; the whole line of a trace line or a frame call.
    std::string name;
    std::vector<Value> arguments;  ///< as the call was given them
    std::vector<Value> written;    ///< what the call wrote, as it left them
    std::optional<HRESULT> result; ///< what the call returned, for a call that returns a result

    /// Whether the call has come back with its answer: what it wrote or returned.
    bool Answered() const { return result.has_value() || !written.empty(); }
};

/// "S_OK", "E_FAIL", ... for the results the host knows by name, else
/// "0x80070005".
ZOR_HOST_API std::string ResultName(HRESULT result);

/// The entry as one line, as tests look for it: "Name(a, b)" with the
/// arguments as the call was given them, "trace: <line>", "frame: <line>".
ZOR_HOST_API std::string Text(const JournalEntry& entry);

} // namespace hostsim
