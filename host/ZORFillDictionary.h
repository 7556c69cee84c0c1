/// @file
/// The interface dictionary: which extension implements which interface for
/// which late type.
#pragma once

#include "ZORHostExport.h"

class ZORMetaClass;

/// Constructing an entry registers it for the rest of the process. The entry
/// object itself holds nothing and needs no destruction.
class ZOR_HOST_API ZORFillDictionary {
public:
    /// Registers `creation`, a `IUnknown* (*)(ZORBaseUnknown*, ZORBaseUnknown*)`,
    /// as the way to get `itf` for objects of the late type of `extension`.
    /// `reserved` is null and `flags` 1 for a code extension.
    ZORFillDictionary(const ZORMetaClass* extension, const ZORMetaClass* itf, void* creation,
                      void* reserved, int flags);
};
