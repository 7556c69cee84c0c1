// A JSON value read from text, for tests that check what a program wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

/// One JSON value: an object, an array, a string, a number, a boolean or null.
class JsonValue {
public:
    enum class Type { Null, Boolean, Number, String, Array, Object };

    /// The value `text` holds, with nothing but blanks around it; on a
    /// fault, null with `error` saying where and what.
    static JsonValue Parse(const std::string& text, std::string& error);

    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    bool integral = false; ///< a number written without fraction or exponent
    std::string string;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
    std::vector<std::string> keys; ///< the members' names as written, in order
};
