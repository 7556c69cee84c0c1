// A navigation editor: a selection set, shown in a window.
#pragma once

#include <string>

#include "SelectionSet.h"
#include "ZORFrmEditor.h"
#include "ZORHostExport.h"

namespace hostsim {

class Window;

class ZOR_HOST_API Editor : public ZORFrmEditor {
public:
    explicit Editor(std::string name, Window* window = nullptr);
    ~Editor() override;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    const std::string& Name() const;

    SelectionSet& Selection();
    /// An editor without a selection set answers GetCSO with null.
    void SetSelectionAbsent(bool absent);
    Window* GetWindow() const;
    void SetWindow(Window* window);

    ZORCSO* GetCSO() override;

private:
    std::string _name;
    Window* _window;
    SelectionSet _selection;
    bool _selectionAbsent;
};

} // namespace hostsim
