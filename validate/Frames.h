// The frames this build of the validator plays a module's drags through.
#pragma once

#include <string>
#include <vector>

#include "Frame.h"

namespace validate {

/// Every frame of this build, in the report's order: the frame driver, the
/// hostile frame, Qt's drag engine where the validator was built with Qt, and
/// ole32's drag loop on Windows.
const std::vector<const conformance::Frame*>& Frames();
/// The frame named `name`, or null.
const conformance::Frame* FindFrame(const std::string& name);
/// "driver, hostile, qt": the names, for a message.
std::string FrameNames();
/// The level from which `frame` plays: 5 for the hostile frame, 1 for the others.
int FirstLevel(const conformance::Frame& frame);

} // namespace validate
