// What the drags of a studio session changed in its editors' trees.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "ProductTree.h"

namespace navsim {
class Session;
}

namespace studio {

/// Takes a snapshot of every editor's tree when made; Print shows each tree
/// as it is now, with the nodes added since marked "+" and those removed "-".
class TreeChanges {
public:
    explicit TreeChanges(const navsim::Session& session);
    void Print(std::ostream& out, const navsim::Session& session) const;

private:
    std::map<std::string, hostsim::ProductTree> _before;
};

} // namespace studio
