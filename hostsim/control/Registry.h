// The live-object registry: every component alive, with its class and count,
// and every reference given back once too often.
#pragma once

#include <string>
#include <vector>

#include "ZORHostExport.h"

class ZORBaseUnknown;

namespace hostsim::control {

struct LiveObject {
    const ZORBaseUnknown* object;
    std::string className;
    unsigned long refCount;
};

ZOR_HOST_API int LiveCount();
/// Live objects of that class name (as IsA() answers).
ZOR_HOST_API int LiveCount(const std::string& className);
ZOR_HOST_API std::vector<LiveObject> LiveObjects();
ZOR_HOST_API bool IsAlive(const ZORBaseUnknown* object);
/// The object's reference count, 0 when it is not alive.
ZOR_HOST_API unsigned long RefCount(const ZORBaseUnknown* object);
/// One entry per Release called on a component already destroyed.
ZOR_HOST_API const std::vector<std::string>& ReferenceErrors();
/// The plain late-typed objects made since the reset, as they were made:
/// `ZORObject("<late type>", null)`, or with the second argument in quotes.
ZOR_HOST_API const std::vector<std::string>& LateTypedObjects();
/// A readable list of the live objects and the reference errors, for messages.
ZOR_HOST_API std::string Describe();

} // namespace hostsim::control
