// A navigation editor's real window in the OLE frame.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "NavigationEditor.h"
#include "SessionEditor.h"

class ZORPathElement;

namespace oleframe {

class DropTarget;
class OleFrame;

/// A top-level window without a frame that shows a session editor's visible
/// rows as the editor places them (NavigationEditor::RowAt, PointOf). Its
/// drop target is registered with RegisterDragDrop while the window exists.
/// Pressing the left button over a row selects that row (and nothing else)
/// unless it is selected already, and activates its window in the layout; moving the pointer beyond
/// the system's drag distance with the button held is the drag gesture, which the frame turns into
/// a drag.
///
/// The session editor is borrowed and must outlive the window. Used on the frame's user-interface
/// thread only.
class EditorWindow {
public:
    /// Creates and shows the window over `area` (screen coordinates).
    EditorWindow(OleFrame& frame, navsim::SessionEditor& editor, RECT area);
    /// Revokes the drop target and destroys the window.
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    HWND Handle() const;
    /// What RegisterDragDrop answered.
    HRESULT Registration() const;
    const std::string& Name() const;
    navsim::SessionEditor& SessionEditor() const;
    hostsim::NavigationEditor& Editor() const;

    /// The visible row under a screen point, or null.
    const hostsim::NavigationEditor::Row* RowAt(POINTL screen) const;
    /// The screen point on the visible row with that path, where a user
    /// would press; nothing when the row is not visible.
    std::optional<POINT> PointOf(const std::string& path) const;
    /// A screen point of the window below every row.
    POINT PointBelowRows() const;
    /// The path of the row whose path element is `path`, or "no node".
    std::string Describe(const ZORPathElement* path) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Press(POINT client);
    void Move(POINT client, WPARAM keys);
    void Paint();

    OleFrame& _frame;
    navsim::SessionEditor& _sessionEditor;
    hostsim::NavigationEditor& _editor;
    HWND _window;
    HRESULT _registration;
    std::optional<POINT> _pressedAt; ///< client point of a press over a row
};

} // namespace oleframe
