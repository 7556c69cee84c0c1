// The stand-in host's surface for the frames and tools that run on it (the
// simulator's session, the studio, the OLE frame), apart from the control
// panel, which is for tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "JournalEntry.h"
#include "ZORHostExport.h"

class ZORFrmEditor;
class ZORFrmLayout;

namespace hostsim {

class ZOR_HOST_API Host {
public:
    /// The editor and the layout the application frame answers as current
    /// (ZORFrmEditor::GetCurrentEditor, ZORFrmLayout::GetCurrentLayout);
    /// borrowed, null for none.
    static void SetCurrentEditor(ZORFrmEditor* editor);
    static void SetCurrentLayout(ZORFrmLayout* layout);
    /// Whether trace channels also write to their destinations (on at first).
    static void SetTraceEcho(bool on);
    /// Forgets what the host noted of the drags before beside its journal, as
    /// a frame does when a drag begins, so that a long session stays flat in
    /// memory.
    static void ForgetRecords();
    /// Whether the host journals its calls and the module's trace lines (on
    /// at first); while it is off it records nothing.
    static void SetJournaling(bool on);
    /// The entries journaled since the journal was last cleared, in order.
    static const std::vector<JournalEntry>& Journal();
    /// Forgets the journal's entries and the trace lines gathered with them.
    static void ClearJournal();
    /// Journals a call the frame received from its toolkit, as the frame
    /// writes it.
    static void RecordFrameCall(const std::string& line);
    /// Components alive now, and Releases called on destroyed components.
    static int LiveCount();
    static std::size_t ReferenceErrorCount();
};

} // namespace hostsim
