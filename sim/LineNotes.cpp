#include "LineNotes.h"

#include <utility>

#include "AddressScan.h"

namespace navsim {

namespace {

/// The module writes this call without ending the line, so that the next
/// line follows on the same one.
const char* const runOn = "GetApprovedDragEffectsPLMNavDropSource::CanDrag";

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

} // namespace navsim
