// Checks JSON values against a JSON Schema, for tests of what a program
// writes. It knows the part of the language our schemas use: "type"
// (object, array, string, integer, number, boolean, null), "properties",
// "required", "additionalProperties": false, "items", "enum", "minimum" and
// "$ref" to "#/$defs/NAME". A schema that uses any other keyword is refused,
// so that nothing in it goes unchecked.
#pragma once

#include <string>

#include "JsonValue.h"

class JsonSchema {
public:
    /// The schema written in `text`; `error` says what is wrong with it.
    JsonSchema(const std::string& text, std::string& error);

    /// What is wrong with `value`, with the path of the part at fault
    /// ("/feedback/0/effect: not one of ..."); "" when it matches.
    std::string Check(const JsonValue& value) const;

private:
    std::string CheckAt(const JsonValue& schema, const JsonValue& value,
                        const std::string& where) const;
    std::string KnownKeywords(const JsonValue& schema, const std::string& where) const;

    JsonValue _schema;
};
