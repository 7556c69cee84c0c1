// An approval extension that stands between a frame object and its approval
// object: it forwards every call to the approval object of another late type
// and records what the module passed and what it was given back.
#pragma once

#include <vector>

#include "ZORCom.h"

class ZORBaseUnknown;

/// One call of PLMIEditorCCPDragInteraction, before and after the real
/// approval object answered it.
struct ApprovalCall {
    enum Kind { DragEffects, Cut, DropEffects, Paste };
    explicit ApprovalCall(Kind asked) : kind(asked) {}

    Kind kind;
    HRESULT result = S_OK;
    ZORBaseUnknown* target = nullptr;   ///< DropEffects and Paste
    std::vector<ZORBaseUnknown*> items; ///< the occurrences or the components passed
    unsigned long requestedIn = 0;      ///< DropEffects
    unsigned long requestedOut = 0;
    unsigned long approvedIn = 0; ///< DropEffects and Paste; the drag effects for DragEffects
    unsigned long approvedOut = 0;
    unsigned long effectIn = 0; ///< Paste
    unsigned long effectOut = 0;
};

/// Every call the recording approvals received, in order; the caller clears it.
std::vector<ApprovalCall>& ApprovalCalls();

/// The late type whose approval object records and forwards to the approval
/// object of `inner`; registered in the interface dictionary at first use.
/// The recorder exists only while the inner approval object does: when that
/// one cannot be made, neither can the recorder.
const char* RecordingLateType(const char* inner);
