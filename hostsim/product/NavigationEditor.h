// A navigation editor over a product model: one root shown as a tree, a
// selection, and a window of its own in the layout.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Editor.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "ProductModel.h"
#include "Window.h"
#include "ZORBaseUnknown_var.h"
#include "ZORCom.h"
#include "ZORProductExport.h"

namespace hostsim {

class Component;
class Layout;

/// Shows every node under its root, each with an occurrence and a path element
/// (the occurrences from the root down to the node, root first, sharing the
/// path element of the node above) that the editor holds a reference to.
/// A row is made when it is first asked for: opening makes the root's, and
/// a node's children are made together, the first time a question needs
/// them (Rows, Children, Find, Showing, VisibleRows). RowCount and Position
/// answer from the number of nodes under each component, which the model
/// keeps through every change.
/// When the model changes the editor adds the rows of what was added and lets
/// go of those of what was removed, where their parent's children are made;
/// every other row keeps its occurrence and path element, and the selection
/// keeps every node still shown. A node whose occurrence or path element
/// cannot be allocated is not shown, nor anything under it, until the next
/// refresh.
///
/// The editor owns its window, which it adds behind the others in the layout
/// given and takes out again when destroyed. Both the model and the layout
/// must outlive the editor, or the model detaches it first.
///
/// \headerfile NavigationEditor.h <ZORHostSim/NavigationEditor.h>
class ZOR_PRODUCT_API NavigationEditor : public Editor {
public:
    /// A shown node. The pointers are borrowed from the editor and stay valid
    /// while the node is shown and until the next refresh.
    struct Row {
        /// "bicycle/front-wheel/rim", made from the path element at each call.
        std::string Path() const { return element->OccurrencePath(); }
        std::string name;                 ///< the instance's name, or the root component's
        int depth = 0;                    ///< 0 for the root
        Component* component = nullptr;   ///< the component shown, the model's
        Occurrence* occurrence = nullptr; ///< the node's occurrence, the editor's
        PathElement* element = nullptr;   ///< the node's path element, the editor's
        const Row* parent = nullptr;      ///< the row above, null for the root
    };

    /// Rows in tree order, read as rows.
    class RowList {
    public:
        /// Steps through the rows in order.
        class const_iterator {
        public:
            /// At `at` of the list's rows.
            explicit const_iterator(std::vector<const Row*>::const_iterator at) : _at(at) {}
            /// The row here.
            const Row& operator*() const { return **_at; }
            /// The row here.
            const Row* operator->() const { return *_at; }
            /// The next row.
            const_iterator& operator++()
            {
                ++_at;
                return *this;
            }
            /// Whether the two stand at different rows.
            bool operator!=(const const_iterator& other) const { return _at != other._at; }
            /// Whether the two stand at the same row.
            bool operator==(const const_iterator& other) const { return _at == other._at; }

        private:
            std::vector<const Row*>::const_iterator _at;
        };
        /// The rows given, borrowed from the editor.
        explicit RowList(std::vector<const Row*> rows) : _rows(std::move(rows)) {}
        /// The first row.
        const_iterator begin() const { return const_iterator(_rows.begin()); }
        /// Past the last row.
        const_iterator end() const { return const_iterator(_rows.end()); }
        /// How many rows.
        std::size_t size() const { return _rows.size(); }
        /// Whether there are none.
        bool empty() const { return _rows.empty(); }
        /// The row at `i`, 0 for the first.
        const Row& operator[](std::size_t i) const { return *_rows[i]; }
        /// The first row; the list must not be empty.
        const Row& front() const { return *_rows.front(); }
        /// The last row; the list must not be empty.
        const Row& back() const { return *_rows.back(); }

    private:
        std::vector<const Row*> _rows;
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

    /// Every shown node, in tree order (a node, then what is under it). Made
    /// on each call, and makes every row: RowCount, Find and Position answer
    /// without it.
    RowList Rows() const;
    /// How many nodes are shown.
    std::size_t RowCount() const;
    /// The row's place in tree order, 0 for the root.
    std::size_t Position(const Row& row) const;
    /// The rows just under `row`, in order.
    std::vector<const Row*> Children(const Row& row) const;
    /// The rows that show `component`.
    std::vector<const Row*> Showing(const Component* component) const;
    /// The rows a user sees, in order from the top: those whose ancestors are
    /// all expanded. Everything is expanded at first.
    std::vector<const Row*> VisibleRows() const;
    /// Expands or collapses the node at `path`, as a user clicking it would.
    void SetExpanded(const std::string& path, bool expanded);
    /// Whether the node at `path` is expanded.
    bool IsExpanded(const std::string& path) const;
    /// The paths of the nodes collapsed, shown or not.
    const std::set<std::string>& Collapsed() const;

    /// The shown node at `path`, or null.
    const Row* Find(const std::string& path) const;

    /// The editor's window shows the visible rows from its top, one per
    /// RowHeight pixels, each indented by Indent pixels per level.
    static constexpr int RowHeight = 16; ///< pixels per row
    static constexpr int Indent = 12;    ///< pixels per level
    /// The visible row at `point` (in the window's coordinates), or null.
    const Row* RowAt(POINTL point) const;
    /// The middle of the visible row at `path`, just right of its indent, in
    /// the window's coordinates; nullopt when it is not visible.
    std::optional<POINTL> PointOf(const std::string& path) const;
    /// A point of the window below every row: over no node.
    POINTL PointBelowRows() const;
    /// The shown node whose path element or occurrence is `object`, or null.
    const Row* RowOf(const ZORBaseUnknown* object) const;

    /// Adds the node's path element to the selection; false when not shown.
    bool Select(const std::string& path);
    /// Adds the row's path element to the selection: a row of this editor.
    void Select(const Row& row);
    /// Empties the selection.
    void ClearSelection();
    /// The paths of the selected nodes, in selection order.
    std::vector<std::string> SelectedPaths() const;
    /// The rows of the selected nodes, in selection order.
    std::vector<const Row*> SelectedRows() const;
    /// The paths of `rows`, in their order. Rows of the same parent one after
    /// the other share the making of its path.
    static std::vector<std::string> PathsOf(const std::vector<const Row*>& rows);

    /// Makes the shown nodes anew from the model.
    void Refresh();
    /// Follows changes of the model: adds the rows of the instances added and
    /// lets go of those of the instances removed, wherever their parent is
    /// shown. The model calls it after each change.
    void Apply(const std::vector<ProductModel::Change>& changes);
    /// Lets every node and the selection go and shows nothing from now on; the
    /// model calls it when it is destroyed first.
    void Detach();

private:
    /// A shown node with what is under it, once unfolded.
    struct Node {
        Row row;
        ZORBaseUnknown_var heldOccurrence;
        ZORBaseUnknown_var heldElement;
        Node* up = nullptr;
        std::uint64_t instance =
            0; ///< the identifier of the instance shown, as its occurrence has it
        std::vector<std::unique_ptr<Node>> children;
        std::size_t hidden = 0;       ///< nodes under it that could not be made
        Node* previousSame = nullptr; ///< the other nodes that show the same component
        Node* nextSame = nullptr;
        bool unfolded = false; ///< whether its children are made
        bool cut = false;
        bool pruned = false; ///< has children being cut
    };

    /// The made nodes by the addresses of their occurrences and path elements.
    class RowIndex;
    /// The first made node showing each component, by its address.
    class ComponentIndex;

    /// The rows from the root down, each before what is under it; only those
    /// whose ancestors are all expanded when `visibleOnly`. Unfolds the
    /// nodes it passes.
    std::vector<const Row*> InTreeOrder(bool visibleOnly) const;
    /// Makes the node for `instance`'s child (or the root), folded; null
    /// when it cannot be allocated. `path` is the node's path, for the root
    /// and wherever an occurrence is planned to fail; else it may be its name.
    std::unique_ptr<Node> Show(Component* component, Component* parent, std::uint64_t instance,
                               const std::string& name, const std::string& path, Node* up) const;
    /// Makes the node's children, once.
    void Unfold(Node& node) const;
    /// The nodes shown under a node of `node`'s component, `node` included,
    /// less those that could not be made.
    std::size_t Size(const Node& node) const;
    /// Marks the rows of the instances the change removed, and puts them into `cut`.
    void Remove(const ProductModel::Change& change, std::vector<Node*>& cut) const;
    /// Marks the children the change removed by their places, when these tell.
    static bool CutInPlace(Node& node, const ProductModel::Change& change, std::vector<Node*>& cut);
    static void Cut(Node& node, std::vector<Node*>& cut);
    void Add(const ProductModel::Change& change);
    /// Puts `added` (nodes for the change's added instances, in order, null
    /// where one could not be shown) among `node`'s children in the order
    /// of the instances of the change's parent.
    void Merge(Node& node, const ProductModel::Change& change,
               std::vector<std::unique_ptr<Node>> added);
    /// Takes the node and everything under it out of the indexes.
    void Forget(Node& node);
    /// Whether the change removed the instance with that identifier.
    static bool RemovesInstance(const ProductModel::Change& change, std::uint64_t id);
    /// Whether the node or one above it is being cut.
    static bool Under(const Node& node);
    /// Takes out of the selection the rows being cut and those under them.
    void Deselect();
    /// Puts the row's path and a "/" into `path`: the part its children's
    /// paths share, whose length it answers.
    static std::size_t ChildPathStart(const Row& row, std::string& path);
    /// `path` cut back to `parentPath` characters, then `name`.
    static const std::string& ChildPath(std::string& path, std::size_t parentPath,
                                        const std::string& name);
    /// Adds `rows` to the hidden nodes of `node` and of every node above it.
    static void Hide(Node* node, std::ptrdiff_t rows);
    /// The child of `node` shown for its instance named `name`, or null.
    Node* ChildNamed(Node& node, const std::string& name) const;
    void Clear();

    ProductModel* _model;
    std::string _rootPath;
    Layout* _layout;
    Window _window;
    std::unique_ptr<Node> _root;
    // Rows are made as questions need them, so these grow in const calls.
    std::unique_ptr<RowIndex> _rowByObject; ///< by occurrence and by path element
    std::unique_ptr<ComponentIndex> _showing;
    std::set<std::string> _collapsed;
};

} // namespace hostsim
