// The dictionary: the interned texts of meta-classes and late types, the
// meta-classes by class name, and the interfaces each late type answers with
// the creation function of its extension. It lives as long as the process:
// classes register once, when their library loads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZORCom.h"
#include "ZORHostExport.h"
#include "ZORMetaClass.h"

class ZORBaseUnknown;

namespace hostsim::internal {

typedef IUnknown* (*CreationFunction)(ZORBaseUnknown*, ZORBaseUnknown*);

struct Dictionary {
    struct Entry {
        const char* lateType; ///< interned: compared by address
        GUID iid;
        CreationFunction creation;
    };
    std::set<std::string, std::less<>> texts;
    std::map<std::string, ZORMetaClass*> metaClasses;
    std::uint32_t nextClassNumber = 1;
    std::vector<Entry> entries;

    /// The one dictionary, never destroyed.
    static Dictionary& Instance()
    {
        static Dictionary* const dictionary = new Dictionary;
        return *dictionary;
    }
};

/// Copies `text` into storage that lives as long as the process, once: equal
/// texts give the same address.
const char* Intern(const char* text);

/// The meta-class registered under `className`, created with these values
/// (and a numbered class identifier unless `id` is given) when there is none.
ZOR_HOST_API ZORMetaClass* FindOrCreateMeta(const char* className, ENUMTypeOfClass kind,
                                            ZORMetaClass* parent, const char* lateType,
                                            const char* framework, long size, const GUID* id);

/// Meta-class of a host class, created on first use without journaling. Each
/// host class keeps it in a static of its own (HOSTSIM_META_OBJECT), so that
/// later questions look nothing up.
ZORMetaClass* HostMeta(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                       const GUID* id = nullptr);

/// Meta-classes of host classes, without journaling.
ZORMetaClass* PathElementMeta();
ZOR_HOST_API ZORMetaClass* InteractionMeta();
ZORMetaClass* DropSourceMeta();
ZORMetaClass* DropTargetMeta();

/// A class's name for the journal: its class name, or 0 for null.
const char* NameOf(const ZORMetaClass* meta);

} // namespace hostsim::internal
