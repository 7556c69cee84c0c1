#include "internal/LiveTable.h"

#include <algorithm>
#include <cstdint>

namespace hostsim::internal {

namespace {

// The place of a component that is not among the live ones.
const std::uint32_t NoSlot = UINT32_MAX;

} // namespace

LiveTable::Entry& LiveTable::Insert(const ZORBaseUnknown* object)
{
    object->_liveSlot = static_cast<std::uint32_t>(_objects.size());
    _objects.push_back(object);
    object->_liveNotes = Entry{0, 0, 0, 0};
    return object->_liveNotes;
}

LiveTable::Entry* LiveTable::Find(const ZORBaseUnknown* object) const
{
    if (!object)
        return nullptr;
    const std::uint32_t slot = object->_liveSlot;
    if (slot >= _objects.size() || _objects[slot] != object)
        return nullptr;
    return &object->_liveNotes;
}

bool LiveTable::Contains(const ZORBaseUnknown* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void LiveTable::Erase(const ZORBaseUnknown* object)
{
    if (!Find(object))
        return;
    const ZORBaseUnknown* last = _objects.back();
    _objects[object->_liveSlot] = last;
    last->_liveSlot = object->_liveSlot;
    _objects.pop_back();
    object->_liveSlot = NoSlot;
}

} // namespace hostsim::internal
