// How GoogleTest prints the stand-in host's values in a failure message: as
// the host would name them, not as bytes.
#pragma once

#include <ostream>

#include "ProductTree.h"
#include "control/Panel.h"

namespace hostsim {

inline void PrintTo(const ProductTree::Node& node, std::ostream* out)
{
    *out << node.path << " (" << node.component << ", depth " << node.depth
         << (node.readOnly ? ", read-only" : "") << ")";
}

inline void PrintTo(const ProductTree& tree, std::ostream* out)
{
    *out << "\n" << tree.Print();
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
