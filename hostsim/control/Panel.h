// The rest of the control panel: reset, trace lines, the frame's state and
// what the frame's base callbacks do, the drag clipboard's contents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZORHostExport.h"

class ZORBaseUnknown;
class ZORFrmEditor;
class ZORFrmLayout;
class ZORPathElement;

namespace hostsim::control {

/// Puts the host back in a clean state: journal, traces, trace destination,
/// faults and success codes, base-callback actions, the StartUIDrag hook,
/// reference errors and the drag clipboard emptied (its references given
/// back), no current editor or layout. Live objects stay alive.
ZOR_HOST_API void Reset();

/// One finished trace line.
struct TraceLine {
    std::string tag;  ///< the channel's second construction text
    std::string text; ///< the line, without its line end
};
/// The lines written while journaling was on.
ZOR_HOST_API const std::vector<TraceLine>& TraceLines();

/// One call of a channel's writing operations, as it was made: the finished
/// lines cannot tell TraPut("\n") from TraPutLN(""), nor show a text's own
/// trailing blank before TraPutXLN's value.
struct TraceCall {
    std::string tag;        ///< the channel's second construction text
    std::string operation;  ///< "TraPut", "TraPutLN" or "TraPutXLN"
    std::string text;       ///< the text passed
    std::int64_t value = 0; ///< TraPutXLN's value; 0 for the others
};
inline bool operator==(const TraceCall& a, const TraceCall& b)
{
    return a.tag == b.tag && a.operation == b.operation && a.text == b.text && a.value == b.value;
}
/// The trace calls made while journaling was on, in order; emptied with the journal.
ZOR_HOST_API const std::vector<TraceCall>& TraceCalls();
/// The calls made on channels constructed with that second text.
ZOR_HOST_API std::vector<TraceCall> TraceCallsTagged(const std::string& tag);
/// The lines written on channels constructed with that second text.
ZOR_HOST_API std::vector<std::string> TraceLinesTagged(const std::string& tag);
/// Whether channels also write to their destinations (on by default). With
/// echo and journaling off, channels write nowhere and gather nothing.
ZOR_HOST_API void SetTraceEcho(bool on);
/// Makes every channel write to `destination` ("STDERR", "STDOUT" or a file)
/// in place of its own; "" gives each channel its own back, as Reset does.
ZOR_HOST_API void SetTraceDestination(const std::string& destination);

ZOR_HOST_API void SetCurrentEditor(ZORFrmEditor* editor);
ZOR_HOST_API void SetCurrentLayout(ZORFrmLayout* layout);

/// Every base drop-target callback from now on sets the effect to `effect`.
ZOR_HOST_API void SetBaseEffect(unsigned long effect);
/// Every base drop-target callback but DragLeave from now on sets the current
/// path element to `path` (null included).
ZOR_HOST_API void SetBasePath(ZORPathElement* path);
ZOR_HOST_API void ClearBaseActions();

/// The components and path elements the drag clipboard holds now.
ZOR_HOST_API std::vector<ZORBaseUnknown*> ClipboardComponents();
ZOR_HOST_API std::vector<ZORBaseUnknown*> ClipboardPaths();
/// The effects of the last user-interface drag started, if any.
ZOR_HOST_API std::optional<unsigned long> LastUIDragEffects();
/// Runs `hook` inside every StartUIDrag that succeeds, before it returns, as a
/// real frame may call back into the drag source while its drag runs; an
/// empty function removes it.
ZOR_HOST_API void SetStartUIDragHook(std::function<void()> hook);

} // namespace hostsim::control
