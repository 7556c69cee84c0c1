/// @file
/// Text in XML, as an attribute's value or as character data.
#pragma once

#include <string>

namespace text {

/// `text` with the five markup characters as entities (&amp; &lt; &gt; &quot;
/// &apos;) and the line ends and tabs as character references (&#10; &#13;
/// &#9;), which an attribute's value keeps. The other control characters,
/// which XML 1.0 cannot hold at all, become U+FFFD, the replacement
/// character (&#xFFFD;). Other bytes pass as they are.
std::string XmlEscaped(const std::string& text);

} // namespace text
