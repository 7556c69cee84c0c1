// The drag services' clipboards: what the drag clipboard holds, with a
// reference of its own to each, and the last user-interface drag started.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ZORBaseUnknown_var.h"

namespace hostsim::internal {

struct Clipboards {
    std::vector<ZORBaseUnknown_var> components;
    std::vector<ZORBaseUnknown_var> paths;
    std::optional<unsigned long> lastUIDragEffects;
    std::function<void()> startUIDragHook;

    /// Empties the drag clipboard, giving its references back, and forgets
    /// the last drag's effects and the hook.
    void Reset();

    /// The one set of clipboards, never destroyed.
    static Clipboards& Instance()
    {
        static Clipboards* const clipboards = new Clipboards;
        return *clipboards;
    }
};

} // namespace hostsim::internal
