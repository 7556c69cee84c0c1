/*
 * Cuts a script line into words with their columns, and makes text from a script fit to print in
 * messages. Split stops at the first error and returns no words with it. Excerpt shortens a text
 * before passing it to Visible, which relies on CharacterLength to tell whole UTF-8 characters
 * from stray bytes.
 */
#include "Tokenizer.h"

#include <algorithm>
#include <cctype>

namespace navsim {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as below
// 0x20, which would refuse UTF-8 text.
bool IsControl(char c)
{
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
}

/// The length of the UTF-8 character that starts at `at`, or 0 where no valid
/// one does (a stray continuation byte, an overlong form, a surrogate, a code
/// point past U+10FFFF or a sequence cut short).
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // The second byte's range is narrower after the leads that could go wrong.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // After 0xED the second byte stops at 0x9F, because ED A0 80 would be the surrogate U+D800;
    // after 0xF4 it stops at 0x8F, because F4 90 80 80 would be U+110000.
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

std::vector<Token> Tokenizer::Split(const std::string& line, Problem& problem)
{
    std::vector<Token> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so a#b stays one word.
        if (line[i] == '#')
            break;
        Token word;
        word.column = static_cast<int>(i) + 1;
        bool quoted = line[i] == '"';
        if (quoted)
            ++i;
        while (i < line.size() && (quoted ? line[i] != '"' : !IsBlank(line[i]))) {
            if (IsControl(line[i])) {
                problem = ScriptError{"unexpected control character", Visible(line.substr(i, 1))};
                return {};
            }
            word.text += line[i++];
        }
        if (quoted) {
            if (i == line.size()) {
                problem = ScriptError{"quote not closed", line.substr(word.column - 1)};
                return {};
            }
            ++i;
        }
        // In the line ab "c d" the first word has column 1 and end 3, the quoted one column 4 and
        // end 9.
        word.end = static_cast<int>(i) + 1;
        words.push_back(std::move(word));
    }
    return words;
}

std::string Tokenizer::Visible(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string visible;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = CharacterLength(text, i);
        if (length > 0 && !IsControl(text[i])) {
            visible.append(text, i, length);
            i += length;
            continue;
        }
        auto byte = static_cast<unsigned char>(text[i++]);
        visible += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
    }
    return visible;
}

// The limit counts bytes before escaping. With 80 and a three-byte character at offsets 78 to 80,
// the cut moves back to 78 and leaves the character out.
std::string Tokenizer::Excerpt(const std::string& text, std::size_t most)
{
    if (text.size() <= most)
        return Visible(text);
    std::size_t end = most;
    // Back to the first byte of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return Visible(text.substr(0, end)) + "[...]";
}

bool Tokenizer::SameWord(const std::string& word, const std::string& known)
{
    // Sizes are compared first because std::equal reads as many characters of `known` as `word`
    // has.
    return word.size() == known.size() &&
           std::equal(word.begin(), word.end(), known.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace navsim
