#include "SessionEditor.h"

#include "EditorDropSource.h"

namespace navsim {

std::unique_ptr<SessionEditor> SessionEditor::Open(const std::string& name,
                                                   hostsim::ProductModel& model,
                                                   const std::string& root, hostsim::Layout& layout,
                                                   bool plainSource)
{
    auto editor = std::make_unique<hostsim::NavigationEditor>(name, model, root, &layout);
    ZORPLMNavDropSource* source =
        plainSource ? new ZORPLMNavDropSource(editor.get()) : new EditorDropSource(editor.get());
    ZORPLMNavDropTarget* target = new ZORPLMNavDropTarget(editor.get());
    if (!source || !target) {
        if (source)
            source->Release();
        if (target)
            target->Release();
        return nullptr;
    }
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
    _target->Release();
    _source->Release();
}

} // namespace navsim
