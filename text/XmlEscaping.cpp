/*
 * Escapes in one pass over the input bytes, so the ampersand of an entity just written is never
 * escaped again.
 */
#include "XmlEscaping.h"

namespace text {

std::string XmlEscaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        case '\n': escaped += "&#10;"; break;
        case '\r': escaped += "&#13;"; break;
        case '\t': escaped += "&#9;"; break;
        default:
            // The cast keeps UTF-8 bytes, negative where char is signed, out of this branch.
            if (static_cast<unsigned char>(c) < 0x20)
                escaped += "&#xFFFD;";
            else
                escaped += c;
        }
    }
    return escaped;
}

} // namespace text
