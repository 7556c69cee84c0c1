/// @file
/// The road a drag's calls take to the module: a frame of the host plays the
/// scenario's drag through the frame driver as its toolkit would.
#pragma once

#include <functional>

#include "FrameDriver.h"
#include "Promise.h"

namespace conformance {

struct Scenario;

/// One way of playing a drag. Every frame makes its calls through the frame
/// driver, so that the steps, the journal and the last call are recorded alike.
class Frame {
public:
    virtual ~Frame() = default;

    /// As the report names the frame: "driver", "hostile", "qt".
    virtual const char* Name() const = 0;
    /// Plays `request`, the drag of `scenario`, through `driver`, calling `stepped` after each
    /// event of the frame, when the driver's steps of that event are made.
    virtual void Play(hostsim::FrameDriver& driver, const hostsim::DragRequest& request,
                      const Scenario& scenario, const std::function<void()>& stepped) const = 0;
    /// Whether the frame's calls can keep `promise`: a frame that leaves the
    /// road cannot end as the scenario table says.
    virtual bool Applies(Promise promise) const;
};

} // namespace conformance
