/// @file
/// A random sequence of the frame driver's steps, on the road and off it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Frame.h"

namespace conformance {

/// One step of a sequence.
struct FuzzStep {
    enum class Kind {
        Enter,
        Over,
        Leave,
        Drop,
        End,
        Release,
        Cancel,
        DropWithoutEnter,
        LeaveOutOfOrder,
        EndOutOfOrder,
        CancelOutOfOrder
    };
    /// Where the pointer is for the steps that take one.
    enum class Where { FirstRow, Onto, NoNode };

    Kind kind = Kind::Enter;
    Where where = Where::Onto;
    bool control = false;     ///< Control held, for the steps that take keys
    unsigned long effect = 0; ///< given to EndOutOfOrder: 0 or DROPEFFECT_COPY
};

/// Starts the drag, plays its steps in order, whatever the phase, then
/// finishes the drag as a frame closing would, so that every sequence ends.
/// One drag a sequence: the driver starts another only after the end, and
/// its record would begin again there.
class FuzzFrame : public Frame {
public:
    explicit FuzzFrame(std::vector<FuzzStep> steps);

    /// Steps after the start, at random from `seed`: the same seed gives the
    /// same sequence on every platform.
    static std::vector<FuzzStep> RandomSteps(std::uint32_t seed);
    /// "Start, Enter garage/shelf, Over no node with Control, ..., Finish",
    /// `firstRow` and `onto` naming the nodes.
    std::string Describe(const std::string& firstRow, const std::string& onto) const;

    const char* Name() const override;
    void Play(hostsim::FrameDriver& driver, const hostsim::DragRequest& request,
              const Scenario& scenario, const std::function<void()>& stepped) const override;

private:
    std::vector<FuzzStep> _steps;
};

} // namespace conformance
