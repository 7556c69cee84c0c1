// A navigation editor over a product model: one root shown as a tree, a
// selection, and a window of its own in the layout.
#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Editor.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "Window.h"
#include "ZORBaseUnknown_var.h"
#include "ZORHostExport.h"

namespace hostsim {

class Component;
class Layout;
class ProductModel;

/// Shows every node under its root, each with an occurrence and a path element
/// (the occurrences from the root down to the node, root first) that the
/// editor holds a reference to. When the model changes the editor makes them
/// anew and lets the old ones go; the selection keeps the nodes whose paths
/// still exist. A node whose occurrence or path element cannot be allocated
/// is not shown, nor anything under it, until the next refresh.
///
/// The editor owns its window, which it adds behind the others in the layout
/// given and takes out again when destroyed. Both the model and the layout
/// must outlive the editor, or the model detaches it first.
///
/// \headerfile NavigationEditor.h <ZORHostSim/NavigationEditor.h>
class ZOR_HOST_API NavigationEditor : public Editor {
public:
    /// A shown node. The pointers are borrowed from the editor and stay valid
    /// until its next refresh.
    struct Row {
        std::string path;                 ///< "bicycle/front-wheel/rim"
        std::string name;                 ///< the instance's name, or the root component's
        int depth = 0;                    ///< 0 for the root
        Component* component = nullptr;   ///< the component shown, the model's
        Occurrence* occurrence = nullptr; ///< the node's occurrence, the editor's
        PathElement* element = nullptr;   ///< the node's path element, the editor's
    };

    /// Shows `root` (a path, usually a component's name) of `model`; shows
    /// nothing when it does not resolve.
    NavigationEditor(const std::string& name, ProductModel& model, const std::string& root,
                     Layout* layout = nullptr);
    ~NavigationEditor() override;
    NavigationEditor(const NavigationEditor&) = delete;
    NavigationEditor& operator=(const NavigationEditor&) = delete;

    /// The model shown, borrowed.
    ProductModel* Model() const;
    /// The path of the shown root, as given at construction.
    const std::string& RootPath() const;
    /// The editor's window, which the frame activates for a drop.
    Window& OwnWindow();

    /// Every shown node, in tree order (a node, then what is under it).
    const std::vector<Row>& Rows() const;
    /// The rows a user sees, in order from the top: those whose ancestors are
    /// all expanded. Everything is expanded at first.
    std::vector<const Row*> VisibleRows() const;
    /// Expands or collapses the node at `path`, as a user clicking it would.
    void SetExpanded(const std::string& path, bool expanded);
    /// Whether the node at `path` is expanded.
    bool IsExpanded(const std::string& path) const;

    /// The shown node at `path`, or null.
    const Row* Find(const std::string& path) const;
    /// The shown node whose path element or occurrence is `object`, or null.
    const Row* RowOf(const ZORBaseUnknown* object) const;

    /// Adds the node's path element to the selection; false when not shown.
    bool Select(const std::string& path);
    /// Empties the selection.
    void ClearSelection();
    /// The paths of the selected nodes, in selection order.
    std::vector<std::string> SelectedPaths() const;

    /// Makes the shown nodes anew from the model.
    void Refresh();
    /// Lets every node and the selection go and shows nothing from now on; the
    /// model calls it when it is destroyed first.
    void Detach();

private:
    void Show(Component* component, Component* parent, std::uint64_t instance,
              const std::string& path, const std::string& name, int depth,
              std::vector<ZORBaseUnknown*>& trail);
    void Clear();

    ProductModel* _model;
    std::string _rootPath;
    Layout* _layout;
    Window _window;
    std::vector<Row> _rows;
    std::vector<ZORBaseUnknown_var> _held; ///< one reference to each row's occurrence and element
    std::unordered_map<std::string, std::size_t> _rowByPath;
    std::unordered_map<const ZORBaseUnknown*, std::size_t> _rowByObject;
    std::set<std::string> _collapsed;
};

} // namespace hostsim
