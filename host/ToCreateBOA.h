/// @file
/// Interface adapters for extensions.
#pragma once

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORBaseUnknown;
class ZORMetaClass;

/// Makes the adapter that serves `iid` for `object` through the extension
/// described by `extension`: calls `create` for one extension object, links it
/// to `object` and returns it with one reference for the caller. Null when
/// `create` gives null. `second` is reserved.
ZOR_HOST_API IUnknown* ToCreateBOA(ZORBaseUnknown* object, ZORBaseUnknown* second,
                                   ZORMetaClass* extension, const GUID& iid,
                                   ZORBaseUnknown* (*create)());
