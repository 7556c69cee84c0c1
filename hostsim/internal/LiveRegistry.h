// The live-object registry: every component alive with the address of its
// count and its number in the order of making, the Releases called on
// destroyed components, and the storage of the latest destroyed ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "ZORCom.h"

class ZORBaseUnknown;

namespace hostsim::internal {

struct LiveRegistry {
    struct LiveEntry {
        const ULONG* count;
        std::uint64_t serial;
    };
    std::unordered_map<const ZORBaseUnknown*, LiveEntry> live;
    std::uint64_t nextSerial = 1;
    std::vector<std::string> referenceErrors;
    std::vector<std::string> lateTypedObjects;
    /// Storage of the latest destroyed components, oldest first: kept so that
    /// a late Release finds its mark, and given back oldest first once there
    /// are QuarantineSize, so that a long session stays flat in memory.
    std::deque<void*> quarantine;
    static constexpr std::size_t QuarantineSize = 1 << 13;

    /// Forgets the reference errors and the late-typed objects and gives the
    /// quarantine back; live objects stay.
    void Reset();
    /// Forgets the late-typed objects noted so far.
    void ForgetRecords();

    /// The one registry. Never destroyed: the module's exit functions still
    /// release components after the host's own statics would be gone.
    static LiveRegistry& Instance()
    {
        static LiveRegistry* const registry = new LiveRegistry;
        return *registry;
    }
};

/// Notes a Release called on a destroyed component; kept out of Release's own
/// code, which runs at every reference given back.
void RecordReleaseOfDestroyed(const ZORBaseUnknown* component);
/// Takes a destroyed component's malloc'd storage into the quarantine, so
/// that a Release on it is caught rather than reading freed memory; the
/// oldest is given back when it is full.
void Quarantine(void* storage);

} // namespace hostsim::internal
