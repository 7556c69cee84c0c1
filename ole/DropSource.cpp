/*
 * Answers ole32's questions during a drag, remembering the last one so that repeated ticks stay
 * out of the log.
 */
#include "DropSource.h"

#include "CallbackLog.h"
#include "OleNames.h"

namespace oleframe {

DropSource::DropSource(CallbackLog& log) : _log(log) {}

HRESULT DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    HRESULT answer = S_OK;
    // Escape is tested first, so it cancels even when the button is already up.
    if (escapePressed)
        answer = DRAGDROP_S_CANCEL;
    else if (!(keyState & MK_LBUTTON))
        answer = DRAGDROP_S_DROP;
    // Ticks with the button held, keys 1 and then 1 again, give one line; a question with Escape
    // pressed always gives one.
    if (!_asked || escapePressed || keyState != _lastKeys || answer != _lastAnswer)
        _log.Add("IDropSource::QueryContinueDrag(escape " + std::to_string(escapePressed) +
                 ", keys " + std::to_string(keyState) + ") -> " + ResultName(answer));
    _asked = true;
    _lastKeys = keyState;
    _lastAnswer = answer;
    return answer;
}

HRESULT DropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

} // namespace oleframe
