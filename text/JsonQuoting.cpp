/*
 * Builds the literal in one pass over the bytes, so UTF-8 sequences go through unchanged.
 */
#include "JsonQuoting.h"

#include <cstdio>

namespace text {

std::string JsonQuoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would be escaped as controls.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

} // namespace text
