/// @file
/// Lists of raw pointers, indexed from 1. They never touch reference counts.
#pragma once

#include <vector>

namespace ZORCollec {
/// How RemoveAll treats the list's storage: 1 gives the storage back.
enum MemoryHandling { KeepAllocation = 0, ReleaseAllocation = 1 };
} // namespace ZORCollec

/// A list of pointers to T, indexed from 1 to Size(). Holding a pointer takes
/// no reference and removing one gives none back.
template <class T>
class ZORListPtr {
public:
    /// `initialSize` only reserves room; the list starts empty.
    explicit ZORListPtr(int initialSize = 0) { _items.reserve(initialSize > 0 ? initialSize : 0); }

    /// The number of elements.
    int Size() const { return static_cast<int>(_items.size()); }
    /// The writable slot at `index`, from 1 to Size(); throws std::out_of_range outside.
    T*& operator[](int index) { return _items.at(static_cast<std::size_t>(index) - 1); }
    /// The element at `index`, from 1 to Size(); throws std::out_of_range outside.
    T* operator[](int index) const { return _items.at(static_cast<std::size_t>(index) - 1); }
    /// Appends `item`, taking no reference.
    void Append(T* item) { _items.push_back(item); }
    /// Removes every element, giving back no reference; with ReleaseAllocation
    /// the storage goes too.
    void RemoveAll(ZORCollec::MemoryHandling handling = ZORCollec::ReleaseAllocation)
    {
        if (handling == ZORCollec::ReleaseAllocation)
            std::vector<T*>().swap(_items);
        else
            _items.clear();
    }

private:
    std::vector<T*> _items;
};

class ZORIPLMComponent;
class ZORIPLMNavOccurrence;
class ZORFrmWindow;

/// Untyped pointers.
typedef ZORListPtr<void> ZORRawCollPV;
/// PLM components; where the module fills or receives one, each element
/// carries one reference, which its holder gives back.
typedef ZORListPtr<ZORIPLMComponent> ZORListPtrZORIPLMComponent;
/// Navigation occurrences; in the module each element carries one reference,
/// which its holder gives back.
typedef ZORListPtr<ZORIPLMNavOccurrence> ZORListPtrZORIPLMNavOccurrence;
/// Frame windows, which carry no references.
typedef ZORListPtr<ZORFrmWindow> ZORListPtrZORFrmWindow;
