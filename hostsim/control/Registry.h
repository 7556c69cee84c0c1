// The live-object registry: every component alive, with its class and count,
// and every reference given back once too often.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ZORHostExport.h"

class ZORBaseUnknown;

namespace hostsim::control {

/// An object of the stand-in's runtime that is still alive.
struct LiveObject {
    const ZORBaseUnknown* object; ///< its address
    std::string className;        ///< its class's name
    unsigned long refCount;       ///< the references it still has
};

ZOR_HOST_API int LiveCount();
/// The mark of the objects made from now on: LiveObjects(mark) and
/// Describe(mark) name only those.
ZOR_HOST_API std::uint64_t LiveMark();
/// Live objects of that class name (as IsA() answers).
ZOR_HOST_API int LiveCount(const std::string& className);
/// The live objects made since `mark` (every one with 0), oldest first.
ZOR_HOST_API std::vector<LiveObject> LiveObjects(std::uint64_t mark = 0);
ZOR_HOST_API bool IsAlive(const ZORBaseUnknown* object);
/// The object's reference count, 0 when it is not alive.
ZOR_HOST_API unsigned long RefCount(const ZORBaseUnknown* object);
/// One entry per Release called on a component already destroyed.
ZOR_HOST_API const std::vector<std::string>& ReferenceErrors();
/// Destroyed components whose storage is kept, so that a late Release on them
/// is caught, and how many are kept at most (the oldest is given back first).
ZOR_HOST_API std::size_t QuarantinedCount();
ZOR_HOST_API std::size_t QuarantineCapacity();
/// For messages, and short however much is alive: the live objects made since
/// `mark` by class, each class with its count and its oldest few objects, then
/// the number of reference errors and the first few of them.
ZOR_HOST_API std::string Describe(std::uint64_t mark = 0);
/// The plain late-typed objects made since the reset or ForgetRecords, as
/// they were made: `ZORObject("<late type>", null)`, or with the second
/// argument in quotes.
ZOR_HOST_API const std::vector<std::string>& LateTypedObjects();

} // namespace hostsim::control
