/*
 * Gives a navigation editor a window on the screen: paints its visible rows, turns mouse messages
 * into a selection and the start of a drag, and registers a DropTarget for it with OLE. Press
 * remembers where the button went down; Move hands over to the frame once the mouse has gone far
 * enough from there. Callers and OLE use screen coordinates, the editor client ones, so points are
 * converted on the way. OLE must be initialized on the creating thread before a window is made, or
 * the registration fails.
 */
#include "EditorWindow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DropTarget.h"
#include "OleFrame.h"
#include "PathElement.h"

namespace oleframe {

static const wchar_t* const WindowClass = L"ZORNavigationEditor";

static void RegisterWindowClass(WNDPROC procedure)
{
    // A static local is initialized once, so the class is registered for the first window and
    // later windows reuse it.
    static const ATOM atom = [procedure] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = WindowClass;
        return RegisterClassW(&windowClass);
    }();
    (void)atom;
}

EditorWindow::EditorWindow(OleFrame& frame, navsim::SessionEditor& editor, RECT area)
    : _frame(frame),
      _sessionEditor(editor),
      _editor(editor.Editor()),
      _window(nullptr),
      _registration(E_FAIL)
{
    RegisterWindowClass(Procedure);
    std::wstring title(editor.Name().begin(), editor.Name().end());
    // `this` reaches Procedure through WM_NCCREATE. `_window` stays null until the call returns,
    // so messages sent during creation get default handling.
    _window = CreateWindowExW(0, WindowClass, title.c_str(), WS_POPUP | WS_VISIBLE, area.left,
                              area.top, area.right - area.left, area.bottom - area.top, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (!_window)
        return;
    auto* dropTarget = new DropTarget(*this, frame);
    _registration = RegisterDragDrop(_window, dropTarget);
    // RegisterDragDrop holds its own reference while registered.
    dropTarget->Release();
}

EditorWindow::~EditorWindow()
{
    if (!_window)
        return;
    // Revoked while the handle is still valid. This gives back OLE's reference to the drop target,
    // which itself refers to this window.
    if (SUCCEEDED(_registration))
        RevokeDragDrop(_window);
    DestroyWindow(_window);
}

HWND EditorWindow::Handle() const
{
    return _window;
}
HRESULT EditorWindow::Registration() const
{
    return _registration;
}
const std::string& EditorWindow::Name() const
{
    return _editor.Name();
}
hostsim::NavigationEditor& EditorWindow::Editor() const
{
    return _editor;
}
navsim::SessionEditor& EditorWindow::SessionEditor() const
{
    return _sessionEditor;
}

const hostsim::NavigationEditor::Row* EditorWindow::RowAt(POINTL screen) const
{
    POINT client{screen.x, screen.y};
    RECT area;
    // PtInRect leaves out the right and bottom edges: in a client area 200 wide, x = 199 is inside
    // and x = 200 gives null.
    if (!_window || !ScreenToClient(_window, &client) || !GetClientRect(_window, &area) ||
        !PtInRect(&area, client))
        return nullptr;
    return _editor.RowAt(POINTL{client.x, client.y});
}

std::optional<POINT> EditorWindow::PointOf(const std::string& path) const
{
    std::optional<POINTL> at = _editor.PointOf(path);
    if (!at)
        return std::nullopt;
    POINT point{at->x, at->y};
    ClientToScreen(_window, &point);
    return point;
}

POINT EditorWindow::PointBelowRows() const
{
    POINTL below = _editor.PointBelowRows();
    POINT point{below.x, below.y};
    ClientToScreen(_window, &point);
    return point;
}

std::string EditorWindow::Describe(const ZORPathElement* path) const
{
    const hostsim::NavigationEditor::Row* row = path ? _editor.RowOf(path) : nullptr;
    return row ? row->Path() : "no node";
}

LRESULT CALLBACK EditorWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message to carry the creation parameter; the pointer is stored with the window so
    // that later messages find their object.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<EditorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->_window)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT EditorWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign. With the mouse captured, a point left of the window has a
    // negative x: 0xFFFB must read as -5, not 65531.
    POINT client{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_LBUTTONDOWN: Press(client); return 0;
    case WM_MOUSEMOVE: Move(client, wParam); return 0;
    case WM_LBUTTONUP:
        _pressedAt.reset();
        ReleaseCapture();
        return 0;
    case WM_PAINT: Paint(); return 0;
    default: return DefWindowProcW(_window, message, wParam, lParam);
    }
}

void EditorWindow::Press(POINT client)
{
    POINT screen = client;
    ClientToScreen(_window, &screen);
    const hostsim::NavigationEditor::Row* row = RowAt(POINTL{screen.x, screen.y});
    _frame.Report("WM_LBUTTONDOWN(" + Name() + ", over " + (row ? row->Path() : "no node") + ")");
    // A press beside the rows leaves the selection alone and starts no drag.
    if (!row)
        return;
    // A press on a selected row keeps the selection, so that several nodes drag together.
    std::vector<std::string> selected = _editor.SelectedPaths();
    if (std::find(selected.begin(), selected.end(), row->Path()) == selected.end()) {
        _editor.ClearSelection();
        _editor.Select(row->Path());
    }
    _frame.Activate(*this);
    _pressedAt = client;
    // Capture keeps the moves coming when the mouse leaves the window before the drag has begun.
    SetCapture(_window);
}

void EditorWindow::Move(POINT client, WPARAM keys)
{
    if (!_pressedAt || !(keys & MK_LBUTTON))
        return;
    // Going past the system distance on either axis is enough. With a distance of 4, a shift of 4
    // still waits and 5 starts the drag.
    if (std::abs(client.x - _pressedAt->x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(client.y - _pressedAt->y) <= GetSystemMetrics(SM_CYDRAG))
        return;
    // The press is forgotten and the capture released before the drag, because OLE's drag loop
    // captures the mouse itself and takes the button's release. WM_LBUTTONUP cannot be counted on
    // to clear them afterwards.
    _pressedAt.reset();
    ReleaseCapture();
    _frame.Drag(*this);
}

void EditorWindow::Paint()
{
    PAINTSTRUCT paint;
    // Needed even with no rows to draw: BeginPaint validates the window's update region, without
    // which WM_PAINT would keep coming.
    HDC context = BeginPaint(_window, &paint);
    std::vector<const hostsim::NavigationEditor::Row*> rows = _editor.VisibleRows();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const std::string& name = rows[index]->name;
        // A row's place comes from its index among the visible rows, so the third one is drawn at
        // 2 * RowHeight, indented by its depth.
        TextOutA(context, hostsim::NavigationEditor::Indent * rows[index]->depth,
                 static_cast<int>(index) * hostsim::NavigationEditor::RowHeight, name.c_str(),
                 static_cast<int>(name.size()));
    }
    EndPaint(_window, &paint);
}

} // namespace oleframe
