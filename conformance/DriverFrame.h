/// @file
/// The frame driver's own road, as every frame of the host takes it.
#pragma once

#include "Frame.h"

namespace conformance {

/// Start, Enter at the first pointer, Over at each, then the scenario's
/// ending, as FrameDriver::Run plays a drag: a drop only onto a target whose
/// last feedback took it.
class DriverFrame : public Frame {
public:
    /// The one frame of its kind: plays keep a pointer to their frame.
    static const DriverFrame& Instance();

    const char* Name() const override;
    void Play(hostsim::FrameDriver& driver, const hostsim::DragRequest& request,
              const Scenario& scenario, const std::function<void()>& stepped) const override;
};

} // namespace conformance
