// The meta-object pairs of the host's classes, written once.
#pragma once

#include "ZORMetaClass.h"
#include "control/Journal.h"
#include "internal/Dictionary.h"

/// Defines `function`, which answers a host class's meta-class, made on first
/// use without journaling and kept in a static of its own; the arguments
/// after the class name are HostMeta's.
#define HOSTSIM_META_FUNCTION(function, ...)                                                       \
    ZORMetaClass* function()                                                                       \
    {                                                                                              \
        static ZORMetaClass* const meta = hostsim::internal::HostMeta(__VA_ARGS__);                \
        return meta;                                                                               \
    }

/// Defines `Class::MetaObject()`, the meta-class named after the class with
/// the kind, parent and (for an interface) identifier given, and
/// `Class::GetMetaObject()`, which answers it.
#define HOSTSIM_META_OBJECT(Class, ...)                                                            \
    HOSTSIM_META_FUNCTION(Class::MetaObject, #Class, __VA_ARGS__)                                  \
    ZORMetaClass* Class::GetMetaObject() const                                                     \
    {                                                                                              \
        return MetaObject();                                                                       \
    }

/// The pair of a host class whose static MetaObject() the journal shows, as a
/// module's call of it: both answer `meta()`, which the host asks itself
/// without journaling.
#define HOSTSIM_JOURNALED_META_OBJECT(Class, meta)                                                 \
    ZORMetaClass* Class::MetaObject()                                                              \
    {                                                                                              \
        hostsim::control::RecordCall(#Class "::MetaObject");                                       \
        return meta();                                                                             \
    }                                                                                              \
    ZORMetaClass* Class::GetMetaObject() const                                                     \
    {                                                                                              \
        return meta();                                                                             \
    }
