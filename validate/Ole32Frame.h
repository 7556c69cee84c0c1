// ole32's drag loop in this process, under Windows or Wine.
#pragma once

#include "Frame.h"

namespace validate {

/// Plays a drag as the OLE frame does: the drag starts through the frame
/// driver and DoDragDrop runs with the OLE frame's data object and drop
/// source; a window registered with RegisterDragDrop has a drop target whose
/// callbacks become the driver's steps. A thread of its own plays the user:
/// it moves the pointer over the window, presses and releases the button,
/// holds Control, presses Escape, and waits for each callback with a
/// timeout; a step not delivered in time lets go of everything and ends the
/// process, as a hang would.
class Ole32Frame : public conformance::Frame {
public:
    /// The one OLE frame: plays keep a pointer to their frame.
    static const Ole32Frame& Instance();

    const char* Name() const override;
    void Play(hostsim::FrameDriver& driver, const hostsim::DragRequest& request,
              const conformance::Scenario& scenario,
              const std::function<void()>& stepped) const override;
};

} // namespace validate
