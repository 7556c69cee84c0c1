// The elements of a host list, as plain component pointers, for comparing
// what a list held with what was expected.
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
