// The parts of the editors' trees that a drag changed, printed from what the
// model reported it pasted and cut: for each editor, the path down to each
// node whose children changed, those children with the added ("+") and the
// removed ("-") marked, and what came and went with them.
#pragma once

#include <ostream>
#include <vector>

#include "Drag.h"

namespace navsim {

class Session;

class ChangeView {
public:
    /// A node with more children than this shows only those that changed.
    static constexpr std::size_t ShownChildren = 20;

    /// Prints the editors the changes touch, in the session's order; "(no
    /// tree changed)" when none. Costs what the drag changed,
    /// not what the editors show.
    static void Print(std::ostream& out, const Session& session,
                      const std::vector<TreeChange>& changes);
};

} // namespace navsim
