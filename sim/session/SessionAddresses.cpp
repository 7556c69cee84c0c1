// Who an object is, by its address, among what the session made.
#include "Session.h"

#include "PathElement.h"

namespace navsim {

std::string Session::AddressName(std::uintptr_t address)
{
    auto at = [address](const void* object) {
        return reinterpret_cast<std::uintptr_t>(object) == address;
    };
    if (at(&_driver.DragDialog()))
        return "the drag's dialog";
    for (const auto& editor : _editors) {
        const std::string whose = "the " + editor->Name() + " editor's ";
        hostsim::NavigationEditor& view = editor->Editor();
        if (at(&editor->Target()))
            return whose + "drop target";
        if (at(&editor->Source()))
            return whose + "drag source";
        if (at(static_cast<ZORFrmEditor*>(&view)))
            return "the " + editor->Name() + " editor";
        if (at(static_cast<ZORFrmWindow*>(&view.OwnWindow())))
            return whose + "window";
        // The rows are found by their objects' addresses; nothing is read there.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        const auto* object = reinterpret_cast<const ZORBaseUnknown*>(address);
        if (const hostsim::NavigationEditor::Row* row = view.RowOf(object))
            return (at(row->element) ? "the path element of " : "the occurrence of ") +
                   editor->Name() + " " + row->Path();
    }
    return "";
}

} // namespace navsim
