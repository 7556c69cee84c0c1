// The demonstration as a script: navdnd-sim plays it when given no script.
#pragma once

namespace navsim {

/// A copy with Control, a move, a drop refused because the component would
/// contain itself, a drop onto a read-only component, a cancelled drag, and
/// a move out of a read-only component that can only copy; each checked by
/// its `expect` lines.
const char* DemonstrationScript();

} // namespace navsim
