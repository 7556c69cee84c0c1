// The IDropSource of a drag that the OLE frame runs.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "ComObject.h"

namespace oleframe {

class CallbackLog;

/// Drops when the left button is released and cancels on Escape, as a
/// navigation editor's drag does; leaves the cursors to ole32. Writes a line
/// to the log at the first question and whenever the keys or the answer
/// change (ole32 asks on every tick of its loop).
class DropSource : public ComObject<IDropSource> {
public:
    explicit DropSource(CallbackLog& log);

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    CallbackLog& _log;
    bool _asked = false;
    DWORD _lastKeys = 0;
    HRESULT _lastAnswer = S_OK;
};

} // namespace oleframe
