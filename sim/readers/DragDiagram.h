// One drag as a sequence diagram: a lane for each party (the frame, the drag
// source, the drop target, the approval, the host's services), an arrow for
// each call from the caller's lane to the callee's, labelled with what it was
// given and what it answered, the module's trace lines as notes on the lane
// of the object that wrote them, and the outcome at the foot. What the SVG
// writer (DiagramSvg) and the studio draw.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Drag.h"
#include "DragStory.h"

namespace navsim {

struct DragDiagram {
    enum Lane { Frame, Source, Target, Approval, Host, Lanes };
    struct Arrow {
        Lane from;
        Lane to;
        std::string call;   ///< the call and its arguments
        std::string answer; ///< what it answered, "" for nothing known
    };
    struct Note {
        Lane lane;
        std::string text;
    };
    using Row = std::variant<Arrow, Note>;

    std::string title; ///< the drag's announcement
    /// What stands under each lane's name: whose drag source, whose drop target.
    std::array<std::string, Lanes> details;
    std::vector<Row> rows; ///< top to bottom, in the order things happened
    std::string outcome;   ///< the outcome line
};

/// The lane's name in its header: "frame", "drag source", ...
const char* LaneName(DragDiagram::Lane lane);
/// The lane's key for readers of the SVG: "frame", "source", "target", "approval", "host".
const char* LaneKey(DragDiagram::Lane lane);

/// Who is at an address, as Session::AddressName says: "" for nobody known.
using AddressNamer = std::function<std::string(std::uintptr_t)>;

/// The diagram of the drag from its StoryLines. A frame call goes from the
/// frame to the source (StartDrag, EndDrop, CancelDrag) or the target (the
/// rest), and a host call from that object to the frame (the frame's base
/// classes and layout), the approval, or the host's services. Addresses are
/// named by role ("<the left editor's drop target>"), those of no known
/// object by the order they first appear in ("<object 1>"), so the same drag
/// gives the same diagram in every run; decimal numbers no object has are
/// left as they are, since they may be counts.
DragDiagram DiagramOf(const DragSpec& request, const DragReport& report,
                      const std::vector<StoryLine>& lines, const AddressNamer& name);

} // namespace navsim
