// What a drag would do and what it did, in words for the person dragging:
// the status line while the pointer moves, and the outcome after release.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include "ZORCom.h"

namespace navsim {
class Session;
struct DragReport;
} // namespace navsim

namespace studio {

/// One moment of a drag over an editor: the node under the pointer, the
/// feedback the drop target gave there, the keys held, and what the
/// document approval answered for that node, when it was asked.
struct DragMoment {
    std::string node; ///< "" over no node
    unsigned long effect = 0;
    unsigned long keys = 0;
    std::optional<HRESULT> answer;

    bool operator==(const DragMoment& other) const
    {
        return node == other.node && effect == other.effect && keys == other.keys &&
               answer == other.answer;
    }
    bool operator!=(const DragMoment& other) const { return !(*this == other); }
};

/// What a release would do now: "Move lamp onto frame", "Copy lamp onto
/// frame (Control held)", "Copy only: pump sits in a read-only component
/// ...", "No drop: catalogue is read-only", "No drop: front-wheel would
/// contain itself". The dragged nodes and the allowed effects are the
/// session's drag in progress.
QString MomentWords(navsim::Session& session, const DragMoment& moment);
/// Words for the pointer outside every editor.
QString OutsideWords();
/// What the drag did: what moved or was copied (with the new names of those
/// the paste renamed, "bell, as bell-2"), how many, and where to (the node in
/// the editor `to`); or why nothing was.
QString OutcomeWords(const navsim::DragReport& report, const std::string& to);
/// A drag that changed a tree as an edit's step: "move of lamp onto
/// bicycle/frame", "copy of lamp and bell onto garage".
QString StepName(const navsim::DragReport& report);
/// The name a node's path ends in: its instance's, or the root's.
QString NodeName(const std::string& path);
/// The dragged nodes by name: "lamp", "lamp and bell", "lamp and 2 more".
QString DraggedNames(const std::vector<std::string>& dragged);

} // namespace studio
