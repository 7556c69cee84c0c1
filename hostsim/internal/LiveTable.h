// The live components, in one dense array. Each component keeps its place in
// the array and the notes on it in itself, so that noting a component made,
// handed out or destroyed touches the component and one slot of the array,
// however many are alive; a destroyed one's place goes to the last.
#pragma once

#include <cstddef>
#include <vector>

#include "ZORBaseUnknown.h"

namespace hostsim::internal {

class LiveTable {
public:
    using Entry = ZORBaseUnknown::LiveNotes;

    /// Notes `object` alive, with its entry all zero.
    Entry& Insert(const ZORBaseUnknown* object);
    /// The entry of `object`, or null when it is not alive. `object` is a
    /// component's storage, alive or in the quarantine.
    Entry* Find(const ZORBaseUnknown* object) const;
    /// Whether `object` is alive, found without reading it: it may be storage
    /// long given back. A search of the whole array, for tests that ask.
    bool Contains(const ZORBaseUnknown* object) const;
    void Erase(const ZORBaseUnknown* object);
    std::size_t Size() const { return _objects.size(); }

    /// Calls `visit` with each live component and its entry, in no particular
    /// order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const ZORBaseUnknown* object : _objects)
            visit(object, object->_liveNotes);
    }

private:
    std::vector<const ZORBaseUnknown*> _objects;
};

} // namespace hostsim::internal
