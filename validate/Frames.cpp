/*
 * Keeps the one list of frames compiled into this build; lookup by name and the names for messages
 * both walk it, so a frame added there needs no change in either.
 */
#include "Frames.h"

#include "DriverFrame.h"
#include "HostileFrame.h"

#ifdef ZOR_VALIDATE_QT
#include "QtFrame.h"
#endif
#ifdef ZOR_VALIDATE_OLE
#include "Ole32Frame.h"
#endif

namespace validate {

const std::vector<const conformance::Frame*>& Frames()
{
    static const std::vector<const conformance::Frame*> frames = {
        &conformance::DriverFrame::Instance(),
        &conformance::HostileFrame::Instance(),
#ifdef ZOR_VALIDATE_QT
        &QtFrame::Instance(),
#endif
#ifdef ZOR_VALIDATE_OLE
        &Ole32Frame::Instance(),
#endif
    };
    return frames;
}

const conformance::Frame* FindFrame(const std::string& name)
{
    for (const conformance::Frame* frame : Frames())
        if (name == frame->Name())
            return frame;
    return nullptr;
}

std::string FrameNames()
{
    std::string names;
    for (const conformance::Frame* frame : Frames())
        names += (names.empty() ? "" : ", ") + std::string(frame->Name());
    return names;
}

int FirstLevel(const conformance::Frame& frame)
{
    // Compares addresses, not names, so it holds only for the instance that Frames() lists; a copy
    // would get level 1.
    return &frame == &conformance::HostileFrame::Instance() ? 5 : 1;
}

} // namespace validate
