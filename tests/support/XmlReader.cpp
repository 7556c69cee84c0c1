/*
 * Reads an XML document by recursive descent into a tree of XmlElement, and searches that tree.
 * ReadXml runs a Reader over the text: Document takes what surrounds the root, and Element reads
 * one element and calls itself for each child. The Reader's methods share the position _at and
 * report a fault by throwing from Fail, which ReadXml turns into false and a message. Attribute,
 * All and AllText then work on the finished tree alone.
 */
#include "XmlReader.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : _text(text) {}

    void Document(XmlElement& root)
    {
        // The declaration is passed over unread, and is taken only at the very first byte, since
        // Misc has not yet skipped any blanks.
        if (Ahead("<?xml"))
            Skip("?>");
        Misc();
        Element(root);
        Misc();
        if (_at != _text.size())
            Fail("content after the root element");
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error(what + " at byte " + std::to_string(_at));
    }

    bool Ahead(const char* word) const
    {
        // Near the end of the text compare sees a shorter piece, which simply does not match.
        return _text.compare(_at, std::string(word).size(), word) == 0;
    }

    void Skip(const char* end)
    {
        std::size_t found = _text.find(end, _at);
        if (found == std::string::npos)
            Fail(std::string("no ") + end);
        _at = found + std::string(end).size();
    }

    void Blanks()
    {
        while (_at < _text.size() && std::string(" \t\r\n").find(_text[_at]) != std::string::npos)
            ++_at;
    }

    /// Blanks and comments between the parts of the document.
    void Misc()
    {
        for (Blanks(); Ahead("<!--"); Blanks())
            Skip("-->");
    }

    char Next()
    {
        if (_at >= _text.size())
            Fail("the document ends early");
        return _text[_at++];
    }

    void Expect(char c)
    {
        if (Next() != c)
            Fail(std::string("'") + c + "' expected");
    }

    std::string Name()
    {
        std::size_t begin = _at;
        // The cast matters: isalnum is undefined for the negative values a plain char can have.
        while (_at < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_at])) ||
                                      std::string("_-.:").find(_text[_at]) != std::string::npos))
            ++_at;
        if (_at == begin)
            Fail("a name expected");
        return _text.substr(begin, _at - begin);
    }

    // Writes the code's bits six to a byte from the low end, with the rest in a lead byte that
    // tells the length. For 0xe9, 0xe9 >> 6 is 3 and the low six bits are 0x29, giving the bytes
    // c3 a9.
    static void AppendUtf8(std::string& out, unsigned long code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    // Called with _at just past the '&'. The result goes straight to out and is not scanned again,
    // so "&amp;lt;" gives the text "&lt;" and an escaped '<' never starts markup.
    void Reference(std::string& out)
    {
        std::size_t end = _text.find(';', _at);
        if (end == std::string::npos)
            Fail("an entity without ';'");
        std::string name = _text.substr(_at, end - _at);
        _at = end + 1;
        static const std::map<std::string, char> named = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        if (auto known = named.find(name); known != named.end()) {
            out += known->second;
            return;
        }
        if (name.size() < 2 || name[0] != '#')
            Fail("unknown entity &" + name + ";");
        bool hex = name[1] == 'x';
        char* stop = nullptr;
        // For "&#x41;" the name is "#x41": the digits start at index 2 and are read in base 16,
        // giving 'A'. With no digits at all, as in "&#x;", the code is 0 and is refused below.
        unsigned long code = std::strtoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
        if (*stop != '\0' || code == 0 || code > 0x10ffff ||
            (code < 0x20 && code != 9 && code != 10 && code != 13))
            Fail("a character reference XML does not allow: &" + name + ";");
        AppendUtf8(out, code);
    }

    /// Text up to the next '<' (or, in an attribute, the closing quote).
    void CharacterData(std::string& out, char stop)
    {
        // Stops before the stop character and leaves it to the caller. The end of the document
        // also ends the loop without a fault; the caller's next Expect reports it.
        while (_at < _text.size() && _text[_at] != stop) {
            char c = Next();
            // Without the cast, bytes from 0x80 up could be negative and be refused as control
            // characters.
            unsigned char byte = static_cast<unsigned char>(c);
            // With '<' as the stop character the loop ends before one gets here, so the '<' fault
            // below arises in attribute values only.
            if (c == '&')
                Reference(out);
            else if (c == '<')
                Fail("'<' in an attribute");
            else if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
                Fail("a control character");
            else
                out += c;
        }
    }

    void Element(XmlElement& element)
    {
        Expect('<');
        element.name = Name();
        while (true) {
            Blanks();
            if (Ahead("/>")) {
                _at += 2;
                return;
            }
            if (Ahead(">")) {
                ++_at;
                break;
            }
            std::string key = Name();
            Blanks();
            Expect('=');
            Blanks();
            char quote = Next();
            if (quote != '"' && quote != '\'')
                Fail("a quoted value expected");
            std::string value;
            CharacterData(value, quote);
            Expect(quote);
            // emplace leaves an existing key alone and says so, which is how a repeated attribute
            // is noticed.
            if (!element.attributes.emplace(key, value).second)
                Fail("attribute " + key + " given twice");
        }
        while (true) {
            CharacterData(element.text, '<');
            // Comments must be tested before the "<!" below, which would refuse them. The text on
            // both sides of one is joined: "a<!--x-->b" gives "ab".
            if (Ahead("<!--")) {
                Skip("-->");
            } else if (Ahead("</")) {
                _at += 2;
                if (Name() != element.name)
                    Fail("</" + element.name + "> expected");
                Blanks();
                Expect('>');
                return;
            } else if (Ahead("<![") || Ahead("<?") || Ahead("<!")) {
                Fail("markup this reader does not take");
            } else {
                // The end of the document lands here too, and the new element's Expect('<') then
                // fails. The reference to the last child stays good during the call, because the
                // call adds only to that child's own children.
                element.children.emplace_back();
                Element(element.children.back());
            }
        }
    }

    const std::string& _text;
    std::size_t _at = 0;
};

void Collect(const XmlElement& element, const std::string& name,
             std::vector<const XmlElement*>& found)
{
    for (const XmlElement& child : element.children) {
        // A match is added before its descendants, which gives document order, and is still
        // searched, so elements of the same name inside it are found too.
        if (child.name == name)
            found.push_back(&child);
        Collect(child, name, found);
    }
}

} // namespace

std::string XmlElement::Attribute(const std::string& key) const
{
    // An attribute written as empty gives "" as well; look in attributes to tell the two apart.
    auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
}

std::vector<const XmlElement*> XmlElement::All(const std::string& wanted) const
{
    // The pointers lead into this element's own tree, and hold only while it lives and its
    // children are not changed.
    std::vector<const XmlElement*> found;
    Collect(*this, wanted, found);
    return found;
}

std::string XmlElement::AllText() const
{
    // For "a<b>c</b>d" the result is "adc", since text already holds both "a" and "d".
    std::string all = text;
    for (const XmlElement& child : children)
        all += child.AllText();
    return all;
}

bool ReadXml(const std::string& document, XmlElement& root, std::string& error)
{
    try {
        // The root is filled in place, so pass an empty one: text would be appended to what it
        // holds, and attributes already there would count as repeated. After a fault it keeps the
        // part read so far.
        Reader(document).Document(root);
        return true;
    } catch (const std::runtime_error& failure) {
        error = failure.what();
        return false;
    }
}
