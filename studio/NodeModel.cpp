/*
 * Presents one editor's rows as a Qt item model, making an Item for a row only when its parent is
 * fetched. An index carries a pointer to its Item; _items finds the Item of a row, and _fetched
 * starts a chain of the fetched Items that show the same component, since one component can appear
 * in several places. The product model reports changes to Changed, which collects them while Hold
 * is in force. Update then applies them in a fixed order: removals, additions, and last the labels
 * whose "(shared)" may have changed. A change of the root resets everything instead.
 */
#include "NodeModel.h"

#include <algorithm>
#include <unordered_set>

#include "Component.h"
#include "Occurrence.h"
#include "TreeView.h"

namespace studio {

namespace {

/// Above this many runs of removed rows, they go in one change of the layout:
/// each notification of removed rows costs Qt a pass over every persistent
/// index (each row a view keeps expanded or selected).
constexpr std::size_t RunsForLayoutChange = 16;

// "a/b/c" gives "a/b", and a path without a slash gives an empty one.
std::string ParentPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

NodeModel::NodeModel(hostsim::NavigationEditor& editor, QObject* parent)
    : QAbstractItemModel(parent),
      _editor(editor),
      _model(editor.Model()),
      _name(QString::fromStdString(editor.Name()))
{
    // Nothing gives _top a row or a component. Marked as fetched, it is never asked for them by
    // hasChildren or fetchMore.
    _top.fetched = true;
    MakeTop();
    // Observing starts once the tree exists, so a notification finds Items to work on; an editor
    // without a model simply never reports changes.
    if (_model)
        _model->Observe(this);
}

// The product model holds a plain pointer to this observer, which must be withdrawn before the
// object goes.
NodeModel::~NodeModel()
{
    if (_model)
        _model->StopObserving(this);
}

QModelIndex NodeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Item* up = ItemOf(parent);
    if (column != 0 || row < 0 || static_cast<std::size_t>(row) >= up->children.size())
        return {};
    return createIndex(row, 0, up->children[static_cast<std::size_t>(row)].get());
}

// The root's parent is _top, which IndexOfItem turns into an invalid index, as Qt expects for a
// top row. An invalid child leads to _top itself, which has nothing above it.
QModelIndex NodeModel::parent(const QModelIndex& child) const
{
    const Item* item = ItemOf(child);
    return item->up ? IndexOfItem(*item->up) : QModelIndex();
}

int NodeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has rows below it.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(ItemOf(parent)->children.size());
}

int NodeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

// Before a fetch the answer comes from the component, so a view can offer to unfold a node without
// its rows being made.
bool NodeModel::hasChildren(const QModelIndex& parent) const
{
    const Item* item = ItemOf(parent);
    return item->fetched ? !item->children.empty() : !item->component->Instances().empty();
}

bool NodeModel::canFetchMore(const QModelIndex& parent) const
{
    return !ItemOf(parent)->fetched;
}

void NodeModel::fetchMore(const QModelIndex& parent)
{
    Item* item = ItemOf(parent);
    if (item->fetched)
        return;
    // Marked first: the view may ask again while it is told of the rows.
    item->fetched = true;
    // From here on, changes to this component reach the item, even if it has no rows yet.
    LinkFetched(*item);
    const std::vector<const Row*> rows = _editor.Children(*item->row);
    // With no rows, the last position announced would be -1, which is not a valid range.
    if (rows.empty())
        return;
    beginInsertRows(parent, 0, static_cast<int>(rows.size()) - 1);
    MakeChildren(*item, 0, rows, 0, rows.size());
    endInsertRows();
}

QVariant NodeModel::data(const QModelIndex& index, int role) const
{
    const Row* row = RowOf(index);
    if (row && role == Qt::ToolTipRole)
        return ToolTip(*row->component);
    if (!row || role != Qt::DisplayRole)
        return {};
    const QString label = QString::fromStdString(
        navsim::TreeView::Label(row->name, row->component->Name(), row->component->ReadOnly()));
    return row->component->Uses() > 1 ? label + QStringLiteral(" (shared)") : label;
}

QString NodeModel::ToolTip(const hostsim::Component& component)
{
    const std::size_t uses = component.Uses();
    const std::size_t instances = component.Instances().size();
    // All four values go into one arg call, so a percent sign in a component's name is not read as
    // a place to fill.
    return QStringLiteral("Component: %1\n%2\n%3\n%4")
        .arg(QString::fromStdString(component.Name()),
             uses > 1 ? QStringLiteral("Shared: used in %1 places").arg(uses)
                      : QStringLiteral("Not shared"),
             component.ReadOnly() ? QStringLiteral("Read-only") : QStringLiteral("Not read-only"),
             instances == 1 ? QStringLiteral("1 instance")
                            : QStringLiteral("%1 instances").arg(instances));
}

QVariant NodeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return _name;
}

Qt::ItemFlags NodeModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the blank part of the view, which takes drops but can't be
    // selected or dragged.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

const NodeModel::Row* NodeModel::RowOf(const QModelIndex& index) const
{
    return ItemOf(index)->row;
}

// Not const, as it may insert rows: for "a/b/c" with only "a" made, it calls itself for "a/b",
// which fetches "a", and then fetches "a/b". An unknown path gives an invalid index.
QModelIndex NodeModel::IndexOf(const std::string& path)
{
    const Row* row = _editor.Find(path);
    if (!row)
        return {};
    auto found = _items.find(row);
    if (found == _items.end()) {
        // Not made yet: its parent's children are, once the parent is.
        const QModelIndex above = IndexOf(ParentPath(path));
        if (!above.isValid())
            return {};
        fetchMore(above);
        found = _items.find(row);
        // Fetching does nothing for a parent fetched earlier, so a row whose addition is still
        // held back is not found here.
        if (found == _items.end())
            return {};
    }
    return IndexOfItem(*found->second);
}

// Lasts until Update is called; meanwhile the Items stay as they were, although the editor may
// have moved on.
void NodeModel::Hold()
{
    _holding = true;
}

// Ends the hold and applies all that was gathered. With nothing gathered, no signal is sent.
// Updating() is true throughout the changes and false again before updated() is emitted.
void NodeModel::Update()
{
    _holding = false;
    std::vector<hostsim::ProductModel::Change> changes;
    // Swapped out before any signal is sent, so that the list being walked can't grow under the
    // loop.
    changes.swap(_held);
    if (changes.empty())
        return;
    _updating = true;
    if (ChangesRoot(changes)) {
        beginResetModel();
        MakeTop();
        endResetModel();
    } else {
        // As the editor does: every removal first, so that the rows left under
        // a parent are the first of its rows now, and what was added follows them.
        if (MarkRemoved(changes) > RunsForLayoutChange)
            RemoveInOneLayoutChange(changes);
        else
            RemoveRuns(changes);
        for (const hostsim::ProductModel::Change& change : changes)
            Add(change);
        // Comes last, because it counts uses after the whole change and looks for rows the
        // additions may just have made.
        RelabelShared(changes);
    }
    _updating = false;
    emit updated();
}

bool NodeModel::Updating() const
{
    return _updating;
}

void NodeModel::Changed(const std::vector<hostsim::ProductModel::Change>& changes)
{
    _held.insert(_held.end(), changes.begin(), changes.end());
    if (!_holding)
        Update();
}

// A tree that was empty counts as changed once the editor has rows. Otherwise the root's own
// instance must be among those removed from its parent; the removal of a sibling instance does not
// reset the model.
bool NodeModel::ChangesRoot(const std::vector<hostsim::ProductModel::Change>& changes) const
{
    if (_top.children.empty())
        return _editor.RowCount() != 0;
    const Item& root = *_top.children.front();
    for (const hostsim::ProductModel::Change& change : changes)
        if (change.parent == _rootParent)
            for (const hostsim::Component::Instance& removed : change.removed)
                if (removed.id == root.instance)
                    return true;
    return false;
}

// Sets `gone` and counts the runs of neighbours so marked: gone, gone, kept, gone is two. Marks
// from an earlier change on the same parent are kept and counted again, so the sum can be too
// high, which matters only for the choice between the two ways of removing.
std::size_t NodeModel::MarkRemoved(const std::vector<hostsim::ProductModel::Change>& changes)
{
    std::size_t runs = 0;
    for (const hostsim::ProductModel::Change& change : changes) {
        if (change.removed.empty())
            continue;
        std::unordered_set<std::uint64_t> ids;
        for (const hostsim::Component::Instance& instance : change.removed)
            ids.insert(instance.id);
        for (Item* item : Fetched(change.parent)) {
            bool before = false;
            for (const std::unique_ptr<Item>& child : item->children) {
                child->gone = child->gone || ids.count(child->instance);
                runs += child->gone && !before;
                before = child->gone;
            }
        }
    }
    return runs;
}

// Looks up the items anew for each change, since an earlier removal may have destroyed some of
// them. A parent that comes twice has no marks left the second time.
void NodeModel::RemoveRuns(const std::vector<hostsim::ProductModel::Change>& changes)
{
    for (const hostsim::ProductModel::Change& change : changes)
        for (Item* item : Fetched(change.parent))
            RemoveRunsUnder(*item);
}

// With positions 1, 2 and 4 of six gone, it removes 4 to 4 first and then 1 to 2. The other way
// round, 4 would have become 2 before its turn.
void NodeModel::RemoveRunsUnder(Item& item)
{
    const QModelIndex under = IndexOfItem(item);
    // From the last run on, so that the earlier positions hold.
    for (std::size_t end = item.children.size(); end > 0;) {
        if (!item.children[end - 1]->gone) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && item.children[first - 1]->gone)
            --first;
        beginRemoveRows(under, static_cast<int>(first), static_cast<int>(end - 1));
        // Forgotten before the erase destroys them, or _items and _fetched would keep pointers to
        // freed Items.
        for (std::size_t i = first; i < end; ++i)
            Forget(*item.children[i]);
        item.children.erase(item.children.begin() + static_cast<std::ptrdiff_t>(first),
                            item.children.begin() + static_cast<std::ptrdiff_t>(end));
        // Positions must be right before endRemoveRows, because views ask for indexes in answer to
        // it.
        for (std::size_t i = first; i < item.children.size(); ++i)
            item.children[i]->position = static_cast<int>(i);
        endRemoveRows();
        end = first;
    }
}

// Turns each persistent index into its Item while the old positions hold, erases, and then makes
// an index from the Item's new position. An Item at 7 with two siblings gone before it comes back
// at 5. Qt pairs the two lists by place, so `after` needs an entry for every one in `before`.
void NodeModel::RemoveInOneLayoutChange(const std::vector<hostsim::ProductModel::Change>& changes)
{
    emit layoutAboutToBeChanged();
    // Asked for after the signal, since its receivers may make persistent indexes in answer.
    const QModelIndexList before = persistentIndexList();
    std::vector<Item*> kept;
    kept.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& held : before) {
        Item* item = ItemOf(held);
        // A row also disappears when something above it is removed, though only the topmost one
        // carries the mark; its index becomes invalid.
        for (const Item* above = item; above && item; above = above->up)
            if (above->gone)
                item = nullptr;
        kept.push_back(item);
    }
    for (const hostsim::ProductModel::Change& change : changes)
        for (Item* item : Fetched(change.parent))
            EraseMarked(*item);
    QModelIndexList after;
    after.reserve(before.size());
    for (Item* item : kept)
        after.push_back(item ? IndexOfItem(*item) : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

// Closes all gaps in one pass, however many runs there are. It sends no signals for rows, so it
// belongs inside a layout change. Items before the first gap keep their positions.
void NodeModel::EraseMarked(Item& item)
{
    std::vector<std::unique_ptr<Item>>& children = item.children;
    const auto firstGone =
        std::find_if(children.begin(), children.end(),
                     [](const std::unique_ptr<Item>& child) { return child->gone; });
    if (firstGone == children.end())
        return;
    for (auto child = firstGone; child != children.end(); ++child)
        if ((*child)->gone)
            Forget(**child);
    const std::size_t from = static_cast<std::size_t>(firstGone - children.begin());
    children.erase(std::remove_if(firstGone, children.end(),
                                  [](const std::unique_ptr<Item>& child) { return child->gone; }),
                   children.end());
    for (std::size_t i = from; i < children.size(); ++i)
        children[i]->position = static_cast<int>(i);
}

// Compares the editor's present rows with the Items and inserts what is missing. For Items A, B
// and rows A, B, X, Y, the run starts at 2 and ends before 4, so rows 2 to 3 are announced.
// Parents not fetched are left out; a later fetch reads the present rows anyway.
void NodeModel::Add(const hostsim::ProductModel::Change& change)
{
    if (change.added.empty())
        return;
    for (Item* item : Fetched(change.parent)) {
        const std::vector<const Row*> rows = _editor.Children(*item->row);
        // The item's children are the rows it had, in order; the new ones
        // come in runs among them.
        const auto had = [item](std::size_t at, const Row* row) {
            return at < item->children.size() && item->children[at]->row == row;
        };
        std::size_t at = 0;
        for (std::size_t i = 0; i < rows.size();) {
            if (had(at, rows[i])) {
                ++at;
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < rows.size() && !had(at, rows[end]))
                ++end;
            const QModelIndex under = IndexOfItem(*item);
            const int first = static_cast<int>(at);
            const int last = static_cast<int>(at + end - i) - 1;
            beginInsertRows(under, first, last);
            MakeChildren(*item, at, rows, i, end);
            endInsertRows();
            // Sent after endInsertRows, when receivers can already use the new rows.
            emit rowsAdded(under, first, last);
            at += end - i;
            i = end;
        }
    }
}

void NodeModel::RelabelShared(const std::vector<hostsim::ProductModel::Change>& changes)
{
    // A component becomes shared with its second use and stops being shared
    // when it has one left; a move leaves its uses as they were.
    std::unordered_set<const hostsim::Component*> relabel;
    for (const hostsim::ProductModel::Change& change : changes) {
        for (const hostsim::Component::Instance& added : change.added)
            if (const auto* component = added.Child(); component->Uses() == 2)
                relabel.insert(component);
        for (const hostsim::Component::Instance& removed : change.removed)
            if (const auto* component = removed.Child(); component->Uses() == 1)
                relabel.insert(component);
    }
    for (const hostsim::Component* component : relabel)
        for (const Row* row : _editor.Showing(component))
            if (const auto found = _items.find(row); found != _items.end()) {
                const QModelIndex shown = IndexOfItem(*found->second);
                emit dataChanged(shown, shown, {Qt::DisplayRole});
            }
}

// Puts rows[first, end) into the item's children at position `at`. It sends no signals: callers
// must have announced the rows or be resetting the model. Items are held by pointer, so their
// addresses, which indexes carry, survive growth of the vector.
void NodeModel::MakeChildren(Item& item, std::size_t at, const std::vector<const Row*>& rows,
                             std::size_t first, std::size_t end)
{
    std::vector<std::unique_ptr<Item>> made;
    made.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        auto child = std::make_unique<Item>();
        child->row = rows[i];
        // Copied from the row so that Forget can find the chain without reading the row, which the
        // editor may have dropped by then.
        child->component = rows[i]->component;
        child->instance = rows[i]->occurrence->InstanceId();
        child->up = &item;
        // A leaf has nothing to fetch: what a paste gives it is added as rows.
        child->fetched = child->component->Instances().empty();
        if (child->fetched)
            LinkFetched(*child);
        _items[rows[i]] = child.get();
        made.push_back(std::move(child));
    }
    const auto from = item.children.begin() + static_cast<std::ptrdiff_t>(at);
    item.children.insert(from, std::make_move_iterator(made.begin()),
                         std::make_move_iterator(made.end()));
    for (std::size_t i = at; i < item.children.size(); ++i)
        item.children[i]->position = static_cast<int>(i);
}

// Puts the item at the head of its component's chain. It must not be in a chain already, as its
// links are overwritten.
void NodeModel::LinkFetched(Item& item)
{
    Item*& first = _fetched[item.component];
    item.nextSame = first;
    if (first)
        first->previousSame = &item;
    first = &item;
}

// Clears the whole subtree from both maps, to be called before the Item is destroyed. An item
// inside a chain is bridged over; at the head, the next one takes its place; the last one takes
// the map entry with it.
void NodeModel::Forget(Item& item)
{
    for (const std::unique_ptr<Item>& child : item.children)
        Forget(*child);
    _items.erase(item.row);
    if (!item.fetched)
        return;
    if (item.previousSame)
        item.previousSame->nextSame = item.nextSame;
    else if (item.nextSame)
        _fetched[item.component] = item.nextSame;
    else
        _fetched.erase(item.component);
    if (item.nextSame)
        item.nextSame->previousSame = item.previousSame;
}

// Returns a list of its own, so callers may link and unlink Items while they go through it.
std::vector<NodeModel::Item*> NodeModel::Fetched(const hostsim::Component* component) const
{
    std::vector<Item*> items;
    const auto found = _fetched.find(component);
    for (Item* item = found == _fetched.end() ? nullptr : found->second; item;
         item = item->nextSame)
        items.push_back(item);
    return items;
}

// Drops all Items at once, so both maps are simply cleared. Outside the constructor it must run
// within a model reset, since every index given out before points to a destroyed Item. An editor
// without a root leaves the model empty.
void NodeModel::MakeTop()
{
    _top.children.clear();
    _items.clear();
    _fetched.clear();
    _rootParent = nullptr;
    if (const Row* root = _editor.Find(_editor.RootPath())) {
        // Remembered for ChangesRoot, which looks for changes under this parent.
        _rootParent = root->occurrence->Parent();
        MakeChildren(_top, 0, {root}, 0, 1);
    }
}

// An invalid index means _top, so callers need no case of their own for the top level.
NodeModel::Item* NodeModel::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Item*>(index.internalPointer()) : const_cast<Item*>(&_top);
}

QModelIndex NodeModel::IndexOfItem(const Item& item) const
{
    if (&item == &_top)
        return {};
    return createIndex(item.position, 0, const_cast<Item*>(&item));
}

} // namespace studio
