// The stand-in host's state, one instance per process. Internal to the host:
// neither the module nor the tests include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZORBaseUnknown_var.h"
#include "ZORCom.h"
#include "ZORMetaClass.h"
#include "control/Faults.h"
#include "control/Interactions.h"
#include "control/Journal.h"
#include "control/Panel.h"

class ZORMetaClass;
class ZORFrmEditor;
class ZORFrmLayout;
class ZORPathElement;

namespace hostsim::internal {

typedef IUnknown* (*CreationFunction)(ZORBaseUnknown*, ZORBaseUnknown*);

struct FaultRule {
    int nth = 0; ///< counted from when the rule was set; 0 is no rule
    bool andAfter = false;
    int seen = 0;
};

struct State {
    // traces
    std::vector<control::TraceLine> traceLines;
    std::vector<control::TraceCall> traceCalls;
    bool traceEcho = true;
    std::string traceDestination; ///< when not empty, where every channel writes
    std::map<std::string, std::FILE*> traceFiles;

    // live objects: each component with the address of its count and its
    // number in the order of making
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

    // runtime
    std::set<std::string, std::less<>> texts; ///< interned texts: meta-classes' and late types
    std::map<std::string, ZORMetaClass*> metaClasses;
    std::uint32_t nextClassNumber = 1;
    struct DictionaryEntry {
        const char* lateType; ///< interned: compared by address
        GUID iid;
        CreationFunction creation;
    };
    std::vector<DictionaryEntry> dictionary;

    // faults
    FaultRule anyRule;
    std::map<control::Op, FaultRule> opRules;
    std::optional<std::size_t> failedAllocationSize;
    // the nth allocation made while an extension class's creation runs
    struct CreationFault {
        std::string extension;
        int nth;
    };
    std::optional<CreationFault> creationFault;
    std::string creating; ///< the extension class whose creation runs, if any
    int creationAllocations = 0;
    std::set<std::string> failedOccurrencePaths;
    std::vector<std::pair<const ZORBaseUnknown*, GUID>> refusedQueries;
    std::vector<control::Op> performed;
    std::vector<control::Op> injected;
    std::map<control::Op, HRESULT> successCodes;

    // frame: the stand-in's own editors and layouts, told apart from those of
    // other modules' classes, which only their host interface may be asked of
    std::unordered_set<const ZORFrmEditor*> editors;
    std::unordered_set<const ZORFrmLayout*> layouts;
    ZORFrmEditor* currentEditor = nullptr;
    ZORFrmLayout* currentLayout = nullptr;
    std::optional<unsigned long> baseEffect;
    bool basePathSet = false;
    ZORPathElement* basePath = nullptr;

    // drag services
    std::vector<ZORBaseUnknown_var> clipboardComponents;
    std::vector<ZORBaseUnknown_var> clipboardPaths;
    std::optional<unsigned long> lastUIDragEffects;
    std::function<void()> startUIDragHook;

    // approval objects watched, by late type, and the calls made on them
    std::set<std::string, std::less<>> watchedLateTypes;
    std::vector<control::InteractionCall> interactionCalls;
};

/// The host's state. Never destroyed: the module's exit functions still trace
/// after the host's own statics would be gone.
inline State& S()
{
    static State* const state = new State;
    return *state;
}

/// Copies `text` into storage that lives as long as the process, once: equal
/// texts give the same address.
const char* Intern(const char* text);

/// The meta-class registered under `className`, created with these values
/// (and a numbered class identifier unless `id` is given) when there is none.
ZORMetaClass* FindOrCreateMeta(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                               const char* lateType, const char* framework, long size,
                               const GUID* id);

/// Meta-class of a host class, created on first use without journaling. Each
/// host class keeps it in a static of its own, so that later questions look
/// nothing up.
ZORMetaClass* HostMeta(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                       const GUID* id = nullptr);

/// Meta-classes of host classes, without journaling.
ZORMetaClass* PathElementMeta();
ZORMetaClass* InteractionMeta();

/// `adapter`, an approval object served for `lateType`, as the dictionary
/// hands it out: inside a recording host object when the late type is
/// watched (control::WatchInteractions), else as it is.
IUnknown* Watched(IUnknown* adapter, const char* lateType);
ZORMetaClass* DropSourceMeta();
ZORMetaClass* DropTargetMeta();

/// A class's name for the journal: its class name, or 0 for null.
const char* NameOf(const ZORMetaClass* meta);

void RecordTrace(const std::string& tag, const std::string& text);
/// Records one trace call while journaling is on; builds nothing when it is off.
inline void RecordTraceCall(const std::string& tag, const char* operation, const char* text,
                            std::int64_t value)
{
    if (control::IsJournaling())
        S().traceCalls.push_back({tag, operation, text ? text : "", value});
}
/// Notes a Release called on a destroyed component; kept out of Release's own
/// code, which runs at every reference given back.
void RecordReleaseOfDestroyed(const ZORBaseUnknown* component);
/// Closes the files the trace channels keep open.
void CloseTraceFiles();
/// Takes a destroyed component's malloc'd storage into the quarantine, so
/// that a Release on it is caught rather than reading freed memory; the
/// oldest is given back when it is full.
void Quarantine(void* storage);

} // namespace hostsim::internal
