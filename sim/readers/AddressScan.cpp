/*
 * Scans a line once from left to right and collects the numbers that may be addresses. At each
 * position a 0x prefix is tried before a decimal run, and the scan goes on behind the run it read,
 * so no number is found twice.
 */
#include "AddressScan.h"

#include <cctype>
#include <cstdlib>

namespace navsim {

namespace {

constexpr std::size_t addressDigits = 6;

bool Digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool HexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::vector<WrittenAddress> AddressesIn(const std::string& line)
{
    std::vector<WrittenAddress> found;
    std::size_t i = 0;
    while (i < line.size()) {
        // In "0xg" no hex digit follows, so its "0" is read as a short decimal run.
        if (line.compare(i, 2, "0x") == 0 && i + 2 < line.size() && HexDigit(line[i + 2])) {
            std::size_t end = i + 2;
            while (end < line.size() && HexDigit(line[end]))
                ++end;
            found.push_back({i, end - i, std::strtoull(line.c_str() + i + 2, nullptr, 16), true});
            i = end;
        } else if (Digit(line[i])) {
            std::size_t end = i;
            while (end < line.size() && Digit(line[end]))
                ++end;
            // "123456" is kept, "12345" is passed over whole.
            if (end - i >= addressDigits)
                found.push_back({i, end - i, std::strtoull(line.c_str() + i, nullptr, 10), false});
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

} // namespace navsim
