/// @file
/// Host strings.
#pragma once

#include <string>

/// A text owned by the string. Empty at construction.
class ZORString {
public:
    ZORString() = default;
    /// Copies `text`; null makes the string empty.
    ZORString& operator=(const char* text)
    {
        _text = text ? text : "";
        return *this;
    }
    /// Length in characters (UTF-8 continuation bytes are not counted).
    int GetLengthInChar() const
    {
        int length = 0;
        for (unsigned char c : _text)
            if ((c & 0xC0) != 0x80)
                ++length;
        return length;
    }
    /// The text, valid until the string changes.
    operator const char*() const { return _text.c_str(); }

private:
    std::string _text;
};
