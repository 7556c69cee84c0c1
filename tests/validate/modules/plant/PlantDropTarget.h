// The plant module's drop target: the navigation drop target with the
// module's two rules.
#pragma once

#include <string>

#include "ZORPLMNavDropTarget.h"

class ZORFrmEditor;

/// The navigation drop target, with two rules of the plant module's own:
/// - a move from another editor becomes a copy, in the feedback and at the
///   paste; inside one editor a move stays a move;
/// - a node whose name begins with "frozen-" takes no drop: the feedback over
///   it is 0, and a paste onto it is refused, since a frame of another kind
///   may still drop after a refused feedback.
/// The host gives an occurrence no name, so the module reads names with the
/// namer it is given (NameNodesWith); without one no node is frozen. Whoever
/// creates it for an editor owns it; used on the host's user-interface
/// thread only.
class PlantDropTarget : public ZORPLMNavDropTarget {
public:
    /// Reads the name of the node an occurrence stands for; "" when it has none.
    using NodeNamer = std::string (*)(ZORIPLMNavOccurrence* occurrence);

    explicit PlantDropTarget(ZORFrmEditor* editor = nullptr);

    /// The base's feedback, then 0 over a frozen node, and COPY for a move
    /// from another editor.
    void DragOverRep(ZORDialog* dialog, unsigned long keyState, ZORPathElement* path,
                     unsigned long allowedEffects, unsigned long& effect) override;
    /// Refuses a frozen target with effect 0 and E_FAIL; else PasteByTheCopyRule.
    HRESULT HandlePaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                        unsigned long& requestedEffect, unsigned long& effect) override;

    /// From now on the module reads nodes' names with `namer`, for every target.
    static void NameNodesWith(NodeNamer namer);

protected:
    /// The base's paste, with a move from another editor requested as a copy.
    HRESULT PasteByTheCopyRule(ZORIPLMNavOccurrence_var& target,
                               ZORListPtrZORIPLMComponent& components,
                               unsigned long& requestedEffect, unsigned long& effect);

private:
    /// Whether the drag in progress started in another editor than this
    /// target's, or in no drag source of the module's.
    bool FromAnotherEditor() const;
    static bool IsFrozen(ZORIPLMNavOccurrence* occurrence);
    static bool IsFrozenAt(ZORPathElement* path);
};
