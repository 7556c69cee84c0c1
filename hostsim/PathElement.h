// A path element: the objects from the root of a tree down to a selected node.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"
#include "ZORPathElement.h"

namespace hostsim {

class ZOR_HOST_API PathElement : public ZORPathElement {
public:
    /// Holds a reference to each object, root first; null objects are skipped.
    PathElement(std::initializer_list<ZORBaseUnknown*> objects);
    explicit PathElement(const std::vector<ZORBaseUnknown*>& objects);
    /// The objects of `up`, then `leaf`: holds a reference to both, so that a
    /// tree's path elements share what is above them.
    PathElement(PathElement* up, ZORBaseUnknown* leaf);
    int Length() const;
    ZORBaseUnknown* Object(int index) const; ///< from 1, root first
    /// The last object, the node's own, or null when the path is empty.
    ZORBaseUnknown* Leaf() const;
    /// The names of the occurrences on the path, root first, with "/" between:
    /// an editor's node path.
    std::string OccurrencePath() const;

    /// Searches from the leaf up, so the deepest object answering `iid` wins.
    ZORBaseUnknown* FindElementByInterface(REFIID iid) override;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    /// From the leaf up: this element, then the one above it, and so on.
    template <class Visit>
    void UpFromLeaf(Visit visit) const;

    ZORBaseUnknown_var _up;                   ///< the path element above, or null
    ZORBaseUnknown_var _leaf;                 ///< the one object below `_up`'s, held without a list
    std::vector<ZORBaseUnknown_var> _objects; ///< the objects of a path made from a list
    int _length;
};

} // namespace hostsim
