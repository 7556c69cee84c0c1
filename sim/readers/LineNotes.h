// What a reader of the module's trace lines and the host's calls needs told
// once: whose the addresses are, and why one of the module's lines runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace navsim {

/// Remembers what it has told, so that each address is named where it first
/// appears, and again where it has come to be another object's.
class LineNotes {
public:
    /// `name` says who is at an address, "" for nobody known.
    explicit LineNotes(std::function<std::string(std::uintptr_t)> name);

    /// The notes `line` calls for: "94053990915488 = the left editor's drop
    /// target" for each address (decimal or 0x-hexadecimal) in it named for
    /// the first time, and a word on the CanDrag line that runs on.
    std::vector<std::string> For(const std::string& line);
    /// `line` with each address in it written as the role of the object
    /// there ("<left drop target>"), or as "<object N>" for a hexadecimal
    /// one nobody is known at, numbered as they first appear; the same in
    /// every run. A decimal number nobody is at stays: it is a count.
    std::string Named(const std::string& line);

private:
    void NoteAddress(const std::string& written, std::uintptr_t address,
                     std::vector<std::string>& notes);

    std::function<std::string(std::uintptr_t)> _name;
    std::map<std::uintptr_t, std::string> _told; ///< the name last told for each address
    std::map<std::uintptr_t, int> _unknown;      ///< the number of each address nobody is at
    /// The role last written for each address: a line an object writes as
    /// it goes names it after it is no longer known.
    std::map<std::uintptr_t, std::string> _roles;
    bool _toldRunOn = false;
};

} // namespace navsim
