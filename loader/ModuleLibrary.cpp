#include "ModuleLibrary.h"

#include "ZORNavModuleEntry.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace validate {

namespace {

#ifdef _WIN32
std::string LastError()
{
    const DWORD code = GetLastError();
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = text ? text : "";
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    return "error " + std::to_string(code) + (reason.empty() ? "" : ": " + reason);
}

/// The entry function of the library at `path`, or null with `error` set.
void* FindEntry(const std::string& path, std::string& error)
{
    HMODULE library = LoadLibraryA(path.c_str());
    if (!library) {
        error = "cannot load " + path + ": " + LastError();
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(GetProcAddress(library, ZOR_NAVDND_ENTRY_SYMBOL));
    if (!entry)
        error = path + " exports no " ZOR_NAVDND_ENTRY_SYMBOL ": " + LastError();
    return entry;
}
#else
void* FindEntry(const std::string& path, std::string& error)
{
    // A path without a slash would be searched for on the library path.
    const std::string opened = path.find('/') == std::string::npos ? "./" + path : path;
    void* library = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "cannot load " + path + ": " + dlerror();
        return nullptr;
    }
    dlerror();
    void* entry = dlsym(library, ZOR_NAVDND_ENTRY_SYMBOL);
    if (!entry) {
        const char* reason = dlerror();
        error = path + " exports no " ZOR_NAVDND_ENTRY_SYMBOL + std::string(reason ? ": " : "") +
                (reason ? reason : "");
    }
    return entry;
}
#endif

conformance::ConformanceModule ModuleOf(const ZORNavModuleEntry& entry)
{
    conformance::ConformanceModule module;
    module.name = entry.name;
    module.approvalLateType = entry.lateType ? entry.lateType : "";
    auto makeSource = entry.makeSource;
    auto makeTarget = entry.makeTarget;
    module.makeSource = [makeSource](hostsim::NavigationEditor& editor) {
        return makeSource(&editor);
    };
    module.makeTarget = [makeTarget](hostsim::NavigationEditor& editor) {
        return makeTarget(&editor);
    };
    for (const char* const* problem = entry.slotProblems; problem && *problem; ++problem)
        module.slotProblems.emplace_back(*problem);
    if (entry.structure)
        module.structure = entry.structure();
    return module;
}

} // namespace

bool LoadModule(const std::string& path, conformance::ConformanceModule& module, std::string& error)
{
    void* found = FindEntry(path, error);
    if (!found)
        return false;
    const ZORNavModuleEntry* entry = reinterpret_cast<ZORNavModuleEntryFunction>(found)();
    if (!entry) {
        error = path + ": " ZOR_NAVDND_ENTRY_SYMBOL " returned no entry";
        return false;
    }
    if (entry->version > ZOR_NAVDND_ENTRY_VERSION) {
        error = path + ": its module entry has version " + std::to_string(entry->version) +
                ", newer than the version " + std::to_string(ZOR_NAVDND_ENTRY_VERSION) +
                " this navdnd-validate reads; validate it with the navdnd-validate of the "
                "package it was built against";
        return false;
    }
    if (!entry->name || !entry->makeSource || !entry->makeTarget) {
        error = path + ": its module entry names no module, drag source or drop target";
        return false;
    }
    module = ModuleOf(*entry);
    return true;
}

} // namespace validate
