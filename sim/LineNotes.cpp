#include "LineNotes.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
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

/// "the left editor's drop target" as "left drop target", "the drag's
/// dialog" as "drag dialog".
std::string Role(std::string who)
{
    if (who.compare(0, 4, "the ") == 0)
        who.erase(0, 4);
    for (const char* owner : {" editor's ", "'s "}) {
        std::size_t at = who.find(owner);
        if (at != std::string::npos)
            return who.replace(at, std::strlen(owner), " ");
    }
    return who;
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

std::vector<LineNotes::Written> LineNotes::Addresses(const std::string& line)
{
    std::vector<Written> found;
    std::size_t i = 0;
    while (i < line.size()) {
        bool hex = line.compare(i, 2, "0x") == 0 && i + 2 < line.size() && HexDigit(line[i + 2]);
        if (!hex && !Digit(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = hex ? i + 2 : i;
        while (end < line.size() && (hex ? HexDigit(line[end]) : Digit(line[end])))
            ++end;
        if (hex || end - i >= addressDigits)
            found.push_back({i, end,
                             static_cast<std::uintptr_t>(std::strtoull(
                                 line.c_str() + i + (hex ? 2 : 0), nullptr, hex ? 16 : 10))});
        i = end;
    }
    return found;
}

std::vector<std::string> LineNotes::For(const std::string& line)
{
    std::vector<std::string> notes;
    for (const Written& written : Addresses(line))
        NoteAddress(line.substr(written.begin, written.end - written.begin), written.address,
                    notes);
    if (!_toldRunOn && line.find(runOn) != std::string::npos) {
        _toldRunOn = true;
        notes.emplace_back(
            "CanDrag writes its call without ending the line, so its answer runs on");
    }
    return notes;
}

std::string LineNotes::Named(const std::string& line)
{
    std::string named;
    std::size_t from = 0;
    for (const Written& written : Addresses(line)) {
        named.append(line, from, written.begin - from);
        from = written.end;
        std::string who = written.address == 0 ? "" : _name(written.address);
        if (!who.empty())
            _roles[written.address] = Role(who);
        auto known = _roles.find(written.address);
        // A long decimal number nobody is at is a count, not an address.
        bool hex = line.compare(written.begin, 2, "0x") == 0;
        if (known != _roles.end())
            named += "<" + known->second + ">";
        else if (hex && written.address != 0)
            named += "<object " +
                     std::to_string(
                         _unknown.emplace(written.address, _unknown.size() + 1).first->second) +
                     ">";
        else
            named.append(line, written.begin, written.end - written.begin);
    }
    return named.append(line.substr(from));
}

} // namespace navsim
