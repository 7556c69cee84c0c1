// One navigation editor of a session with the frame objects the host's frame
// makes for it.
#pragma once

#include <memory>
#include <string>

#include "EditorClasses.h"
#include "NavigationEditor.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace hostsim {
class Layout;
class ProductModel;
} // namespace hostsim

namespace navsim {

/// Owns the editor, which owns its window in the layout, and one reference
/// each to its drag source and its drop target, which it gives back first
/// when destroyed.
class SessionEditor {
public:
    /// The editor with the frame objects `classes` make for it; null when
    /// the host's allocator refuses one.
    static std::unique_ptr<SessionEditor> Open(const std::string& name,
                                               hostsim::ProductModel& model,
                                               const std::string& root, hostsim::Layout& layout,
                                               const EditorClasses& classes);
    ~SessionEditor();
    SessionEditor(const SessionEditor&) = delete;
    SessionEditor& operator=(const SessionEditor&) = delete;

    const std::string& Name() const { return _editor->Name(); }
    hostsim::NavigationEditor& Editor() const { return *_editor; }
    ZORPLMNavDropSource& Source() const { return *_source; }
    ZORPLMNavDropTarget& Target() const { return *_target; }

private:
    SessionEditor(std::unique_ptr<hostsim::NavigationEditor> editor, ZORPLMNavDropSource* source,
                  ZORPLMNavDropTarget* target);

    std::unique_ptr<hostsim::NavigationEditor> _editor;
    ZORPLMNavDropSource* _source;
    ZORPLMNavDropTarget* _target;
};

} // namespace navsim
