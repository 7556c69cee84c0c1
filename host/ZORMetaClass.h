/// @file
/// Meta-classes: the runtime's description of a component class.
#pragma once

#include "ZORCom.h"
#include "ZORHostExport.h"

/// Kinds of class a meta-class describes.
enum ENUMTypeOfClass {
    Implementation = 1, ///< a class derived from a host class
    Extension = 2,      ///< an extension implementing an interface for a late type
    Interface = 3       ///< a host interface
};

/// One meta-class per class name, created by the runtime and never destroyed.
/// Holds the class identifier, the class name, the parent meta-class and the
/// registration values the class gave.
class ZOR_HOST_API ZORMetaClass {
public:
    /// Made by the runtime only: modules retrieve meta-classes with
    /// fct_RetrieveMetaObject.
    ZORMetaClass(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                 const char* lateType, const char* framework, long size, const GUID& id);

    /// The class identifier, which interface queries compare.
    const GUID& GetId() const;
    /// The registration values the class gave: its name, the parent
    /// meta-class (null at the root), its kind, its late type, its framework
    /// and its instance size. The texts live as long as the process.
    ///@{
    const char* GetName() const;
    ZORMetaClass* GetParent() const;
    ENUMTypeOfClass GetKind() const;
    const char* GetLateType() const;
    const char* GetFramework() const;
    long GetSize() const;
    ///@}

    /// Non-zero when this class is `other` or one of its descendants.
    int IsAKindOf(const ZORMetaClass* other) const;
    /// Non-zero when this class or one of its ancestors is named `className`.
    int IsAKindOf(const char* className) const;

private:
    ZORMetaClass(const ZORMetaClass&) = delete;
    ZORMetaClass& operator=(const ZORMetaClass&) = delete;

    const char* _className;
    ENUMTypeOfClass _kind;
    ZORMetaClass* _parent;
    const char* _lateType;
    const char* _framework;
    long _size;
    GUID _id;
};

/// Finds the meta-class registered under `className`, or creates it with the
/// given values. Never returns null. The texts must live as long as the process
/// or be copied: the runtime keeps copies.
ZOR_HOST_API ZORMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                                  ZORMetaClass* parent, const char* lateType,
                                                  const char* framework, long size);
