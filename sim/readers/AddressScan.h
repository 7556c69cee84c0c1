// Where a line of the module or of the host writes an object's address: in
// decimal, as the module's trace lines do, or 0x-hexadecimal, as the host's
// calls do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace navsim {

struct WrittenAddress {
    std::size_t begin = 0; ///< where it starts in the line
    std::size_t size = 0;  ///< how many characters it takes there
    std::uintptr_t value = 0;
    bool hexadecimal = false;
};

/// Every number of `line` that may be an address: each 0x-hexadecimal one,
/// and each decimal run of six digits or more (shorter ones are counts and
/// coordinates), in the order they are written.
std::vector<WrittenAddress> AddressesIn(const std::string& line);

} // namespace navsim
