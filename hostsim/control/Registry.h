// The live-object registry: every component alive, with its class, count,
// node and who handed out its references, and every reference given back
// once too often.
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
    /// The node it stands for, when it is one of the stand-in's own: an
    /// occurrence's parent component and instance ("plant/frozen-line"; an
    /// editor's root by the path it shows), a path element's by its leaf
    /// occurrence, a component's or a plain object's name; "" otherwise.
    std::string node;
    /// Who handed out its references: the host call that last returned it
    /// and the frame driver's callback running then ("returned by
    /// ZORPathElement::FindElementByInterface during DragOverRep"), or, when
    /// no host call returned it, when it was made ("made during StartDrag",
    /// "made outside a drag").
    std::string handedOut;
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
/// One entry per Release called on a component already destroyed, naming it
/// as a leak does and the drag steps of its last Release and of the late one:
/// "hostsim::Occurrence of garage/shelf, returned by
/// ZORPathElement::FindElementByInterface during DropOverRep, released once
/// too often: destroyed during DropOverRep, released again outside a drag".
ZOR_HOST_API const std::vector<std::string>& ReferenceErrors();
/// Destroyed components whose storage is kept, so that a late Release on them
/// is caught, and how many are kept at most (the oldest is given back first).
ZOR_HOST_API std::size_t QuarantinedCount();
ZOR_HOST_API std::size_t QuarantineCapacity();
/// The object as a leak report names it: "hostsim::Occurrence of
/// plant/frozen-line, returned by ZORPathElement::FindElementByInterface
/// during DragOverRep, never released" ("2 references never released" when
/// it has more).
ZOR_HOST_API std::string Describe(const LiveObject& object);
/// For messages, and short however much is alive: the live objects made since
/// `mark` by class, each class with its count and its oldest few objects named
/// as above, then the number of reference errors and the first few of them.
ZOR_HOST_API std::string Describe(std::uint64_t mark = 0);
/// The plain late-typed objects made since the reset or ForgetRecords, as
/// they were made: `ZORObject("<late type>", null)`, or with the second
/// argument in quotes.
ZOR_HOST_API const std::vector<std::string>& LateTypedObjects();

} // namespace hostsim::control
