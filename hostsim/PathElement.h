// A path element: the objects from the root of a tree down to a selected node.
#pragma once

#include <initializer_list>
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
    int Length() const;
    ZORBaseUnknown* Object(int index) const; ///< from 1, root first
    /// The last object, the node's own, or null when the path is empty.
    ZORBaseUnknown* Leaf() const;

    /// Searches from the leaf up, so the deepest object answering `iid` wins.
    ZORBaseUnknown* FindElementByInterface(REFIID iid) override;

    ZORMetaClass* GetMetaObject() const override;
    static ZORMetaClass* MetaObject();

private:
    std::vector<ZORBaseUnknown_var> _objects;
};

} // namespace hostsim
