/// @file
/// The class-identity scheme shared by the module's classes: each class answers
/// the runtime's identity questions from one meta-class, retrieved from the
/// runtime at the first question and kept for as long as the library is loaded.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORMetaClass.h"

/// Retrieves the meta-class into `metaClass` and returns it: the parent's
/// MetaObject(), then fct_RetrieveMetaObject with the class's registration
/// values under the framework "ZORImmHLXFrame". Called at the first identity
/// question only; later ones read the kept pointer inline.
ZORMetaClass* ZORRetrieveMetaClass(ZORMetaClass*& metaClass, const char* className,
                                   ENUMTypeOfClass kind, ZORMetaClass* (*parentMetaObject)(),
                                   const char* lateType, long instanceSize);

/// Declares the identity accessors and the class's meta-class pointer. Put it
/// first in the class body; it leaves the access at private.
#define ZOR_DECLARE_IDENTITY                                                                       \
public:                                                                                            \
    static const GUID& ClassId();                                                                  \
    static const char* ClassName();                                                                \
    static ZORMetaClass* MetaObject();                                                             \
    static ZORBaseUnknown* CreateItself();                                                         \
    ZORMetaClass* GetMetaObject() const override;                                                  \
    const char* IsA() const override;                                                              \
    int IsAKindOf(const char* className) const override;                                           \
                                                                                                   \
private:                                                                                           \
    static ZORMetaClass* meta_object;

/// Defines the accessors declared by ZOR_DECLARE_IDENTITY for `Class`,
/// registered with `kind`, the meta-class of `Parent` and `lateType`.
#define ZOR_DEFINE_IDENTITY(Class, kind, Parent, lateType)                                         \
    ZORMetaClass* Class::meta_object = nullptr;                                                    \
    ZORMetaClass* Class::MetaObject()                                                              \
    {                                                                                              \
        if (meta_object)                                                                           \
            return meta_object;                                                                    \
        return ZORRetrieveMetaClass(meta_object, #Class, kind, &Parent::MetaObject, lateType,      \
                                    static_cast<long>(sizeof(Class)));                             \
    }                                                                                              \
    const GUID& Class::ClassId()                                                                   \
    {                                                                                              \
        return MetaObject()->GetId();                                                              \
    }                                                                                              \
    const char* Class::ClassName()                                                                 \
    {                                                                                              \
        return MetaObject()->GetName();                                                            \
    }                                                                                              \
    ZORBaseUnknown* Class::CreateItself()                                                          \
    {                                                                                              \
        return nullptr;                                                                            \
    }                                                                                              \
    ZORMetaClass* Class::GetMetaObject() const                                                     \
    {                                                                                              \
        return MetaObject();                                                                       \
    }                                                                                              \
    const char* Class::IsA() const                                                                 \
    {                                                                                              \
        return ClassName();                                                                        \
    }                                                                                              \
    int Class::IsAKindOf(const char* className) const                                              \
    {                                                                                              \
        return MetaObject()->IsAKindOf(className);                                                 \
    }
