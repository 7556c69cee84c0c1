/// @file
/// Path elements: the chain of objects from a root to a selected object.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

/// The path from the root of a navigation tree to one of its nodes, as the
/// frame and an editor's selection give it.
class ZOR_HOST_API ZORPathElement : public ZORBaseUnknown {
public:
    /// An object of the path that answers `iid`, already queried for it, with
    /// one reference for the caller to give back; null when none answers.
    /// Which one, when several objects of the path answer, the host does not
    /// promise; the stand-in host returns the deepest (the nearest the node).
    virtual ZORBaseUnknown* FindElementByInterface(REFIID iid) = 0;

    ZORMetaClass* GetMetaObject() const override;
    /// The meta-class by which ZORMetaClass::IsAKindOf recognises a path element.
    static ZORMetaClass* MetaObject();
};
