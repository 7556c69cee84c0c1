/// @file
/// What a module under test tells the conformance kit about itself: how to
/// make its drag source and drop target for an editor, the late type of its
/// approval, the product structure its rules expect, and what its rules make
/// of the scenarios where they differ from the kit's table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SlotCheck.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

class ZORFrmEditor;

namespace hostsim {
class NavigationEditor;
class ProductModel;
} // namespace hostsim

namespace conformance {

/// The product every scenario plays on, and the nodes the scenarios use. The
/// source editor shows `sourceRoot`, the target editor `targetRoot`.
struct Structure {
    /// Adds the structure's components and instances to an empty model.
    std::function<void(hostsim::ProductModel&)> build;
    std::string sourceRoot; ///< the path the source editor shows
    std::string targetRoot; ///< the path the target editor shows
    /// Nodes of the source editor: the first is dragged alone, all of them
    /// together in the scenario with several nodes.
    std::vector<std::string> dragged;
    /// A node of the target editor that the rules accept the dragged nodes onto.
    std::string onto;
    /// A node of the target editor that the rules refuse them onto.
    std::string refusedOnto;
    /// A node of the source editor that the rules accept the first dragged
    /// node onto, for the drags that stay inside one editor.
    std::string ontoInSource;

    /// A bicycle (frame, two instances of a wheel with rim and tyre, saddle)
    /// dragged from, and a garage (a shelf; a read-only catalogue) dropped on;
    /// inside the bicycle's editor the saddle is dropped onto the frame.
    static Structure Garage();
};

/// What a module's rules make of one scenario of the kit's table, as the
/// module states it. The values are part of the module entry's layout.
enum class Expectation : unsigned {
    AsTheTable = 0,  ///< the drag ends as the table says
    EndsAsACopy = 1, ///< a drop the table ends as a move is pasted as a copy, and nothing is cut
    Refused = 2,     ///< the module refuses the drop: no drop, nothing pasted, nothing cut
};

/// The module under test. The factories make one object with one reference,
/// which the kit gives back after each drag; the editor outlives it.
struct ConformanceModule {
    std::string name; ///< as the report names the module
    /// A new drag source for the editor the drag starts in.
    std::function<ZORPLMNavDropSource*(hostsim::NavigationEditor&)> makeSource;
    /// A new drop target for the editor the drag ends over.
    std::function<ZORPLMNavDropTarget*(hostsim::NavigationEditor&)> makeTarget;
    /// The late type the drag source names for its approval object, whose cuts
    /// the kit counts; empty when it names none.
    std::string approvalLateType;
    Structure structure = Structure::Garage(); ///< what the scenarios play on
    /// Where the classes' virtual slots differ from the navigation classes';
    /// Describe fills it.
    std::vector<std::string> slotProblems;
    /// What the module's rules make of a scenario, by the scenario's name,
    /// where they differ from the table. The kit holds the module to this
    /// statement in place of the table's ending; the invariant promises hold
    /// whatever it states.
    std::map<std::string, Expectation> expectations;
};

/// The navigation editor as the frame's editor its classes are constructed with.
ZORFrmEditor* FrameEditorOf(hostsim::NavigationEditor& editor);

/// A module whose classes are `Source` and `Target`, each constructed with the
/// editor; its slots checked against the navigation classes'.
template <class Source, class Target>
ConformanceModule Describe(const std::string& name, const std::string& approvalLateType = "")
{
    ConformanceModule module;
    module.name = name;
    module.makeSource = [](hostsim::NavigationEditor& editor) -> ZORPLMNavDropSource* {
        return new Source(FrameEditorOf(editor));
    };
    module.makeTarget = [](hostsim::NavigationEditor& editor) -> ZORPLMNavDropTarget* {
        return new Target(FrameEditorOf(editor));
    };
    module.approvalLateType = approvalLateType;
    module.slotProblems = SlotProblems<Source, Target>();
    return module;
}

} // namespace conformance
