#include "internal/LiveTable.h"

#include <utility>

namespace hostsim::internal {

namespace {

// Three quarters full at most; a quarter after halving, so that a table
// shrinking and growing around one size does not rehash at every change.
const std::size_t SmallestTable = 64;

bool TooFull(std::size_t size, std::size_t slots)
{
    return size * 4 > slots * 3;
}
bool TooEmpty(std::size_t size, std::size_t slots)
{
    return slots > SmallestTable && size * 8 < slots;
}

} // namespace

std::size_t LiveTable::Home(const ZORBaseUnknown* object) const
{
    // Fibonacci hashing: the multiplication spreads the address's middle
    // bits, where heap addresses differ, into the top ones taken, so that
    // the regular strides of the heap make no runs of full slots.
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(object);
    return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> _shift);
}

LiveTable::Entry& LiveTable::Insert(const ZORBaseUnknown* object)
{
    if (TooFull(_size + 1, _slots.size()))
        Rehash(_slots.empty() ? SmallestTable : _slots.size() * 2);
    std::size_t slot = Home(object);
    while (_slots[slot].object && _slots[slot].object != object)
        slot = Next(slot);
    Entry& entry = _slots[slot];
    if (!entry.object)
        ++_size;
    entry = Entry{object, 0, 0, 0, 0};
    return entry;
}

const LiveTable::Entry* LiveTable::Find(const ZORBaseUnknown* object) const
{
    if (_slots.empty() || !object)
        return nullptr;
    for (std::size_t slot = Home(object); _slots[slot].object; slot = Next(slot))
        if (_slots[slot].object == object)
            return &_slots[slot];
    return nullptr;
}

LiveTable::Entry* LiveTable::Find(const ZORBaseUnknown* object)
{
    return const_cast<Entry*>(std::as_const(*this).Find(object));
}

void LiveTable::Erase(const ZORBaseUnknown* object)
{
    const Entry* found = Find(object);
    if (!found)
        return;
    // Backward shift: each entry after the hole whose probe began at or
    // before the hole moves into it, so that no probe meets a gap early.
    std::size_t hole = static_cast<std::size_t>(found - _slots.data());
    for (std::size_t slot = Next(hole); _slots[slot].object; slot = Next(slot)) {
        const std::size_t home = Home(_slots[slot].object);
        const bool staysPut =
            hole < slot ? hole < home && home <= slot : hole < home || home <= slot;
        if (staysPut)
            continue;
        _slots[hole] = _slots[slot];
        hole = slot;
    }
    _slots[hole] = Entry{nullptr, 0, 0, 0, 0};
    --_size;
    if (TooEmpty(_size, _slots.size()))
        Rehash(_slots.size() / 2);
}

void LiveTable::Rehash(std::size_t slots)
{
    std::vector<Entry> old(slots, Entry{nullptr, 0, 0, 0, 0});
    old.swap(_slots);
    _shift = 64;
    for (std::size_t bits = slots; bits > 1; bits /= 2)
        --_shift;
    for (const Entry& entry : old) {
        if (!entry.object)
            continue;
        std::size_t slot = Home(entry.object);
        while (_slots[slot].object)
            slot = Next(slot);
        _slots[slot] = entry;
    }
}

} // namespace hostsim::internal
