// How GoogleTest prints the stand-in host's values in a failure message: as
// the host would name them, not as bytes.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "ProductTree.h"
#include "control/Panel.h"

namespace hostsim {

inline void PrintTo(const ProductTree::Node& node, std::ostream* out)
{
    *out << node.name << " (" << node.component << ", depth " << node.depth
         << (node.readOnly ? ", read-only" : "") << ")";
}

inline void PrintTo(const ProductTree& tree, std::ostream* out)
{
    for (const ProductTree::Node& node : tree.Nodes()) {
        *out << "\n" << std::string(static_cast<std::size_t>(node.depth) * 2, ' ');
        PrintTo(node, out);
    }
}

namespace control {
inline void PrintTo(const TraceCall& call, std::ostream* out)
{
    *out << call.operation << "(\"" << call.text << "\"";
    if (call.operation == "TraPutXLN")
        *out << ", " << call.value;
    *out << ") on \"" << call.tag << "\"";
}
} // namespace control

} // namespace hostsim
