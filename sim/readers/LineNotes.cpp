#include "LineNotes.h"

#include <cstring>
#include <utility>

#include "AddressScan.h"

namespace navsim {

namespace {

/// The module writes this call without ending the line, so that the next
/// line follows on the same one.
const char* const runOn = "GetApprovedDragEffectsPLMNavDropSource::CanDrag";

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

std::vector<std::string> LineNotes::For(const std::string& line)
{
    std::vector<std::string> notes;
    for (const WrittenAddress& address : AddressesIn(line))
        NoteAddress(line.substr(address.begin, address.size), address.value, notes);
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
    for (const WrittenAddress& address : AddressesIn(line)) {
        named.append(line, from, address.begin - from);
        from = address.begin + address.size;
        std::string who = address.value == 0 ? "" : _name(address.value);
        if (!who.empty())
            _roles[address.value] = Role(who);
        auto known = _roles.find(address.value);
        // A long decimal number nobody is at is a count, not an address.
        if (known != _roles.end())
            named += "<" + known->second + ">";
        else if (address.hexadecimal && address.value != 0) {
            const int number = _unknown.emplace(address.value, _unknown.size() + 1).first->second;
            named += "<object " + std::to_string(number) + ">";
        } else
            named.append(line, address.begin, address.size);
    }
    return named.append(line.substr(from));
}

} // namespace navsim
