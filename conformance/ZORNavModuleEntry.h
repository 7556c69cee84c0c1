/// @file
/// The entry a module's library exports so that a tool loading the library
/// (navdnd-validate) finds its classes: one undecorated C function,
/// ZORNavDnDModuleEntry, returning a description whose first field is its
/// layout's version.
///
///   ZOR_NAVDND_MODULE(MySource, MyTarget, "my-module", "MyLateType")
///
/// in one source file of the library defines it; ZOR_NAVDND_MODULE_WITH_STRUCTURE
/// adds a function that returns the structure the module's rules expect.
#pragma once

#include <string>
#include <vector>

#include "ConformanceModule.h"

/// The layout of ZORNavModuleEntry this header describes. A tool refuses an
/// entry of a higher version, whose fields after the first it cannot know.
#define ZOR_NAVDND_ENTRY_VERSION 1u
/// The exported function's name, as a tool looks it up.
#define ZOR_NAVDND_ENTRY_SYMBOL "ZORNavDnDModuleEntry"

#ifdef _WIN32
#define ZOR_NAVDND_ENTRY_EXPORT __declspec(dllexport)
#else
#define ZOR_NAVDND_ENTRY_EXPORT __attribute__((visibility("default")))
#endif

/// A module as its library describes it; the library owns everything it
/// points to for as long as it is loaded.
struct ZORNavModuleEntry {
    unsigned version;     ///< ZOR_NAVDND_ENTRY_VERSION of the header it was built with
    const char* name;     ///< as reports name the module
    const char* lateType; ///< the late type of the source's approval, "" for none
    /// A new drag source, with one reference, for the editor a drag starts in.
    ZORPLMNavDropSource* (*makeSource)(hostsim::NavigationEditor* editor);
    /// A new drop target, with one reference, for the editor a drag ends over.
    ZORPLMNavDropTarget* (*makeTarget)(hostsim::NavigationEditor* editor);
    /// Where the classes' virtual slots differ from the navigation classes',
    /// ended by a null pointer.
    const char* const* slotProblems;
    /// The product the scenarios play on; null for conformance::Structure::Garage.
    conformance::Structure (*structure)();
};

/// The signature of the exported function.
using ZORNavModuleEntryFunction = const ZORNavModuleEntry* (*)();

namespace conformance {

/// The one entry of a library whose classes are `Source` and `Target`.
template <class Source, class Target>
const ZORNavModuleEntry* EntryOf(const char* name, const char* lateType, Structure (*structure)())
{
    static const std::vector<std::string> problems = SlotProblems<Source, Target>();
    static const std::vector<const char*> problemTexts = [] {
        std::vector<const char*> texts;
        texts.reserve(problems.size() + 1);
        for (const std::string& problem : problems)
            texts.push_back(problem.c_str());
        texts.push_back(nullptr);
        return texts;
    }();
    static const ZORNavModuleEntry entry = {
        ZOR_NAVDND_ENTRY_VERSION,
        name,
        lateType,
        [](hostsim::NavigationEditor* editor) -> ZORPLMNavDropSource* {
            return new Source(FrameEditorOf(*editor));
        },
        [](hostsim::NavigationEditor* editor) -> ZORPLMNavDropTarget* {
            return new Target(FrameEditorOf(*editor));
        },
        problemTexts.data(),
        structure,
    };
    return &entry;
}

} // namespace conformance

#define ZOR_NAVDND_MODULE_WITH_STRUCTURE(Source, Target, name, lateType, structure)                \
    extern "C" ZOR_NAVDND_ENTRY_EXPORT const ZORNavModuleEntry* ZORNavDnDModuleEntry()             \
    {                                                                                              \
        return ::conformance::EntryOf<Source, Target>(name, lateType, structure);                  \
    }

#define ZOR_NAVDND_MODULE(Source, Target, name, lateType)                                          \
    ZOR_NAVDND_MODULE_WITH_STRUCTURE(Source, Target, name, lateType, nullptr)
