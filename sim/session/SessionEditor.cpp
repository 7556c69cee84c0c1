/*
 * Builds an editor with its drag source and drop target, and either hands all three over as one
 * object or gives back what was made and returns null.
 */
#include "SessionEditor.h"

namespace navsim {

std::unique_ptr<SessionEditor> SessionEditor::Open(const std::string& name,
                                                   hostsim::ProductModel& model,
                                                   const std::string& root, hostsim::Layout& layout,
                                                   const EditorClasses& classes)
{
    auto editor = std::make_unique<hostsim::NavigationEditor>(name, model, root, &layout);
    ZORPLMNavDropSource* source = classes.makeSource(*editor);
    ZORPLMNavDropTarget* target = classes.makeTarget(*editor);
    if (!source || !target) {
        if (source)
            source->Release();
        if (target)
            target->Release();
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<SessionEditor>(new SessionEditor(std::move(editor), source, target));
}

SessionEditor::SessionEditor(std::unique_ptr<hostsim::NavigationEditor> editor,
                             ZORPLMNavDropSource* source, ZORPLMNavDropTarget* target)
    : _editor(std::move(editor)),
      _source(source),
      _target(target)
{
}

SessionEditor::~SessionEditor()
{
    // Neither pointer can be null, as Open refuses such a pair. Members are destroyed after this
    // body, so the editor outlives both releases.
    _target->Release();
    _source->Release();
}

} // namespace navsim
