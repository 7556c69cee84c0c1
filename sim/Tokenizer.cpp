/*
 * Cuts a script line into words with their columns, in one pass of a single index that never moves
 * back, and makes text fit to quote in messages. Split passes a control character through Visible
 * before reporting it, and Excerpt shortens first and escapes afterwards, so its limit counts
 * bytes of the original text.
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

bool IsControl(char c)
{
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
}

} // namespace

// The problem is written only on failure; a blank line or a comment gives no words and leaves it
// untouched.
std::vector<Token> Tokenizer::Split(const std::string& line, Problem& problem)
{
    std::vector<Token> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        Token word;
        word.column = static_cast<int>(i) + 1;
        bool quoted = line[i] == '"';
        if (quoted)
            ++i;
        // An unquoted word ends only at a blank, so a"b#c is one word, quote and hash included.
        while (i < line.size() && (quoted ? line[i] != '"' : !IsBlank(line[i]))) {
            if (IsControl(line[i])) {
                problem = ScriptError{"unexpected control character", Visible(line.substr(i, 1))};
                return {};
            }
            word.text += line[i++];
        }
        if (quoted) {
            if (i == line.size()) {
                // The column counts from 1, so one less is the index of the opening quote.
                problem = ScriptError{"quote not closed", line.substr(word.column - 1)};
                return {};
            }
            ++i;
        }
        // For "a b" at the start of a line, the index is 5 after the closing quote, so column is 1
        // and end is 6.
        word.end = static_cast<int>(i) + 1;
        words.push_back(std::move(word));
    }
    return words;
}

std::string Tokenizer::Visible(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string visible;
    for (char c : text) {
        if (!IsControl(c)) {
            visible += c;
            continue;
        }
        unsigned char byte = static_cast<unsigned char>(c);
        visible += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
    }
    return visible;
}

std::string Tokenizer::Excerpt(const std::string& text, std::size_t most)
{
    if (text.size() <= most)
        return Visible(text);
    // The text is longer than the limit here, so the byte at this index exists.
    std::size_t end = most;
    // Back to the first byte of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return Visible(text.substr(0, end)) + "[...]";
}

bool Tokenizer::SameWord(const std::string& word, const std::string& known)
{
    // The sizes are compared first because std::equal reads as many characters of the second word
    // as the first one has.
    return word.size() == known.size() &&
           std::equal(word.begin(), word.end(), known.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace navsim
