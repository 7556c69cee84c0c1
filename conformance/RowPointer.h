// Where the pointer is over a navigation editor's shown node, as the frame's
// hit test would find it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FrameDriver.h"
#include "NavigationEditor.h"

/// The pointer over the visible row at `path`, or over no node when none is shown there.
inline hostsim::Pointer PointerAt(const hostsim::NavigationEditor& editor, const std::string& path)
{
    std::optional<POINTL> at = editor.PointOf(path);
    if (!at)
        return {editor.PointBelowRows(), nullptr};
    const hostsim::NavigationEditor::Row* row = editor.RowAt(*at);
    return {*at, row ? row->element : nullptr};
}

/// The pointer over the editor's `index`th visible row, or over no node past the last.
inline hostsim::Pointer PointerAt(const hostsim::NavigationEditor& editor, std::size_t index)
{
    POINTL at{hostsim::NavigationEditor::Indent,
              static_cast<LONG>(index) * hostsim::NavigationEditor::RowHeight +
                  hostsim::NavigationEditor::RowHeight / 2};
    const hostsim::NavigationEditor::Row* row = editor.RowAt(at);
    return {at, row ? row->element : nullptr};
}

/// The pointer's way over the editor in a drag: in over its first row, on to
/// the node at `path`.
inline std::vector<hostsim::Pointer> PointersOnto(const hostsim::NavigationEditor& editor,
                                                  const std::string& path)
{
    return {PointerAt(editor, editor.Rows().front().Path()), PointerAt(editor, path)};
}
