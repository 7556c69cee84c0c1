// The live components by address, in one flat array: open addressing with
// linear probing. Noting a component made or destroyed touches a cache line
// or two and allocates nothing but when the table grows or shrinks, however
// many are alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ZORBaseUnknown;

namespace hostsim::internal {

class LiveTable {
public:
    /// One live component, in 16 bytes: four to a cache line. `call`, `step`
    /// and `released` index the registry's names, 0 for none.
    struct Entry {
        const ZORBaseUnknown* object; ///< null in a free slot
        std::uint64_t serial : 40;    ///< its number in the order of making
        std::uint64_t call : 8;       ///< the host call that last handed it out
        std::uint64_t step : 8;       ///< the drag step running then, or when it was made
        std::uint64_t released : 8;   ///< the last drag step that released it
    };

    /// A fresh entry for `object`, all but the object zero.
    Entry& Insert(const ZORBaseUnknown* object);
    /// The entry of `object`, or null when it is not alive.
    Entry* Find(const ZORBaseUnknown* object);
    const Entry* Find(const ZORBaseUnknown* object) const;
    void Erase(const ZORBaseUnknown* object);
    std::size_t Size() const { return _size; }

    /// Calls `visit` with each entry, in no particular order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const Entry& entry : _slots)
            if (entry.object)
                visit(entry);
    }

private:
    /// The slot where the probe for `object` begins.
    std::size_t Home(const ZORBaseUnknown* object) const;
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (_slots.size() - 1); }
    /// Puts every entry into a table of `slots` slots, a power of two.
    void Rehash(std::size_t slots);

    std::vector<Entry> _slots; ///< a power of two of them, or none
    std::size_t _size = 0;
    unsigned _shift = 64; ///< 64 less the bits of a slot's number
};

} // namespace hostsim::internal
