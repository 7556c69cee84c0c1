// What the libraries over the runtime (the product application, the frame
// driver) reach of the runtime's facilities, without the test controls: the
// drop approvals answered, the frame's hit test, the drag step running and
// the last user-interface drag.
#pragma once

#include <cstddef>
#include <optional>

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORPathElement;

namespace hostsim::internal {

/// Notes what a drop approval answered, while journaling is on.
ZOR_HOST_API void NoteDropAnswer(HRESULT answer);
/// Drop approvals answered so far, and the last answer.
ZOR_HOST_API std::size_t DropAnswerCount();
ZOR_HOST_API HRESULT LastDropAnswer();

/// The path element every base drop-target callback but DragLeave sets as
/// the current one, when set: the frame's hit test.
ZOR_HOST_API std::optional<ZORPathElement*> BasePath();
ZOR_HOST_API void SetBasePath(std::optional<ZORPathElement*> path);

/// The frame driver's callback about to be made ("DragOverRep"), until
/// EndStep: the drag step that the live-object registry notes beside what is
/// made and handed out. `callback` must live as long as the process.
ZOR_HOST_API void BeginStep(const char* callback);
ZOR_HOST_API void EndStep();

/// The effects StartUIDrag last received, since the last ForgetUIDragEffects.
ZOR_HOST_API std::optional<unsigned long> LastUIDragEffects();
ZOR_HOST_API void ForgetUIDragEffects();

} // namespace hostsim::internal
