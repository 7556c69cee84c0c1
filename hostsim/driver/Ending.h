// How a toolkit ends a drag, for every frame and the simulator's scripts.
#pragma once

namespace hostsim {

enum class Ending {
    Drop,    ///< released over the pointer's last position, a node of the target
    Outside, ///< released over no node: over the target outside its nodes, or outside every editor
    Cancel   ///< abandoned (Escape, or the toolkit's own cancel)
};

} // namespace hostsim
