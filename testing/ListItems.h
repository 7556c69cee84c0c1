// The elements of a host list: as plain component pointers, for comparing
// what a list held with what was expected, and given back by whoever holds
// their references.
#pragma once

#include <vector>

#include "ZORBaseUnknown.h"
#include "ZORRawCollPV.h"

template <class T>
std::vector<ZORBaseUnknown*> ListItems(const ZORListPtr<T>& list)
{
    std::vector<ZORBaseUnknown*> items;
    for (int i = 1; i <= list.Size(); ++i)
        items.push_back(list[i]);
    return items;
}

/// Gives back the reference of every non-null element and sets its slot to
/// null; the list keeps its size.
template <class T>
void ReleaseItems(ZORListPtr<T>& list)
{
    for (int i = 1; i <= list.Size(); ++i) {
        if (list[i]) {
            list[i]->Release();
            list[i] = nullptr;
        }
    }
}
