// The stand-in host's journal state, one instance per process. Internal to
// the host: neither the module nor the tests include it. Each other facility
// keeps its own state beside it in this folder.
#pragma once

#include <string>
#include <vector>

namespace hostsim::internal {

struct State {
    bool journaling = true;
    std::vector<std::string> journal;
};

/// The host's state. Never destroyed: the module's exit functions still trace
/// after the host's own statics would be gone.
inline State& S()
{
    static State* const state = new State;
    return *state;
}

} // namespace hostsim::internal
