// Qt's drag engine in this process, on the platform that needs no display.
#pragma once

#include "Frame.h"

namespace validate {

/// Plays a drag as the studio's editors do: a source widget starts it through
/// the frame driver and runs QDrag::exec; the pointer is moved over a target
/// widget, whose Qt drag events become the driver's steps with the studio's
/// mapping (QtDragMapping.h). The first play starts a QApplication on the
/// "minimal" platform, which delivers drags within the application.
class QtFrame : public conformance::Frame {
public:
    /// The one Qt frame: plays keep a pointer to their frame.
    static const QtFrame& Instance();

    const char* Name() const override;
    void Play(hostsim::FrameDriver& driver, const hostsim::DragRequest& request,
              const conformance::Scenario& scenario,
              const std::function<void()>& stepped) const override;
};

} // namespace validate
