/// @file
/// The roads a careless toolkit may take, played on purpose.
#pragma once

#include "Frame.h"

namespace conformance {

/// Leaves the road where another frame may: it drops onto a target whose
/// feedback refused the drag, drops without an enter, ends a drag twice and
/// leaves a target after the end. Every call still goes through the frame
/// driver, by its steps out of the road's order.
///
/// A drag meant to drop goes straight to the drop, without an enter, then
/// ends, is cancelled as a frame closing would, and leaves. A refused drag
/// passes over the refused node and is dropped there anyway. A drag released
/// or cancelled ends as the table says, then leaves and ends again with 0.
class HostileFrame : public Frame {
public:
    /// The one frame of its kind: plays keep a pointer to their frame.
    static const HostileFrame& Instance();

    const char* Name() const override;
    void Play(hostsim::FrameDriver& driver, const hostsim::DragRequest& request,
              const Scenario& scenario, const std::function<void()>& stepped) const override;
    /// Every promise but EndsAsTheTableSays.
    bool Applies(Promise promise) const override;
};

} // namespace conformance
