#include "EditorView.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "Component.h"
#include "DragImage.h"
#include "DragWords.h"
#include "FrameDriver.h"
#include "Layout.h"
#include "NavigationEditor.h"
#include "NodeModel.h"
#include "PathElement.h"
#include "Session.h"
#include "TestProbe.h"
#include "TreeView.h"

namespace studio {

namespace {

constexpr std::size_t FoldChildrenAbove = 10;
/// Levels are opened from the top while the rows they show stay within this.
constexpr std::size_t ShownRowsAtMost = 10'000;
int expandAfterMs = 700;

using Row = hostsim::NavigationEditor::Row;

// Long lists of children (a wheel's 32 spokes) start folded, as people keep
// them. Only the rows an unfolded node shows are visited, level by level and
// no further than the view opens at first, so that the editor makes no row
// of what stays hidden and a big product opens at once; the rows below are
// visited when a person opens their parent. A row is visited once: a list a
// person unfolded stays so.
void FoldLongLists(hostsim::NavigationEditor& editor, std::unordered_set<std::string>& met,
                   std::vector<const Row*> level)
{
    std::size_t made = 0;
    while (!level.empty()) {
        std::vector<const Row*> open;
        std::size_t rows = 0;
        for (const Row* row : level) {
            std::string path = row->Path();
            if (!met.insert(path).second)
                continue;
            const std::size_t children = row->component->Instances().size();
            if (children > FoldChildrenAbove)
                editor.SetExpanded(path, false);
            else if (editor.IsExpanded(path)) {
                open.push_back(row);
                rows += children;
            }
        }
        made += rows;
        if (made > ShownRowsAtMost)
            return;
        std::vector<const Row*> next;
        for (const Row* row : open) {
            const std::vector<const Row*> children = editor.Children(*row);
            next.insert(next.end(), children.begin(), children.end());
        }
        level.swap(next);
    }
}

/// The nodes whose names hold a text, found in tree order: the paths of the
/// first `most` of them, and how many there are.
struct NameSearch {
    std::string wanted; ///< in lower case
    std::size_t most;
    std::vector<std::string> found;
    std::size_t matches = 0;

    /// Looks at the node `name` of `component` at `path` and under it;
    /// gives `path` back as it was.
    void Visit(const std::string& name, const hostsim::Component& component, std::string& path)
    {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find(wanted) != std::string::npos && ++matches <= most)
            found.push_back(path);
        for (const hostsim::Component::Instance& instance : component.Instances()) {
            const std::size_t length = path.size();
            path += '/';
            path += instance.name;
            Visit(instance.name, *instance.Child(), path);
            path.resize(length);
        }
    }
};

/// The drags of the studio carry nothing themselves: what they drag is on the
/// host's drag clipboard. The type tells them from other applications' drags.
const QString DragType = QStringLiteral("application/x-navdnd-drag");

/// The payload of a drag with the right button, which ends with a menu.
const QByteArray RightButtonDrag = QByteArrayLiteral("right");
/// The view a right-button drag was let go over, for the source to ask what to do.
EditorView* rightDropView = nullptr;
/// The view the drag is over, while it is.
EditorView* overView = nullptr;
/// Escape was pressed in the drag loop of the drag in progress.
bool escaped = false;

/// The key state of a release without an event of its own: Control, if held.
unsigned long ControlHeld()
{
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier
               ? static_cast<unsigned long>(hostsim::FrameDriver::Control)
               : 0UL;
}

/// What the document-level approval last answered a drop approval during
/// the steps from `first` on, if it was asked.
std::optional<HRESULT> DropApproval(const std::vector<hostsim::DragStep>& steps, std::size_t first)
{
    std::optional<HRESULT> answer;
    for (std::size_t i = first; i < steps.size(); ++i)
        if (steps[i].dropApproval)
            answer = steps[i].dropApproval;
    return answer;
}

} // namespace

void EditorView::SetExpandDelay(int milliseconds)
{
    expandAfterMs = milliseconds;
}

int EditorView::ExpandDelay()
{
    return expandAfterMs;
}

EditorView::EditorView(navsim::SessionEditor& editor, navsim::Session& session, TestProbe& probe,
                       QWidget* parent)
    : QTreeView(parent),
      _frame(editor),
      _session(session),
      _editor(editor.Editor()),
      _driver(session.Driver()),
      _probe(probe),
      _nodes(new NodeModel(_editor, this))
{
    setModel(_nodes);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Qt scrolls the view when a drag nears its edge; the node under the
    // drag is marked by drawRow, not by Qt's indicator.
    setAutoScroll(true);
    setDropIndicatorShown(false);
    _expandTimer.setSingleShot(true);
    connect(&_expandTimer, &QTimer::timeout, this, &EditorView::ExpandHovered);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        _probe.Event(QStringLiteral("scrolled %1 %2").arg(Name()).arg(value));
        AskAgainSoon();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &EditorView::AskAgainSoon);
    _askAgain.setSingleShot(true);
    _askAgain.setInterval(0);
    connect(&_askAgain, &QTimer::timeout, this, &EditorView::AskAgain);
    if (const Row* root = _editor.Find(_editor.RootPath()))
        FoldLongLists(_editor, _foldRuleMet, {root});
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionToEditor(); });
    connect(this, &QTreeView::expanded, this, &EditorView::AskAgainSoon);
    connect(this, &QTreeView::collapsed, this, &EditorView::AskAgainSoon);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (_following || _nodes->Updating())
            return;
        // A person opened the node: what is under it shows as the editor keeps it.
        const Row* row = _nodes->RowOf(index);
        _editor.SetExpanded(row->Path(), true);
        FoldLongLists(_editor, _foldRuleMet, _editor.Children(*row));
        ExpandFrom(ChildrenOf(index, 0, _nodes->rowCount(index) - 1), false);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!_following && !_nodes->Updating())
            _editor.SetExpanded(_nodes->RowOf(index)->Path(), false);
    });
    connect(_nodes, &NodeModel::rowsAdded, this,
            [this](const QModelIndex& under, int first, int last) {
                if (isExpanded(under))
                    ExpandFrom(ChildrenOf(under, first, last), false);
                else
                    ExpandFrom({under}, true); // a leaf until now, or folded
            });
    connect(_nodes, &QAbstractItemModel::modelReset, this,
            [this] { ExpandFrom({_nodes->index(0, 0)}, true); });
    connect(_nodes, &NodeModel::updated, this, &EditorView::SelectionFromEditor);
    ExpandFrom({_nodes->index(0, 0)}, true);
    SelectionFromEditor();
}

QString EditorView::Name() const
{
    return QString::fromStdString(_editor.Name());
}

void EditorView::HoldChanges()
{
    _nodes->Hold();
}

void EditorView::ShowChanges()
{
    _nodes->Update();
}

void EditorView::ExpandFrom(std::vector<QModelIndex> level, bool openFirst, bool all)
{
    // With a layout pending, expand() only notes the node: one layout follows.
    scheduleDelayedItemsLayout();
    const bool following = _following;
    _following = true;
    std::size_t shown = 0;
    for (bool first = openFirst; !level.empty(); first = false) {
        std::vector<QModelIndex> open;
        std::size_t rows = 0;
        for (const QModelIndex& node : level) {
            if (node.isValid() && _nodes->hasChildren(node) &&
                (all || _editor.IsExpanded(_nodes->RowOf(node)->Path()))) {
                open.push_back(node);
                rows += _nodes->RowOf(node)->component->Instances().size();
            }
        }
        if (!first && shown + rows > ShownRowsAtMost) {
            // The level stays folded: a big product opens with its first levels.
            for (const QModelIndex& node : open)
                _editor.SetExpanded(_nodes->RowOf(node)->Path(), false);
            break;
        }
        shown += rows;
        std::vector<QModelIndex> next;
        for (const QModelIndex& node : open) {
            _nodes->fetchMore(node);
            _editor.SetExpanded(_nodes->RowOf(node)->Path(), true);
            expand(node);
            for (int row = 0; row < _nodes->rowCount(node); ++row)
                next.push_back(_nodes->index(row, 0, node));
        }
        level.swap(next);
    }
    _following = following;
}

std::vector<QModelIndex> EditorView::ChildrenOf(const QModelIndex& parent, int first,
                                                int last) const
{
    std::vector<QModelIndex> children;
    for (int row = first; row <= last; ++row)
        children.push_back(_nodes->index(row, 0, parent));
    return children;
}

QModelIndex EditorView::Root() const
{
    return _nodes->index(0, 0);
}

void EditorView::ExpandSubtree(const QModelIndex& node)
{
    ExpandFrom({node}, true, true);
}

void EditorView::CollapseSubtree(const QModelIndex& node)
{
    // Only the rows made can be unfolded: the walk costs what the view shows.
    for (int row = 0; row < _nodes->rowCount(node); ++row) {
        const QModelIndex child = _nodes->index(row, 0, node);
        if (isExpanded(child))
            CollapseSubtree(child);
    }
    collapse(node);
}

void EditorView::SelectChildren(const QModelIndex& node)
{
    _nodes->fetchMore(node);
    expand(node);
    const int rows = _nodes->rowCount(node);
    selectionModel()->clearSelection();
    if (rows > 0)
        selectionModel()->select(
            QItemSelection(_nodes->index(0, 0, node), _nodes->index(rows - 1, 0, node)),
            QItemSelectionModel::Select);
}

std::size_t EditorView::Filter(const QString& text)
{
    for (const QPersistentModelIndex& row : _filteredOut)
        if (row.isValid())
            setRowHidden(row.row(), row.parent(), false);
    _filteredOut.clear();
    if (text.isEmpty())
        return 0;
    // The names are read from the model, so that only the rows shown are made.
    const Row* root = _editor.Find(_editor.RootPath());
    if (!root)
        return 0;
    NameSearch search{text.toLower().toStdString(), FilterShowsAtMost, {}, 0};
    std::string path = root->Path();
    search.Visit(root->name, *root->component, path);
    // Each match with its ancestors, their rows made and unfolded.
    std::unordered_set<const void*> kept;
    for (const std::string& found : search.found) {
        const QModelIndex match = _nodes->IndexOf(found);
        if (!match.isValid())
            continue; // not shown: its node could not be made
        kept.insert(match.internalPointer());
        for (QModelIndex above = match.parent(); above.isValid(); above = above.parent()) {
            if (!kept.insert(above.internalPointer()).second)
                break;
            expand(above);
        }
    }
    kept.insert(Root().internalPointer());
    HideAllBut(QModelIndex(), kept);
    return search.matches;
}

void EditorView::HideAllBut(const QModelIndex& node, const std::unordered_set<const void*>& kept)
{
    for (int row = 0; row < _nodes->rowCount(node); ++row) {
        const QModelIndex child = _nodes->index(row, 0, node);
        if (kept.count(child.internalPointer())) {
            HideAllBut(child, kept);
        } else {
            setRowHidden(row, node, true);
            _filteredOut.emplace_back(child);
        }
    }
}

void EditorView::SelectionFromEditor()
{
    // Neighbours make one range each.
    std::vector<QModelIndex> selected;
    for (const std::string& path : _editor.SelectedPaths())
        if (const QModelIndex index = _nodes->IndexOf(path); index.isValid())
            selected.push_back(index);
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return std::make_pair(a.parent().internalId(), a.row()) <
               std::make_pair(b.parent().internalId(), b.row());
    });
    QItemSelection selection;
    for (std::size_t first = 0; first < selected.size();) {
        std::size_t last = first;
        while (last + 1 < selected.size() &&
               selected[last + 1].parent() == selected[first].parent() &&
               selected[last + 1].row() <= selected[last].row() + 1)
            ++last;
        selection.append(QItemSelectionRange(selected[first], selected[last]));
        first = last + 1;
    }
    if (selectionModel()->selection() == selection)
        return;
    const bool following = _following;
    _following = true;
    selectionModel()->clearSelection();
    selectionModel()->select(selection, QItemSelectionModel::Select);
    _following = following;
}

void EditorView::ReportNodes()
{
    // As a person would: the folded nodes above an asked node are opened and
    // the view scrolled to it.
    for (const QString& asked : _probe.AskedNodes())
        if (asked.section(' ', 0, 0) == Name())
            if (const QModelIndex index = _nodes->IndexOf(asked.section(' ', 1).toStdString());
                index.isValid())
                scrollTo(index);
    for (const QString& asked : _probe.AskedNodes()) {
        const qsizetype space = asked.indexOf(' ');
        if (asked.left(space) != Name())
            continue;
        const QString path = asked.mid(space + 1);
        if (path == QStringLiteral("-")) {
            if (const std::optional<QPoint> below = BelowRows())
                _probe.Node(Name(), path, viewport()->mapToGlobal(*below));
            continue;
        }
        const QModelIndex index = _nodes->IndexOf(path.toStdString());
        const QRect rect = visualRect(index);
        // A node scrolled out of sight or folded away has no place to press.
        if (index.isValid() && !rect.isEmpty() && viewport()->rect().contains(rect))
            _probe.Node(Name(), path, viewport()->mapToGlobal(rect.center()));
    }
    // Within the margin where a drag scrolls the view.
    const QPoint edge = viewport()->mapToGlobal(
        QPoint(viewport()->width() / 2, viewport()->height() - autoScrollMargin() / 2));
    _probe.Event(QStringLiteral("edge %1 %2 %3").arg(Name()).arg(edge.x()).arg(edge.y()));
}

std::optional<QPoint> EditorView::BelowRows() const
{
    // The last shown row: the last child of the last child ... while expanded.
    QModelIndex last = _nodes->index(0, 0);
    while (last.isValid() && isExpanded(last) && _nodes->rowCount(last) > 0)
        last = _nodes->index(_nodes->rowCount(last) - 1, 0, last);
    const int bottom = last.isValid() ? visualRect(last).bottom() : 0;
    const QPoint below(viewport()->width() / 2, (bottom + viewport()->height()) / 2);
    if (below.y() <= bottom)
        return std::nullopt;
    return below;
}

QString EditorView::PathAt(const QPoint& position) const
{
    const hostsim::NavigationEditor::Row* row = _nodes->RowOf(indexAt(position));
    return row ? QString::fromStdString(row->Path()) : QString();
}

hostsim::Pointer EditorView::PointerAt(const QPoint& position) const
{
    const QPoint screen = viewport()->mapToGlobal(position);
    hostsim::Pointer at;
    at.point = {screen.x(), screen.y()};
    if (const hostsim::NavigationEditor::Row* row = _nodes->RowOf(indexAt(position)))
        at.path = row->element;
    return at;
}

void EditorView::SelectionToEditor()
{
    // The editor has already let go of what an update takes away.
    if (_following || _nodes->Updating())
        return;
    _editor.ClearSelection();
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        _editor.Select(_nodes->RowOf(index)->Path());
}

void EditorView::SourceStep(const QString& callback, unsigned long effect)
{
    const QString status =
        QStringLiteral("Dragging %1 from %2").arg(DraggedNames(_session.Dragged()), Name());
    emit stepped(QStringLiteral("%1 %2 effect %3").arg(callback, Name()).arg(effect), status);
}

void EditorView::TargetStep(const QString& path, unsigned long keys, unsigned long effect,
                            const QString& words)
{
    const QString callback = QString::fromStdString(_driver.Steps().back().callback);
    const QString node = path.isEmpty() ? QStringLiteral("-") : path;
    emit over(Name(), keys);
    emit stepped(QStringLiteral("%1 %2 %3 keys %4 effect %5")
                     .arg(callback, Name(), node)
                     .arg(keys)
                     .arg(effect),
                 words);
}

void EditorView::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        _rightPress = event->position().toPoint();
    // The window a person clicks in becomes the active one, as in any frame.
    _session.WindowLayout().Activate(&_editor.OwnWindow());
    const QString path = PathAt(event->position().toPoint());
    if (!path.isEmpty())
        _probe.Event(QStringLiteral("pressed %1 %2").arg(Name(), path));
}

void EditorView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::RightButton) || !_rightPress) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    if ((event->position().toPoint() - *_rightPress).manhattanLength() <
        QApplication::startDragDistance())
        return;
    _rightPress.reset();
    _menuWaits = false;
    _rightDrag = true;
    startDrag(model()->supportedDragActions());
    _rightDrag = false;
}

void EditorView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    _rightPress.reset();
    if (std::exchange(_menuWaits, false))
        ShowNodeMenu(event->position().toPoint());
}

void EditorView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-button press may become a drag: the menu waits for the release.
    if (event->reason() == QContextMenuEvent::Mouse && _rightPress) {
        _menuWaits = true;
        return;
    }
    ShowNodeMenu(event->pos());
}

void EditorView::ShowNodeMenu(const QPoint& position)
{
    const QPersistentModelIndex node = indexAt(position);
    if (!node.isValid())
        return;
    QMenu menu(NodeName(_nodes->RowOf(node)->Path()), this);
    menu.addAction(QStringLiteral("&Expand subtree"), this, [this, node] { ExpandSubtree(node); });
    menu.addAction(QStringLiteral("&Collapse subtree"), this,
                   [this, node] { CollapseSubtree(node); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy &path"), this, [this, node] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(_nodes->RowOf(node)->Path()));
    });
    menu.addAction(QStringLiteral("Select c&hildren"), this, [this, node] { SelectChildren(node); })
        ->setEnabled(_nodes->hasChildren(node));
    _probe.Choices(menu);
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(position));
    _probe.Event(QStringLiteral("chose ") +
                 (chosen ? chosen->text().remove(QLatin1Char('&')) : QStringLiteral("none")));
}

bool EditorView::ChooseDrop()
{
    const QPoint position = *std::exchange(_rightDrop, std::nullopt);
    QMenu menu(QStringLiteral("Drop"), this);
    const unsigned long allowed = _driver.Allowed();
    QAction* move = menu.addAction(QStringLiteral("&Move here"));
    move->setEnabled((allowed & DROPEFFECT_MOVE) != 0);
    QAction* copy = menu.addAction(QStringLiteral("&Copy here"));
    copy->setEnabled((allowed & DROPEFFECT_COPY) != 0);
    menu.addSeparator();
    menu.addAction(QStringLiteral("C&ancel"));
    _probe.Choices(menu);
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(position));
    _probe.Event(QStringLiteral("chose ") +
                 (chosen ? chosen->text().remove(QLatin1Char('&')) : QStringLiteral("none")));
    if (chosen != move && chosen != copy)
        return false;
    // What a person holds for the choice: Control to copy, nothing to move.
    const unsigned long keys = chosen == copy ? hostsim::FrameDriver::Control : 0UL;
    const hostsim::Pointer at = PointerAt(position);
    const std::optional<unsigned long> effect = _driver.Drop(keys, at);
    if (!effect)
        return false;
    TargetStep(PathAt(position), keys, *effect, QStringLiteral("Dropped"));
    return true;
}

bool EditorView::StartSessionDrag()
{
    const bool started = _session.StartDrag(_frame);
    SourceStep(QStringLiteral("StartDrag"), _driver.Allowed());
    if (!started) {
        emit dragEnded();
        return false;
    }
    emit dragStarted();
    return true;
}

void EditorView::startDrag(Qt::DropActions)
{
    if (!StartSessionDrag())
        return;
    auto* drag = new QDrag(this);
    auto* payload = new QMimeData;
    payload->setData(DragType, _rightDrag ? RightButtonDrag : QByteArray());
    drag->setMimeData(payload);
    const std::vector<std::string>& dragged = _session.Dragged();
    if (!dragged.empty()) {
        const QPixmap image =
            DragImage(NodeName(dragged.front()), static_cast<int>(dragged.size()) - 1, font());
        drag->setPixmap(image);
        // Below and right of the pointer, as the pointer's own image: the
        // node under it, the row above and the note beside it stay in sight.
        drag->setHotSpot(QPoint(-16, -20));
    }
    // Qt's drag loop filters the application's events from its start on; a
    // filter installed once the loop runs sees Escape before it.
    escaped = false;
    _inDragLoop = true;
    QTimer::singleShot(0, this, [this] {
        if (_inDragLoop)
            qApp->installEventFilter(this);
    });
    drag->exec(ActionsOfEffects(_driver.Allowed()));
    _inDragLoop = false;
    qApp->removeEventFilter(this);
    // Qt ends a drag whose last pointer move it saw refused without a drop;
    // the target, asked again since under the still pointer, may take it
    // now: the release drops there, as a drop reaching the view would.
    if (EditorView* target = std::exchange(overView, nullptr);
        target && !escaped && _driver.CurrentPhase() == hostsim::FrameDriver::Phase::OverTarget &&
        target->_dragAt) {
        target->ReleasedAt(*target->_dragAt, ControlHeld());
    }
    // Asked once Qt's drag is over, so that the menu has the pointer to itself.
    if (EditorView* target = std::exchange(rightDropView, nullptr))
        escaped = !target->ChooseDrop();

    // Qt answers "ignored" both for Escape and for a release without a drop
    // (onto a target that refused it, over no node, outside every editor).
    if (_driver.CurrentPhase() == hostsim::FrameDriver::Phase::Dropped) {
        _driver.End();
    } else if (escaped) {
        _driver.Cancel();
    } else {
        _driver.Release();
    }
    // At once: the rows a cut removed are gone from the editor.
    emit modelChanged();
    const hostsim::DragStep& last = _driver.Steps().back();
    SourceStep(QString::fromStdString(last.callback), last.effect);
    emit dragEnded();
}

bool EditorView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        escaped = true;
    return QTreeView::eventFilter(watched, event);
}

void EditorView::dragEnterEvent(QDragEnterEvent* event)
{
    const QPoint position = event->position().toPoint();
    const unsigned long keys = KeyStateOf(*event);
    const std::optional<unsigned long> effect =
        event->mimeData()->hasFormat(DragType)
            ? _driver.Enter(_frame.Target(), keys, PointerAt(position))
            : std::nullopt;
    if (!effect) {
        event->ignore();
        return;
    }
    _wordsMoment.reset();
    _rightButtonDrag = event->mimeData()->data(DragType) == RightButtonDrag;
    TargetStep(PathAt(position), keys, *effect, QStringLiteral("Over ") + Name());
    // Accepted whatever the effect, or Qt sends the view no moves; in the
    // dragging state Qt scrolls the view at its edges.
    event->setDropAction(ActionOfEffect(*effect));
    event->accept();
    setState(DraggingState);
}

void EditorView::dragMoveEvent(QDragMoveEvent* event)
{
    // Qt's own handling starts the scrolling at the view's edges; the
    // acceptance is the drop target's, set below.
    QTreeView::dragMoveEvent(event);
    const std::optional<unsigned long> effect =
        FeedbackAt(event->position().toPoint(), KeyStateOf(*event));
    if (!effect) {
        event->ignore();
        return;
    }
    event->setDropAction(ActionOfEffect(*effect));
    event->setAccepted(*effect != 0);
}

std::optional<unsigned long> EditorView::FeedbackAt(const QPoint& position, unsigned long keys)
{
    _askAgain.stop();
    const hostsim::Pointer at = PointerAt(position);
    const std::size_t firstStep = _driver.Steps().size();
    const std::optional<unsigned long> effect = _driver.Over(keys, at);
    if (!effect)
        return std::nullopt;
    _dragAt = position;
    _dragKeys = keys;
    _dragEffect = *effect;
    overView = this;
    const QModelIndex node = indexAt(position);
    const QString path = PathAt(position);
    DragMoment moment{path.toStdString(), *effect, keys, DropApproval(_driver.Steps(), firstStep)};
    if (_wordsMoment != moment) {
        _words = MomentWords(_session, moment);
        _wordsMoment = moment;
    }
    const QString& words = _words;
    if (node != _dropNode)
        _expandTimer.start(expandAfterMs);
    ShowDropNode(node, *effect, words);
    TargetStep(path, keys, *effect, words);
    return effect;
}

void EditorView::AskAgainSoon()
{
    if (_dragAt)
        _askAgain.start();
}

void EditorView::AskAgain()
{
    if (_dragAt && _driver.CurrentPhase() == hostsim::FrameDriver::Phase::OverTarget)
        FeedbackAt(*_dragAt, _dragKeys);
}

void EditorView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QTreeView::dragLeaveEvent(event);
    // Qt ends a drag whose last pointer move it saw refused with a leave at
    // the release, when no button is held any more. The target, asked again
    // since under the still pointer, may take the drop now: it is made here,
    // as one reaching the view would be.
    if (_dragAt && !escaped && QGuiApplication::mouseButtons() == Qt::NoButton &&
        (ReleasedAt(*_dragAt, ControlHeld()) || rightDropView == this)) {
        event->accept();
        return;
    }
    _dragAt.reset();
    _askAgain.stop();
    ShowDropNode({}, 0);
    if (overView == this)
        overView = nullptr;
    if (_driver.Leave())
        emit stepped(QStringLiteral("DragLeave ") + Name(), OutsideWords());
    event->accept();
}

void EditorView::dropEvent(QDropEvent* event)
{
    const std::optional<unsigned long> effect =
        ReleasedAt(event->position().toPoint(), KeyStateOf(*event));
    if (!effect) {
        event->ignore();
        return;
    }
    event->setDropAction(ActionOfEffect(*effect));
    event->setAccepted(*effect != 0);
}

std::optional<unsigned long> EditorView::ReleasedAt(const QPoint& position, unsigned long keys)
{
    // Qt holds the acceptance of the last pointer move; the view may have
    // moved under the pointer since, and the target answered again.
    if (_askAgain.isActive())
        AskAgain();
    const hostsim::Pointer at = PointerAt(position);
    const bool refused = _dragEffect == 0;
    _dragAt.reset();
    overView = nullptr;
    _askAgain.stop();
    ShowDropNode({}, 0);
    stopAutoScroll();
    setState(NoState);
    // As the engine does, no drop reaches a target that refused it, and a
    // release over no node drops nothing: the drag ends as released.
    if (refused || !at.path)
        return std::nullopt;
    if (_rightButtonDrag) {
        // What to do is asked once Qt's drag loop is over.
        _rightDrop = position;
        rightDropView = this;
        return std::nullopt;
    }
    const std::optional<unsigned long> effect = _driver.Drop(keys, at);
    if (effect)
        TargetStep(PathAt(position), keys, *effect, QStringLiteral("Dropped"));
    return effect;
}

void EditorView::ShowDropNode(const QModelIndex& node, unsigned long effect, const QString& words)
{
    if (!node.isValid())
        _expandTimer.stop();
    if (node == _dropNode && (effect != 0) == _dropTaken && words == _dropWords)
        return;
    _dropNode = node;
    _dropTaken = effect != 0;
    _dropWords = node.isValid() ? words : QString();
    viewport()->update();
}

void EditorView::ExpandHovered()
{
    if (!_dropNode.isValid() || isExpanded(_dropNode) || !_nodes->hasChildren(_dropNode))
        return;
    expand(_dropNode);
    _probe.Event(QStringLiteral("expanded %1 %2")
                     .arg(Name(), QString::fromStdString(_nodes->RowOf(_dropNode)->Path())));
}

void EditorView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!_dropNode.isValid() || index != _dropNode)
        return;
    // The node the drop would land on: green when it takes it, red when not.
    const QColor mark = _dropTaken ? QColor(0, 160, 60, 70) : QColor(200, 0, 0, 70);
    painter->fillRect(option.rect, mark);
}

void EditorView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (_dropWords.isEmpty() || !_dropNode.isValid())
        return;
    // A note beside the node's label; under the node (over it at the view's
    // bottom edge) where the row has no room left.
    const QRect row = visualRect(_dropNode);
    QPainter painter(viewport());
    const QFontMetrics metrics(font());
    const int width = std::min(metrics.horizontalAdvance(_dropWords) + 16, viewport()->width() - 8);
    const int labelEnd = row.left() + metrics.horizontalAdvance(_dropNode.data().toString()) + 16;
    QRect note(labelEnd, row.top(), width, std::max(row.height(), metrics.height() + 4));
    if (note.right() > viewport()->width() - 4) {
        note.moveTopLeft(QPoint(row.left() + 24, row.bottom() + 4));
        if (note.bottom() > viewport()->height())
            note.moveBottom(row.top() - 4);
        note.moveLeft(std::max(4, std::min(note.left(), viewport()->width() - width - 4)));
    }
    painter.setPen(_dropTaken ? QColor(0, 110, 40) : QColor(170, 0, 0));
    painter.setBrush(QColor(255, 255, 225, 235));
    painter.drawRoundedRect(note, 3, 3);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(note.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(_dropWords, Qt::ElideRight, note.width() - 12));
}

} // namespace studio
