/*
 * Parses JSON text by recursive descent, in one forward pass that builds the tree of values as it
 * goes. Parse hands the text to a Reader, whose Value picks the kind of value from the next byte;
 * objects and arrays call Value again for what they hold. The methods share the position _at, and
 * each leaves it just past what it took. A fault travels up as false, with its description kept in
 * error.
 */
#include "JsonValue.h"

#include <cstdlib>

namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : _text(text) {}

    bool Value(JsonValue& value, int depth)
    {
        Blanks();
        // The root is at depth 0, so 65 levels may nest; the limit bounds the recursion and with
        // it the stack used.
        if (depth > 64)
            return Fail("nested too deep");
        if (_at >= _text.size())
            return Fail("a value expected");
        char c = _text[_at];
        if (c == '{')
            return Object(value, depth);
        if (c == '[')
            return Array(value, depth);
        if (c == '"') {
            value.type = JsonValue::Type::String;
            return String(value.string);
        }
        // Word moves on only when it matches, so the words can be tried in turn. In "trueish" it
        // takes "true", and the caller then fails on the "ish" left over.
        if (Word("true") || Word("false")) {
            value.type = JsonValue::Type::Boolean;
            value.boolean = c == 't';
            return true;
        }
        // Nothing is set here: value must come in newly made, with its type still Null.
        if (Word("null"))
            return true;
        return Number(value);
    }

    bool End()
    {
        Blanks();
        return _at == _text.size() || Fail("text after the value");
    }

    std::string error;

private:
    bool Fail(const std::string& what)
    {
        // The first fault is kept, as it is the one nearest the cause.
        if (error.empty())
            error = "at byte " + std::to_string(_at) + ": " + what;
        return false;
    }

    void Blanks()
    {
        while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\t' ||
                                      _text[_at] == '\n' || _text[_at] == '\r'))
            ++_at;
    }

    bool Word(const char* word)
    {
        std::string expected(word);
        if (_text.compare(_at, expected.size(), expected) != 0)
            return false;
        _at += expected.size();
        return true;
    }

    bool Next(char c)
    {
        Blanks();
        if (_at < _text.size() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }

    bool Object(JsonValue& value, int depth)
    {
        value.type = JsonValue::Type::Object;
        ++_at;
        // The empty object is settled here because the loop insists on a name, which also refuses
        // a comma before the '}'.
        if (Next('}'))
            return true;
        do {
            std::string key;
            Blanks();
            if (_at >= _text.size() || _text[_at] != '"')
                return Fail("a member's name expected");
            if (!String(key))
                return false;
            if (!Next(':'))
                return Fail("':' expected");
            // This must come before members[key] below, which creates the entry.
            if (value.members.count(key))
                return Fail("member written twice: " + key);
            if (!Value(value.members[key], depth + 1))
                return false;
            value.keys.push_back(key);
        } while (Next(','));
        return Next('}') || Fail("',' or '}' expected");
    }

    bool Array(JsonValue& value, int depth)
    {
        value.type = JsonValue::Type::Array;
        ++_at;
        if (Next(']'))
            return true;
        do {
            value.items.emplace_back();
            if (!Value(value.items.back(), depth + 1))
                return false;
        } while (Next(','));
        return Next(']') || Fail("',' or ']' expected");
    }

    bool String(std::string& text)
    {
        ++_at; // the opening quote
        while (_at < _text.size() && _text[_at] != '"') {
            char c = _text[_at++];
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character in a string");
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash as the last byte ends the loop, to be reported as an unended string.
            if (_at >= _text.size())
                break;
            char escaped = _text[_at++];
            const std::string from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
            // The two strings pair up by index: 'n' is at 5 in from, and a line feed is at 5 in
            // to.
            std::size_t known = from.find(escaped);
            if (known != std::string::npos) {
                text += to[known];
            } else if (escaped == 'u' && _at + 4 <= _text.size()) {
                // The writer escapes control characters only: one byte each.
                unsigned long code = std::strtoul(_text.substr(_at, 4).c_str(), nullptr, 16);
                _at += 4;
                text += static_cast<char>(code);
            } else {
                return Fail("an unknown escape");
            }
        }
        return (_at < _text.size() && _text[_at++] == '"') || Fail("an unended string");
    }

    bool Number(JsonValue& value)
    {
        const char* begin = _text.c_str() + _at;
        char* end = nullptr;
        value.number = std::strtod(begin, &end);
        if (end == begin)
            return Fail("a value expected");
        // The part strtod took decides integral: "1000" is integral, "1e3" and "1.0" are not.
        std::string written(begin, static_cast<std::size_t>(end - begin));
        value.type = JsonValue::Type::Number;
        value.integral = written.find_first_of(".eE") == std::string::npos;
        _at += written.size();
        return true;
    }

    // Held by reference, so the text must outlive the Reader.
    const std::string& _text;
    std::size_t _at = 0;
};

} // namespace

JsonValue JsonValue::Parse(const std::string& text, std::string& error)
{
    Reader reader(text);
    JsonValue value;
    // On a fault the half-filled value is dropped; on success error is left as it was.
    if (!reader.Value(value, 0) || !reader.End()) {
        error = reader.error;
        return JsonValue();
    }
    return value;
}
