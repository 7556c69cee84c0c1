// The nodes of one navigation editor as an item model for Qt's views, made
// as the view opens them and kept up to date from what the product model
// reports it changed.
#pragma once

#include <QtCore/QAbstractItemModel>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "NavigationEditor.h"
#include "ProductModel.h"

namespace studio {

/// One column; the editor's root is the only top-level row. An item is made
/// for a row of the editor when the view asks for its parent's rows (a
/// collapsed node's children are made when it is first expanded), and holds
/// the editor's row, which the editor keeps in place while it shows it.
///
/// The model observes the product model. A change is followed at once, or,
/// while the model is held (during a drag), kept and followed with the others
/// at Update: removed rows are taken out with beginRemoveRows/endRemoveRows,
/// one call per run of neighbours, and added ones put in where the editor
/// shows them (after their siblings, or where a change put back stood) with
/// beginInsertRows/endInsertRows, one call per run. A change that takes the
/// editor's root away, or gives it one, resets the model. While changes are
/// held, the rows they removed are gone from the editor, so nothing may read
/// the model between such a change and Update; the frame updates as soon as
/// the drag's last step returns.
///
/// The editor must outlive the model.
class NodeModel : public QAbstractItemModel, private hostsim::ProductModel::Observer {
    Q_OBJECT

public:
    using Row = hostsim::NavigationEditor::Row;
    explicit NodeModel(hostsim::NavigationEditor& editor, QObject* parent = nullptr);
    ~NodeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// A node's tooltip: its component, whether it is shared, whether it is
    /// read-only, and how many instances it holds.
    static QString ToolTip(const hostsim::Component& component);

    /// The editor's row that `index` shows, or null.
    const Row* RowOf(const QModelIndex& index) const;
    /// The index of the shown node at `path`, its ancestors' rows made when
    /// they are not yet; invalid when the editor does not show it.
    QModelIndex IndexOf(const std::string& path);

    /// Keeps the changes from now on until Update.
    void Hold();
    /// Follows the changes kept, in one update, and holds no more.
    void Update();
    /// While an update runs the rows it removes may be gone from the editor:
    /// what Qt tells of them meanwhile must not be read back.
    bool Updating() const;

signals:
    /// An update is over.
    void updated();
    /// Rows a change added, after they were inserted (not those made as the
    /// view opens a node).
    void rowsAdded(const QModelIndex& parent, int first, int last);

private:
    struct Item {
        const Row* row = nullptr; ///< null for the invisible top
        const hostsim::Component* component = nullptr;
        std::uint64_t instance = 0; ///< the instance the row shows
        Item* up = nullptr;
        int position = 0; ///< among up's children
        bool fetched = false;
        bool gone = false; ///< being removed
        std::vector<std::unique_ptr<Item>> children;
        Item* previousSame = nullptr; ///< the other fetched items of the same component
        Item* nextSame = nullptr;
    };

    void Changed(const std::vector<hostsim::ProductModel::Change>& changes) override;
    /// Whether the changes take the root away or give the editor one.
    bool ChangesRoot(const std::vector<hostsim::ProductModel::Change>& changes) const;
    /// Marks the items of the instances the changes removed; gives how many
    /// runs of neighbours they make.
    std::size_t MarkRemoved(const std::vector<hostsim::ProductModel::Change>& changes);
    /// Takes the marked items out, each run of neighbours in a notification of its own.
    void RemoveRuns(const std::vector<hostsim::ProductModel::Change>& changes);
    void RemoveRunsUnder(Item& item);
    /// Takes the marked items out in one change of the layout.
    void RemoveInOneLayoutChange(const std::vector<hostsim::ProductModel::Change>& changes);
    /// Erases the marked children of `item`, numbering the rest anew.
    void EraseMarked(Item& item);
    void Add(const hostsim::ProductModel::Change& change);
    /// Tells the views of the rows whose component became shared, or stopped being.
    void RelabelShared(const std::vector<hostsim::ProductModel::Change>& changes);
    /// Makes the items of the editor's rows `first` to `end` (excluded) under
    /// `item`, put among its children from `at` on.
    void MakeChildren(Item& item, std::size_t at, const std::vector<const Row*>& rows,
                      std::size_t first, std::size_t end);
    /// Takes the item and everything under it out of the indexes.
    void Forget(Item& item);
    /// Adds a fetched item to the items of its component.
    void LinkFetched(Item& item);
    /// The items whose children are made and whose component is `component`.
    std::vector<Item*> Fetched(const hostsim::Component* component) const;
    void MakeTop();
    Item* ItemOf(const QModelIndex& index) const;
    QModelIndex IndexOfItem(const Item& item) const;

    hostsim::NavigationEditor& _editor;
    hostsim::ProductModel* _model;
    QString _name;
    Item _top;
    const hostsim::Component* _rootParent = nullptr; ///< of the root's instance
    std::unordered_map<const Row*, Item*> _items;
    std::unordered_map<const hostsim::Component*, Item*> _fetched; ///< the first of each
    std::vector<hostsim::ProductModel::Change> _held;
    bool _holding = false;
    bool _updating = false;
};

} // namespace studio
