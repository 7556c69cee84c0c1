/// @file
/// The entry a module's library exports so that a tool loading the library
/// (navdnd-validate) finds its classes: one undecorated C function,
/// ZORNavDnDModuleEntry, returning a description whose first field is its
/// layout's version.
///
///   ZOR_NAVDND_MODULE(MySource, MyTarget, "my-module", "MyLateType")
///
/// in one source file of the library defines it; ZOR_NAVDND_MODULE_WITH_STRUCTURE
/// adds a function that returns the structure the module's rules expect, and
/// ZOR_NAVDND_MODULE_WITH_TARGET a function that makes the drop target, for a
/// target that needs more than its editor (the nodes it protects, say), and
/// ZOR_NAVDND_MODULE_WITH_EXPECTATIONS also what those rules make of the
/// scenarios where they differ from the kit's table:
///
///   const ZORNavScenarioExpectation myExpectations[] = {
///       {"Move", conformance::Expectation::EndsAsACopy},
///   };
///   ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(MySource, MyTarget, "my-module", "MyLateType",
///                                       MyStructure, myExpectations)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ConformanceModule.h"

/// The layout of ZORNavModuleEntry this header describes. A tool refuses an
/// entry of a higher version, whose fields after the first it cannot know,
/// and reads an entry of version 1 without the fields version 2 added.
#define ZOR_NAVDND_ENTRY_VERSION 2u
/// The exported function's name, as a tool looks it up.
#define ZOR_NAVDND_ENTRY_SYMBOL "ZORNavDnDModuleEntry"

#ifdef _WIN32
#define ZOR_NAVDND_ENTRY_EXPORT __declspec(dllexport)
#else
#define ZOR_NAVDND_ENTRY_EXPORT __attribute__((visibility("default")))
#endif

/// What the module's rules make of one scenario of the kit's table.
struct ZORNavScenarioExpectation {
    const char* scenario;              ///< the scenario's name, as the kit's table names it
    conformance::Expectation expected; ///< how the module's rules end it
};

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
    /// From version 2: what the module's rules make of the scenarios where
    /// they differ from the table, `expectationCount` of them; null for none.
    const ZORNavScenarioExpectation* expectations;
    unsigned expectationCount; ///< from version 2: how many `expectations` has
};

/// The signature of the exported function.
using ZORNavModuleEntryFunction = const ZORNavModuleEntry* (*)();

namespace conformance {

/// The one entry of a library whose classes are `Source` and `Target`, with
/// `count` statements of what its rules make of the scenarios.
template <class Source, class Target>
const ZORNavModuleEntry* EntryOf(const char* name, const char* lateType, Structure (*structure)(),
                                 const ZORNavScenarioExpectation* expectations = nullptr,
                                 unsigned count = 0)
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
        expectations,
        count,
    };
    return &entry;
}

/// The number of statements in an array of them.
template <std::size_t N>
constexpr unsigned CountOf(const ZORNavScenarioExpectation (&)[N])
{
    return static_cast<unsigned>(N);
}

/// The entry of a library whose drop targets `makeTarget` makes; `Target` is
/// their class, whose slots are checked.
template <class Source, class Target>
const ZORNavModuleEntry*
EntryWithTarget(const char* name, const char* lateType, Structure (*structure)(),
                ZORPLMNavDropTarget* (*makeTarget)(hostsim::NavigationEditor*))
{
    static const ZORNavModuleEntry entry = [&] {
        ZORNavModuleEntry made = *EntryOf<Source, Target>(name, lateType, structure);
        made.makeTarget = makeTarget;
        return made;
    }();
    return &entry;
}

} // namespace conformance

#define ZOR_NAVDND_MODULE_WITH_EXPECTATIONS(Source, Target, name, lateType, structure,             \
                                            expectations)                                          \
    extern "C" ZOR_NAVDND_ENTRY_EXPORT const ZORNavModuleEntry* ZORNavDnDModuleEntry()             \
    {                                                                                              \
        return ::conformance::EntryOf<Source, Target>(name, lateType, structure, expectations,     \
                                                      ::conformance::CountOf(expectations));       \
    }

#define ZOR_NAVDND_MODULE_WITH_STRUCTURE(Source, Target, name, lateType, structure)                \
    extern "C" ZOR_NAVDND_ENTRY_EXPORT const ZORNavModuleEntry* ZORNavDnDModuleEntry()             \
    {                                                                                              \
        return ::conformance::EntryOf<Source, Target>(name, lateType, structure);                  \
    }

#define ZOR_NAVDND_MODULE(Source, Target, name, lateType)                                          \
    ZOR_NAVDND_MODULE_WITH_STRUCTURE(Source, Target, name, lateType, nullptr)

#define ZOR_NAVDND_MODULE_WITH_TARGET(Source, Target, name, lateType, structure, makeTarget)       \
    extern "C" ZOR_NAVDND_ENTRY_EXPORT const ZORNavModuleEntry* ZORNavDnDModuleEntry()             \
    {                                                                                              \
        return ::conformance::EntryWithTarget<Source, Target>(name, lateType, structure,           \
                                                              makeTarget);                         \
    }
