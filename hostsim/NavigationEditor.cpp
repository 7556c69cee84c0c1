/*
 * Turns the tree under one path of a product model into a flat list of rows in depth-first order,
 * with maps from path and from object to row index. Refresh rebuilds the list through Show, which
 * recurses over component instances, and carries the selection across by path because the node
 * objects are replaced. Collapsed paths are kept apart from the rows, so they outlast a rebuild.
 * Detach cuts the link to the model, after which a refresh yields no rows.
 */
#include "NavigationEditor.h"

#include "Component.h"
#include "Layout.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "ProductModel.h"
#include "control/Faults.h"

namespace hostsim {

NavigationEditor::NavigationEditor(const std::string& name, ProductModel& model,
                                   const std::string& root, Layout* layout)
    : Editor(name),
      _model(&model),
      _rootPath(root),
      _layout(layout),
      _window(name + " window")
{
    SetWindow(&_window);
    if (_layout)
        _layout->AddWindow(&_window);
    _model->Attach(this);
    Refresh();
}

NavigationEditor::~NavigationEditor()
{
    // When the model has called Detach first, _model is already null and this call leaves the
    // model alone.
    Detach();
    if (_layout)
        _layout->RemoveWindow(&_window);
}

ProductModel* NavigationEditor::Model() const
{
    return _model;
}
const std::string& NavigationEditor::RootPath() const
{
    return _rootPath;
}
Window& NavigationEditor::OwnWindow()
{
    return _window;
}
const std::vector<NavigationEditor::Row>& NavigationEditor::Rows() const
{
    return _rows;
}

std::vector<const NavigationEditor::Row*> NavigationEditor::VisibleRows() const
{
    std::vector<const Row*> visible;
    int hiddenBelow = -1; // depth of a collapsed node whose subtree is being skipped
    for (const Row& row : _rows) {
        // With "bicycle/front-wheel" collapsed at depth 1, its rim at depth 2 is skipped; the next
        // row at depth 1 is not deeper and ends the skipping.
        if (hiddenBelow >= 0 && row.depth > hiddenBelow)
            continue;
        // Skipped rows don't get this far, so a collapsed node inside a collapsed subtree cannot
        // replace the outer depth.
        hiddenBelow = _collapsed.count(row.path) ? row.depth : -1;
        visible.push_back(&row);
    }
    return visible;
}

// A path without a row is accepted too, and a node that later appears there starts out collapsed.
void NavigationEditor::SetExpanded(const std::string& path, bool expanded)
{
    if (expanded)
        _collapsed.erase(path);
    else
        _collapsed.insert(path);
}

bool NavigationEditor::IsExpanded(const std::string& path) const
{
    return !_collapsed.count(path);
}

const NavigationEditor::Row* NavigationEditor::Find(const std::string& path) const
{
    auto found = _rowByPath.find(path);
    return found == _rowByPath.end() ? nullptr : &_rows[found->second];
}

const NavigationEditor::Row* NavigationEditor::RowOf(const ZORBaseUnknown* object) const
{
    auto found = _rowByObject.find(object);
    return found == _rowByObject.end() ? nullptr : &_rows[found->second];
}

bool NavigationEditor::Select(const std::string& path)
{
    const Row* row = Find(path);
    if (!row)
        return false;
    Selection().Add(row->element);
    return true;
}

void NavigationEditor::ClearSelection()
{
    Selection().Clear();
}

std::vector<std::string> NavigationEditor::SelectedPaths() const
{
    std::vector<std::string> paths;
    SelectionSet& selection = const_cast<NavigationEditor*>(this)->Selection();
    // Selection positions count from 1. Elements that have no row here are left out.
    for (int i = 1; i <= selection.GetSize(); ++i)
        if (const Row* row = RowOf(selection.GetElement(i)))
            paths.push_back(row->path);
    return paths;
}

void NavigationEditor::Refresh()
{
    // The selection keeps its nodes by path; elements that are not this
    // editor's nodes stay as they are.
    SelectionSet& selection = Selection();
    std::vector<std::string> selectedPaths;
    std::vector<ZORBaseUnknown_var> others;
    for (int i = 1; i <= selection.GetSize(); ++i) {
        ZORBaseUnknown* element = selection.GetElement(i);
        // RowOf needs the old maps, so this split must come before Clear. A selected occurrence is
        // also saved by path and comes back as its node's path element.
        if (const Row* row = RowOf(element))
            selectedPaths.push_back(row->path);
        else
            others.emplace_back(element);
    }
    selection.Clear();
    std::size_t shown = _rows.size();
    Clear();
    // The previous row count serves as an estimate. Each row puts two entries in _held and
    // _rowByObject, one for its occurrence and one for its path element.
    _rows.reserve(shown);
    _held.reserve(2 * shown);
    _rowByPath.reserve(shown);
    _rowByObject.reserve(2 * shown);
    ProductModel::Node root = _model ? _model->Resolve(_rootPath) : ProductModel::Node();
    if (root) {
        std::size_t slash = _rootPath.rfind('/');
        // "bicycle/front-wheel" gives "front-wheel"; a path without a slash is used whole.
        std::string name = slash == std::string::npos ? _rootPath : _rootPath.substr(slash + 1);
        std::vector<ZORBaseUnknown*> trail;
        Show(root.component, root.parent, root.instance, _rootPath, name, 0, trail);
    }
    for (const ZORBaseUnknown_var& other : others)
        selection.Add(other);
    // Select returns false for a path that has no row any more, so that node drops out of the
    // selection.
    for (const std::string& path : selectedPaths)
        Select(path);
}

void NavigationEditor::Show(Component* component, Component* parent, std::uint64_t instance,
                            const std::string& path, const std::string& name, int depth,
                            std::vector<ZORBaseUnknown*>& trail)
{
    Occurrence* occurrence = control::OccurrenceFails(path)
                                 ? nullptr
                                 : new Occurrence(path, component, parent, instance);
    // Nothing has been pushed on the trail yet, so returning here leaves it balanced for the
    // caller.
    if (!occurrence)
        return;
    _held.emplace_back(occurrence);
    occurrence->Release(); // the editor's handle keeps it
    trail.push_back(occurrence);
    PathElement* element = new PathElement(trail);
    if (element) {
        _held.emplace_back(element);
        element->Release();
        // The size before push_back is the new row's index. Indexes stay right when the growing
        // vector moves its rows, where pointers would not.
        _rowByPath[path] = _rows.size();
        _rowByObject[occurrence] = _rows.size();
        _rowByObject[element] = _rows.size();
        _rows.push_back({path, name, depth, component, occurrence, element});
        for (const Component::Instance& child : component->Instances())
            Show(child.Child(), component, child.id, path + "/" + child.name, child.name, depth + 1,
                 trail);
    }
    // Siblings share this one trail, so each call must leave it ending at the parent.
    trail.pop_back();
}

void NavigationEditor::Clear()
{
    _rows.clear();
    _rowByPath.clear();
    _rowByObject.clear();
    _held.clear();
}

void NavigationEditor::Detach()
{
    Selection().Clear();
    Clear();
    if (_model)
        _model->Detach(this);
    _model = nullptr;
}

} // namespace hostsim
