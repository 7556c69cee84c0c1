/*
 * Checks JSON values against a schema written in a small subset of JSON Schema. The constructor
 * parses the schema and has KnownKeywords walk it, so that a keyword the checker would ignore is
 * reported through error instead of passing unnoticed. Check then descends through schema and
 * value together in CheckAt. Both walks return a text for the first fault they meet and an empty
 * string when there is none, and they carry the path walked so far for the message.
 */
#include "JsonSchema.h"

#include <set>

namespace {

const char* TypeName(const JsonValue& value)
{
    switch (value.type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Boolean: return "boolean";
    case JsonValue::Type::Number: return value.integral ? "integer" : "number";
    case JsonValue::Type::String: return "string";
    case JsonValue::Type::Array: return "array";
    case JsonValue::Type::Object: return "object";
    }
    return "?";
}

bool Same(const JsonValue& a, const JsonValue& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case JsonValue::Type::Boolean: return a.boolean == b.boolean;
    case JsonValue::Type::Number: return a.number == b.number;
    case JsonValue::Type::String: return a.string == b.string;
    case JsonValue::Type::Null: return true;
    default: return false; // our enumerations list scalars only
    }
}

// The null result lets callers look a keyword up and test for its presence in one condition.
const JsonValue* Member(const JsonValue& object, const std::string& name)
{
    auto found = object.members.find(name);
    return found == object.members.end() ? nullptr : &found->second;
}

} // namespace

JsonSchema::JsonSchema(const std::string& text, std::string& error)
    : _schema(JsonValue::Parse(text, error))
{
    // Each step runs only while error is empty, so the first fault is the one reported and
    // KnownKeywords is given an object.
    if (error.empty() && _schema.type != JsonValue::Type::Object)
        error = "a schema is an object";
    if (error.empty())
        error = KnownKeywords(_schema, "");
}

std::string JsonSchema::KnownKeywords(const JsonValue& schema, const std::string& where) const
{
    static const std::set<std::string> known = {
        "$schema", "$id",  "title",    "description", "$defs",
        "$ref",    "type", "required", "properties",  "additionalProperties",
        "items",   "enum", "minimum"};
    for (const std::string& key : schema.keys) {
        if (!known.count(key))
            return where + ": the checker does not know the keyword " + key;
        const JsonValue& value = schema.members.at(key);
        if (key == "$defs" || key == "properties") {
            // The keys at this level are names chosen by the schema's writer, not keywords, so
            // only the schemas beneath them are checked.
            for (const std::string& name : value.keys) {
                std::string fault = KnownKeywords(value.members.at(name), where + "/" + name);
                if (!fault.empty())
                    return fault;
            }
        } else if (key == "items") {
            std::string fault = KnownKeywords(value, where + "/items");
            if (!fault.empty())
                return fault;
        } else if (key == "additionalProperties" &&
                   (value.type != JsonValue::Type::Boolean || value.boolean)) {
            // CheckAt tests only whether additionalProperties is present, so true or a schema here
            // would be taken for false.
            return where + ": the checker knows additionalProperties: false only";
        }
    }
    return "";
}

std::string JsonSchema::Check(const JsonValue& value) const
{
    return CheckAt(_schema, value, "");
}

std::string JsonSchema::CheckAt(const JsonValue& schema, const JsonValue& value,
                                const std::string& where) const
{
    // The root's path is empty and shown as "/", but where itself is passed on unchanged, so a
    // member "a" of the root becomes "/a" and not "//a".
    const std::string at = where.empty() ? "/" : where;
    // Only references into the root's own $defs are resolved: "#/$defs/part" looks up "part". The
    // target replaces this schema, so keywords standing beside $ref are not looked at. The path
    // stays the same because the value does.
    if (const JsonValue* ref = Member(schema, "$ref")) {
        const std::string prefix = "#/$defs/";
        const JsonValue* defs = Member(_schema, "$defs");
        const JsonValue* target = defs && ref->string.compare(0, prefix.size(), prefix) == 0
                                      ? Member(*defs, ref->string.substr(prefix.size()))
                                      : nullptr;
        if (!target)
            return at + ": unknown $ref " + ref->string;
        return CheckAt(*target, value, where);
    }
    if (const JsonValue* type = Member(schema, "type")) {
        std::string actual = TypeName(value);
        // A whole number is named "integer", so it must also be let through where "number" is
        // asked for; 1.5 does not fit "integer".
        bool fits = actual == type->string || (type->string == "number" && actual == "integer");
        if (!fits)
            return at + ": a " + actual + " where a " + type->string + " belongs";
    }
    if (const JsonValue* options = Member(schema, "enum")) {
        bool listed = false;
        for (const JsonValue& option : options->items)
            listed = listed || Same(option, value);
        if (!listed)
            return at + ": not one of the values allowed: " +
                   (value.type == JsonValue::Type::String ? value.string : TypeName(value));
    }
    // The limit itself is allowed: with a minimum of 0, 0 passes and -1 fails. Values that are not
    // numbers are left to the type keyword.
    if (const JsonValue* minimum = Member(schema, "minimum"))
        if (value.type == JsonValue::Type::Number && value.number < minimum->number)
            return at + ": below the minimum";
    if (value.type == JsonValue::Type::Object) {
        if (const JsonValue* required = Member(schema, "required"))
            for (const JsonValue& name : required->items)
                if (!Member(value, name.string))
                    return at + ": no member " + name.string;
        const JsonValue* properties = Member(schema, "properties");
        const JsonValue* additional = Member(schema, "additionalProperties");
        for (const std::string& key : value.keys) {
            const JsonValue* property = properties ? Member(*properties, key) : nullptr;
            // Without a properties keyword, every member counts as one the schema does not have.
            if (!property && additional)
                return at + ": a member the schema does not have: " + key;
            if (property) {
                std::string fault = CheckAt(*property, value.members.at(key), where + "/" + key);
                if (!fault.empty())
                    return fault;
            }
        }
    }
    if (value.type == JsonValue::Type::Array)
        if (const JsonValue* items = Member(schema, "items"))
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                // Elements are named by their index from 0, so a fault in the third element of
                // "parts" is reported at "/parts/2".
                std::string fault =
                    CheckAt(*items, value.items[i], where + "/" + std::to_string(i));
                if (!fault.empty())
                    return fault;
            }
    return "";
}
