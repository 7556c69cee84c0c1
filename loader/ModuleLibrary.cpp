/*
 * Turns the path of a shared library into a checked module entry. The FindEntry built for the
 * platform opens the library and looks up the entry symbol; LoadModule then calls that function
 * and inspects what it returns. Each failure gives null and a message in the caller's string,
 * which success leaves untouched. The library handle is not kept, and nothing here unloads the
 * library.
 */
#include "ModuleLibrary.h"

#include "ZORNavModuleEntry.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace loader {

namespace {

#ifdef _WIN32
std::string LastError()
{
    const DWORD code = GetLastError();
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system writes the address of its own buffer into
    // `text`, hence the cast of a pointer to it. No insert arguments are passed, so placeholders
    // must be ignored. On failure `text` stays null and the result is the bare code, such as
    // "error 126".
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
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails with a
    // message instead of at its first call.
    void* library = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = "cannot load " + path + ": " + dlerror();
        return nullptr;
    }
    // Clears any earlier error, so that the text read after dlsym belongs to this lookup.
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

} // namespace

const ZORNavModuleEntry* LoadModule(const std::string& path, const std::string& tool,
                                    std::string& error)
{
    void* found = FindEntry(path, error);
    if (!found)
        return nullptr;
    const ZORNavModuleEntry* entry = reinterpret_cast<ZORNavModuleEntryFunction>(found)();
    if (!entry) {
        error = path + ": " ZOR_NAVDND_ENTRY_SYMBOL " returned no entry";
        return nullptr;
    }
    // An equal or older version passes; only a newer one is refused.
    if (entry->version > ZOR_NAVDND_ENTRY_VERSION) {
        error = path + ": its module entry has version " + std::to_string(entry->version) +
                ", newer than the version " + std::to_string(ZOR_NAVDND_ENTRY_VERSION) + " this " +
                tool + " reads; use the " + tool + " of the package it was built against";
        return nullptr;
    }
    if (!entry->name || !entry->makeSource || !entry->makeTarget) {
        error = path + ": its module entry names no module, drag source or drop target";
        return nullptr;
    }
    return entry;
}

} // namespace loader
