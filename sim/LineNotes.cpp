#include "LineNotes.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace navsim {

namespace {

/// Shorter runs of digits are counts and coordinates, not addresses.
constexpr std::size_t addressDigits = 6;

/// The module writes this call without ending the line, so that the next
/// line follows on the same one.
const char* const runOn = "GetApprovedDragEffectsPLMNavDropSource::CanDrag";

bool Digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool HexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

LineNotes::LineNotes(std::function<std::string(std::uintptr_t)> name) : _name(std::move(name)) {}

void LineNotes::NoteAddress(const std::string& written, std::uintptr_t address,
                            std::vector<std::string>& notes)
{
    if (address == 0)
        return;
    // Asked every time: a destroyed object's address may come back as another's.
    std::string who = _name(address);
    if (who.empty())
        return;
    std::string& told = _told[address];
    if (told == who)
        return;
    told = who;
    notes.emplace_back(written + " = " + who);
}

std::vector<std::string> LineNotes::For(const std::string& line)
{
    std::vector<std::string> notes;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line.compare(i, 2, "0x") == 0 && i + 2 < line.size() && HexDigit(line[i + 2])) {
            std::size_t end = i + 2;
            while (end < line.size() && HexDigit(line[end]))
                ++end;
            std::string written = line.substr(i, end - i);
            NoteAddress(written, std::strtoull(written.c_str() + 2, nullptr, 16), notes);
            i = end;
        } else if (Digit(line[i])) {
            std::size_t end = i;
            while (end < line.size() && Digit(line[end]))
                ++end;
            std::string written = line.substr(i, end - i);
            if (written.size() >= addressDigits)
                NoteAddress(written, std::strtoull(written.c_str(), nullptr, 10), notes);
            i = end;
        } else {
            ++i;
        }
    }
    if (!_toldRunOn && line.find(runOn) != std::string::npos) {
        _toldRunOn = true;
        notes.emplace_back(
            "CanDrag writes its call without ending the line, so its answer runs on");
    }
    return notes;
}

} // namespace navsim
