/// @file
/// Text as a JSON string.
#pragma once

#include <string>

namespace text {

/// `text` between double quotes, with the quote, the backslash and every
/// control character escaped (\n, \r and \t by name, the others as \u00XX).
/// Other bytes pass as they are.
std::string JsonQuoted(const std::string& text);

} // namespace text
