// The tools' one quoting of JSON strings and one escaping of XML, as a table
// of strings: markup, line ends, tabs and the other control characters, and
// bytes beyond ASCII, which pass as they are.
#include <gtest/gtest.h>

#include <string>

#include "JsonQuoting.h"
#include "XmlEscaping.h"

namespace {

struct Case {
    std::string text;
    std::string json; // JsonQuoted
    std::string xml;  // XmlEscaped
};

const Case Cases[] = {
    {"", "\"\"", ""},
    {"garage/shelf", "\"garage/shelf\"", "garage/shelf"},
    {"a\"b\\c", "\"a\\\"b\\\\c\"", "a&quot;b\\c"},
    {"<x a='1'>&amp;</x>", "\"<x a='1'>&amp;</x>\"",
     "&lt;x a=&apos;1&apos;&gt;&amp;amp;&lt;/x&gt;"},
    {"line\nnext\r\nlast", "\"line\\nnext\\r\\nlast\"", "line&#10;next&#13;&#10;last"},
    {"a\tb", "\"a\\tb\"", "a&#9;b"},
    {std::string("nul\0x", 5), "\"nul\\u0000x\"", "nul&#xFFFD;x"},
    {"\x01\x1b\x1f", "\"\\u0001\\u001b\\u001f\"", "&#xFFFD;&#xFFFD;&#xFFFD;"},
    {"\x7f", "\"\x7f\"", "\x7f"},
    {"caf\xc3\xa9 \xe2\x86\x92 \xff", "\"caf\xc3\xa9 \xe2\x86\x92 \xff\"",
     "caf\xc3\xa9 \xe2\x86\x92 \xff"},
};

TEST(EscapingTest, EveryStringOfTheTableIsQuotedAndEscaped)
{
    for (const Case& one : Cases) {
        EXPECT_EQ(text::JsonQuoted(one.text), one.json) << one.text;
        EXPECT_EQ(text::XmlEscaped(one.text), one.xml) << one.text;
    }
}

} // namespace
