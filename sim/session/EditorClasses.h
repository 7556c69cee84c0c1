// The classes of the drag source and drop target a session gives each of its
// editors: ours, or another module's.
#pragma once

#include <functional>
#include <string>

#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace hostsim {
class NavigationEditor;
} // namespace hostsim

namespace navsim {

/// How an editor's frame objects are made: each factory gives a new object
/// with one reference, constructed with the editor, or null when the host's
/// allocator refuses it. The editor outlives what it makes.
struct EditorClasses {
    std::string module; ///< the module the classes are of, as its entry names it; "" for ours
    std::function<ZORPLMNavDropSource*(hostsim::NavigationEditor&)> makeSource;
    std::function<ZORPLMNavDropTarget*(hostsim::NavigationEditor&)> makeTarget;
    /// Whether the drag source names an approval object; without one a drag
    /// copies and a move cuts nothing.
    bool namesApproval = true;

    /// Whether both factories are there.
    bool Given() const { return makeSource && makeTarget; }

    /// Our own classes: navsim::EditorDropSource and the module's drop
    /// target, or with `plainSource` the module's own drag source, which
    /// names no approval object.
    static EditorClasses Ours(bool plainSource);
    /// The classes the module's library at `path` describes with its entry
    /// (ZORNavModuleEntry.h), which stays loaded for the life of the process.
    /// False when it cannot be loaded, with `error` naming the library and
    /// why; `tool` is the program the message names for a newer entry.
    static bool Load(const std::string& path, const std::string& tool, EditorClasses& classes,
                     std::string& error);
};

} // namespace navsim
