// Where the pointer is over a navigation editor's shown node, as the frame's
// hit test would find it: rows 16 pixels high, from the top.
#pragma once

#include <string>
#include <vector>

#include "FrameDriver.h"
#include "NavigationEditor.h"

/// The pointer over the editor's `index`th visible row, or over no node past the last.
inline hostsim::Pointer PointerAt(const hostsim::NavigationEditor& editor, std::size_t index)
{
    std::vector<const hostsim::NavigationEditor::Row*> rows = editor.VisibleRows();
    hostsim::Pointer pointer;
    pointer.point = POINTL{20, static_cast<LONG>(16 * index + 8)};
    if (index < rows.size())
        pointer.path = rows[index]->element;
    return pointer;
}

/// The pointer over the visible row at `path`, or over no node when none is shown there.
inline hostsim::Pointer PointerAt(const hostsim::NavigationEditor& editor, const std::string& path)
{
    std::vector<const hostsim::NavigationEditor::Row*> rows = editor.VisibleRows();
    std::size_t index = 0;
    while (index < rows.size() && rows[index]->path != path)
        ++index;
    return PointerAt(editor, index);
}
