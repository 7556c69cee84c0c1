// Giving back the references held by the elements of a pointer list.
#pragma once

#include "ZORRawCollPV.h"

/// Releases every non-null element and sets its slot to null; the list keeps its size.
template <class T>
void ZORReleaseElements(ZORListPtr<T>& list)
{
    for (int i = 1; i <= list.Size(); ++i) {
        if (list[i]) {
            list[i]->Release();
            list[i] = nullptr;
        }
    }
}

/// Releases every element, then empties the list: for lists that live on.
template <class T>
void ZOREmptyList(ZORListPtr<T>& list)
{
    ZORReleaseElements(list);
    list.RemoveAll(ZORCollec::ReleaseAllocation);
}

/// Takes one more reference to every non-null element: for a list that has
/// just been copied from another owner's.
template <class T>
void ZORAddRefElements(ZORListPtr<T>& list)
{
    for (int i = 1; i <= list.Size(); ++i)
        if (list[i])
            list[i]->AddRef();
}
