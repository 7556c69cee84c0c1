// Fault injection: every fallible host operation asks here whether it fails.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORBaseUnknown;

namespace hostsim::control {

/// The fallible host operations.
enum class Op {
    Allocation,    ///< the component allocator yields null
    Query,         ///< QueryInterface refuses
    PathSearch,    ///< FindElementByInterface finds nothing
    RelatedObject, ///< GetRelatedObject gives nothing
    ClipboardFill, ///< SetPLMClipboardObjects fails
    ClipboardRead, ///< GetPLMClipboardObjects fails
    StartUIDrag,   ///< StartUIDrag fails
    WindowQuery,   ///< IsEditorWindowActive answers "not active"
    LayoutLookup,  ///< GetCurrentLayout gives null
    CurrentEditor, ///< GetCurrentEditor gives null
    Selection,     ///< GetCSO gives null
    Approval,      ///< an approval object refuses
    Paste,         ///< a paste fails
    Cut            ///< a cut fails
};

ZOR_HOST_API const char* OpName(Op op);

/// Fails the nth fallible operation from now on (1 is the next one), and with
/// `andAfter` every one after it too.
ZOR_HOST_API void FailNth(int nth, bool andAfter = false);
/// Fails the nth operation of that kind from now on, and with `andAfter` every later one.
ZOR_HOST_API void FailOp(Op op, int nth = 1, bool andAfter = false);
/// Fails every allocation of exactly `size` bytes (a class's instance size).
ZOR_HOST_API void FailAllocationsOfSize(std::size_t size);
/// Fails the nth allocation made while the creation callback of the extension
/// class `extension` runs (1 is the extension itself); allocations of an
/// extension created within it count for that one.
ZOR_HOST_API void FailAllocationInCreationOf(const std::string& extension, int nth = 1);
/// Makes every navigation editor's occurrence of the node at `path` (as
/// "bicycle/front-wheel") get no storage, as a failed allocation would.
ZOR_HOST_API void FailOccurrenceAt(const std::string& path);
/// Whether the occurrence of `path` is to get no storage.
ZOR_HOST_API bool OccurrenceFails(const std::string& path);
/// Whether the occurrence of some path is to get no storage.
ZOR_HOST_API bool AnyOccurrenceFails();
/// Makes `object` refuse every query for `iid`.
ZOR_HOST_API void RefuseQuery(const ZORBaseUnknown* object, REFIID iid);
/// Makes every success of `op` from now on return `code`, a positive success
/// code, in place of S_OK, where the operation returns a result code.
ZOR_HOST_API void SucceedWith(Op op, HRESULT code);
/// What a success of `op` returns: S_OK unless SucceedWith chose another code.
ZOR_HOST_API HRESULT SuccessCode(Op op);
/// Forgets every fault and success code.
ZOR_HOST_API void ClearFaults();

/// Asked by every fallible operation; counts it and tells whether it fails.
ZOR_HOST_API bool ShouldFail(Op op);
/// The fallible operations performed since the last ClearFaults, Reset or
/// ForgetRecords, in order, while journaling was on.
ZOR_HOST_API const std::vector<Op>& PerformedOps();
/// Number of operations that were made to fail, and which they were.
ZOR_HOST_API int InjectedFailures();
ZOR_HOST_API const std::vector<Op>& InjectedOps();

} // namespace hostsim::control
