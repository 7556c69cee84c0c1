// The live-object registry: every component alive with its number in the
// order of making and who handed out its references (the host call that last
// returned it and the drag step then running), the Releases called on
// destroyed components, and the storage of the latest destroyed ones with
// what they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "ZORCom.h"
#include "internal/LiveTable.h"

class ZORBaseUnknown;

namespace hostsim::internal {

struct LiveRegistry {
    /// What a destroyed component was, kept with its storage in the
    /// quarantine: 64 bytes, one cache line.
    struct Destroyed {
        static constexpr std::size_t NodeSize = 44;
        void* storage = nullptr;
        const std::type_info* type = nullptr; ///< null when no last Release destroyed it
        std::uint8_t call = 0; ///< who handed it out and released it, as in its live entry
        std::uint8_t step = 0;
        std::uint8_t released = 0;
        std::uint8_t destroyedDuring = 0; ///< the drag step of its last Release
        char node[NodeSize] = {};         ///< the node it stood for, cut to fit
    };

    LiveTable live;
    std::uint64_t nextSerial = 1;
    /// Where a component's count is from its address: the same for all.
    std::ptrdiff_t countOffset = 0;
    /// The host calls and drag steps that entries name, by index; 0 is none.
    std::vector<const char*> names{nullptr};
    /// The drag step the frame driver is running, or 0.
    std::uint8_t step = 0;
    std::vector<std::string> referenceErrors;
    std::vector<std::string> lateTypedObjects;
    /// Components whose last Release is destroying them, innermost last:
    /// a destructor may give back the last reference of others.
    std::vector<Destroyed> dying;
    /// The storage of the latest destroyed components, a ring whose oldest
    /// is at `quarantineStart`: kept so that a late Release finds its mark,
    /// and given back oldest first once there are QuarantineSize, so that a
    /// long session stays flat in memory.
    std::vector<Destroyed> quarantine;
    std::size_t quarantineStart = 0;
    static constexpr std::size_t QuarantineSize = 1 << 13;

    /// Forgets the reference errors, the late-typed objects and the drag
    /// step, and gives the quarantine back; live objects stay.
    void Reset();
    /// Forgets the late-typed objects noted so far.
    void ForgetRecords();
    /// The index of `name` among the names, added when new (null when they
    /// are full); `name` must live as long as the process.
    std::uint8_t NameIndex(const char* name);

    /// The one registry. Never destroyed: the module's exit functions still
    /// release components after the host's own statics would be gone.
    static LiveRegistry& Instance()
    {
        static LiveRegistry* const registry = new LiveRegistry;
        return *registry;
    }
};

/// Notes a component made, during the drag step running; `count` is its
/// reference count.
void NoteMade(const ZORBaseUnknown* component, const ULONG* count);
/// Notes that `call`, a host call, hands out a reference to `component` (none
/// when null), during the drag step running. A call that hands back the object it was
/// asked, as a query of an object's own interface does, notes nothing.
void NoteHandedOut(const ZORBaseUnknown* component, const char* call);
/// Notes the drag step that releases `component`, when one is running.
void NoteReleasedInStep(const ZORBaseUnknown* component);
inline void NoteReleased(const ZORBaseUnknown* component)
{
    if (LiveRegistry::Instance().step)
        NoteReleasedInStep(component);
}
/// Notes what a component is as its last Release destroys it, for a Release
/// that might come after.
void NoteDying(const ZORBaseUnknown* component);
/// Notes a Release called on a destroyed component; kept out of Release's own
/// code, which runs at every reference given back.
void RecordReleaseOfDestroyed(const ZORBaseUnknown* component);
/// Takes a destroyed component's malloc'd storage into the quarantine, so
/// that a Release on it is caught rather than reading freed memory; the
/// oldest is given back when it is full.
void Quarantine(void* storage);

} // namespace hostsim::internal
