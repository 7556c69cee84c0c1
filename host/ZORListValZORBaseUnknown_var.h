// A list of handles, indexed from 1.
#pragma once

#include <utility>
#include <vector>

#include "ZORBaseUnknown_var.h"
#include "ZORRawCollPV.h"

/// Keeps its own copy of each handle, so each element holds a reference;
/// removing the elements gives those references back.
class ZORListValZORBaseUnknown_var {
public:
    explicit ZORListValZORBaseUnknown_var(int initialSize = 0)
    {
        _items.reserve(initialSize > 0 ? initialSize : 0);
    }

    int Size() const { return static_cast<int>(_items.size()); }
    /// The element at `index`, from 1 to Size(); throws std::out_of_range outside.
    ZORBaseUnknown_var& operator[](int index)
    {
        return _items.at(static_cast<std::size_t>(index) - 1);
    }
    const ZORBaseUnknown_var& operator[](int index) const
    {
        return _items.at(static_cast<std::size_t>(index) - 1);
    }
    void Append(const ZORBaseUnknown_var& item) { _items.push_back(item); }
    /// A handle made for the list moves in with its reference.
    void Append(ZORBaseUnknown_var&& item) { _items.push_back(std::move(item)); }
    void RemoveAll(ZORCollec::MemoryHandling handling = ZORCollec::ReleaseAllocation)
    {
        if (handling == ZORCollec::ReleaseAllocation)
            std::vector<ZORBaseUnknown_var>().swap(_items);
        else
            _items.clear();
    }

private:
    std::vector<ZORBaseUnknown_var> _items;
};
