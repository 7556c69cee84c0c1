#include "EditorView.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <vector>

#include "Component.h"
#include "DragImage.h"
#include "DragWords.h"
#include "FrameDriver.h"
#include "Layout.h"
#include "NavigationEditor.h"
#include "PathElement.h"
#include "Session.h"
#include "TestProbe.h"
#include "TreeView.h"
#include "control/DocumentApproval.h"

namespace {

constexpr int PathRole = Qt::UserRole + 1;
constexpr std::size_t FoldChildrenAbove = 10;
constexpr int ExpandAfterMs = 700;

/// The drags of the studio carry nothing themselves: what they drag is on the
/// host's drag clipboard. The type tells them from other applications' drags.
const QString DragType = QStringLiteral("application/x-navdnd-drag");

QString Label(const hostsim::NavigationEditor::Row& row)
{
    QString label = QString::fromStdString(
        navsim::TreeView::Label(row.name, row.component->Name(), row.component->ReadOnly()));
    return row.component->Uses() > 1 ? label + QStringLiteral(" (shared)") : label;
}

/// How many drop approvals the document approval has answered so far.
std::size_t DropAnswers()
{
    return hostsim::control::DocumentApproval().dropAnswers.size();
}

} // namespace

EditorView::EditorView(navsim::SessionEditor& editor, navsim::Session& session, TestProbe& probe,
                       QWidget* parent)
    : QTreeView(parent),
      _frame(editor),
      _session(session),
      _editor(editor.Editor()),
      _driver(session.Driver()),
      _probe(probe),
      _items(new QStandardItemModel(this))
{
    setModel(_items);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Qt scrolls the view when a drag nears its edge; the node under the
    // drag is marked by drawRow, not by Qt's indicator.
    setAutoScroll(true);
    setDropIndicatorShown(false);
    _expandTimer.setSingleShot(true);
    _expandTimer.setInterval(ExpandAfterMs);
    connect(&_expandTimer, &QTimer::timeout, this, &EditorView::ExpandHovered);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        _probe.Event(QStringLiteral("scrolled %1 %2").arg(Name()).arg(value));
    });
    // Long lists of children (a wheel's 32 spokes) start folded, as people keep them.
    for (const hostsim::NavigationEditor::Row& row : _editor.Rows())
        if (row.component->Instances().size() > FoldChildrenAbove)
            _editor.SetExpanded(row.path, false);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionToEditor(); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        _editor.SetExpanded(index.data(PathRole).toString().toStdString(), true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        _editor.SetExpanded(index.data(PathRole).toString().toStdString(), false);
    });
    Redraw();
}

QString EditorView::Name() const
{
    return QString::fromStdString(_editor.Name());
}

void EditorView::Redraw()
{
    _redrawing = true;
    _items->clear();
    _items->setHorizontalHeaderLabels({Name()});
    std::vector<QStandardItem*> parents;
    std::vector<std::pair<QStandardItem*, bool>> expansion;
    for (const hostsim::NavigationEditor::Row& row : _editor.Rows()) {
        auto* item = new QStandardItem(Label(row));
        item->setData(QString::fromStdString(row.path), PathRole);
        item->setEditable(false);
        parents.resize(row.depth);
        (parents.empty() ? _items->invisibleRootItem() : parents.back())->appendRow(item);
        parents.push_back(item);
        expansion.emplace_back(item, _editor.IsExpanded(row.path));
    }
    for (const auto& [item, expanded] : expansion)
        setExpanded(item->index(), expanded);
    for (const std::string& path : _editor.SelectedPaths()) {
        const auto found =
            _items->match(_items->index(0, 0), PathRole, QString::fromStdString(path), 1,
                          Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            selectionModel()->select(found.front(), QItemSelectionModel::Select);
    }
    _redrawing = false;
}

void EditorView::ReportNodes()
{
    QRect shown;
    for (QModelIndex index = _items->index(0, 0); index.isValid(); index = indexBelow(index)) {
        const QRect rect = visualRect(index);
        shown |= rect;
        if (!viewport()->rect().contains(rect))
            continue; // scrolled out of sight: no place to press
        _probe.Node(Name(), index.data(PathRole).toString(),
                    viewport()->mapToGlobal(rect.center()));
    }
    // Room below the last node: a place over the editor but over no node.
    const QPoint below(viewport()->width() / 2, (shown.bottom() + viewport()->height()) / 2);
    if (below.y() > shown.bottom())
        _probe.Node(Name(), QStringLiteral("-"), viewport()->mapToGlobal(below));
    // Within the margin where a drag scrolls the view.
    const QPoint edge = viewport()->mapToGlobal(
        QPoint(viewport()->width() / 2, viewport()->height() - autoScrollMargin() / 2));
    _probe.Event(QStringLiteral("edge %1 %2 %3").arg(Name()).arg(edge.x()).arg(edge.y()));
}

QString EditorView::PathAt(const QPoint& position) const
{
    return indexAt(position).data(PathRole).toString();
}

hostsim::Pointer EditorView::PointerAt(const QPoint& position) const
{
    const QPoint screen = viewport()->mapToGlobal(position);
    hostsim::Pointer at;
    at.point = {screen.x(), screen.y()};
    if (const auto* row = _editor.Find(PathAt(position).toStdString()))
        at.path = row->element;
    return at;
}

void EditorView::SelectionToEditor()
{
    if (_redrawing)
        return;
    _editor.ClearSelection();
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        _editor.Select(index.data(PathRole).toString().toStdString());
}

void EditorView::SourceStep(const QString& callback, unsigned long effect)
{
    const QString status =
        QStringLiteral("Dragging %1 from %2").arg(DraggedNames(_session.LastDrag()), Name());
    emit stepped(QStringLiteral("%1 %2 effect %3").arg(callback, Name()).arg(effect), status);
}

void EditorView::TargetStep(const QString& callback, const QString& path, unsigned long keys,
                            unsigned long effect, const QString& words)
{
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
    // The window a person clicks in becomes the active one, as in any frame.
    _session.WindowLayout().Activate(&_editor.OwnWindow());
    const QString path = PathAt(event->position().toPoint());
    if (!path.isEmpty())
        _probe.Event(QStringLiteral("pressed %1 %2").arg(Name(), path));
}

void EditorView::startDrag(Qt::DropActions)
{
    const bool started = _session.StartDrag(_frame);
    SourceStep(QStringLiteral("StartDrag"), _driver.Allowed());
    if (!started) {
        emit dragEnded();
        return;
    }
    auto* drag = new QDrag(this);
    auto* payload = new QMimeData;
    payload->setData(DragType, QByteArray());
    drag->setMimeData(payload);
    const std::vector<std::string> dragged = _session.LastDrag().dragged;
    if (!dragged.empty()) {
        const QPixmap image =
            DragImage(NodeName(dragged.front()), static_cast<int>(dragged.size()) - 1, font());
        drag->setPixmap(image);
        // Above and right of the pointer: the node under it and the note
        // beside or below that node stay in sight.
        drag->setHotSpot(QPoint(-12, image.height() + 4));
    }
    // Qt's drag loop filters the application's events from its start on; a
    // filter installed once the loop runs sees Escape before it.
    _escaped = false;
    _inDragLoop = true;
    QTimer::singleShot(0, this, [this] {
        if (_inDragLoop)
            qApp->installEventFilter(this);
    });
    drag->exec(ActionsOfEffects(_driver.Allowed()));
    _inDragLoop = false;
    qApp->removeEventFilter(this);

    // Qt answers "ignored" both for Escape and for a release without a drop
    // (onto a target that refused it, over no node, outside every editor).
    if (_driver.CurrentPhase() == hostsim::FrameDriver::Phase::Dropped)
        _driver.End();
    else if (_escaped)
        _driver.Cancel();
    else
        _driver.Release();
    const hostsim::DragStep& last = _driver.Steps().back();
    SourceStep(QString::fromStdString(last.callback), last.effect);
    emit modelChanged();
    emit dragEnded();
}

bool EditorView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        _escaped = true;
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
    TargetStep(QStringLiteral("DragEnter"), PathAt(position), keys, *effect,
               QStringLiteral("Over ") + Name());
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
    const QPoint position = event->position().toPoint();
    const unsigned long keys = KeyStateOf(*event);
    const hostsim::Pointer at = PointerAt(position);
    const std::size_t answers = DropAnswers();
    const std::optional<unsigned long> effect = _driver.Over(keys, at);
    if (!effect) {
        event->ignore();
        return;
    }
    const QString path = PathAt(position);
    DragMoment moment{path.toStdString(), *effect, keys, std::nullopt};
    if (DropAnswers() > answers)
        moment.answer = hostsim::control::DocumentApproval().dropAnswers.back();
    const QString words = MomentWords(_session, moment);
    if (path != _dropPath)
        _expandTimer.start();
    ShowDropNode(path, *effect, words);
    TargetStep(at.path ? QStringLiteral("DragOverRep") : QStringLiteral("DragOver"), path, keys,
               *effect, words);
    event->setDropAction(ActionOfEffect(*effect));
    event->setAccepted(*effect != 0);
}

void EditorView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QTreeView::dragLeaveEvent(event);
    ShowDropNode(QString(), 0);
    if (_driver.Leave())
        emit stepped(QStringLiteral("DragLeave ") + Name(), OutsideWords());
    event->accept();
}

void EditorView::dropEvent(QDropEvent* event)
{
    const QPoint position = event->position().toPoint();
    const unsigned long keys = KeyStateOf(*event);
    const hostsim::Pointer at = PointerAt(position);
    ShowDropNode(QString(), 0);
    stopAutoScroll();
    setState(NoState);
    const std::optional<unsigned long> effect = _driver.Drop(keys, at);
    if (!effect) {
        event->ignore();
        return;
    }
    TargetStep(at.path ? QStringLiteral("DropOverRep") : QStringLiteral("Drop"), PathAt(position),
               keys, *effect, QStringLiteral("Dropped"));
    event->setDropAction(ActionOfEffect(*effect));
    event->setAccepted(*effect != 0);
    emit modelChanged();
}

void EditorView::ShowDropNode(const QString& path, unsigned long effect, const QString& words)
{
    if (path.isEmpty())
        _expandTimer.stop();
    if (path == _dropPath && (effect != 0) == _dropTaken && words == _dropWords)
        return;
    _dropPath = path;
    _dropTaken = effect != 0;
    _dropWords = path.isEmpty() ? QString() : words;
    viewport()->update();
}

void EditorView::ExpandHovered()
{
    const auto found = _items->match(_items->index(0, 0), PathRole, _dropPath, 1,
                                     Qt::MatchExactly | Qt::MatchRecursive);
    if (_dropPath.isEmpty() || found.isEmpty() || isExpanded(found.front()) ||
        !_items->hasChildren(found.front()))
        return;
    expand(found.front());
    _probe.Event(QStringLiteral("expanded %1 %2").arg(Name(), _dropPath));
}

void EditorView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (_dropPath.isEmpty() || index.data(PathRole).toString() != _dropPath)
        return;
    // The node the drop would land on: green when it takes it, red when not.
    const QColor mark = _dropTaken ? QColor(0, 160, 60, 70) : QColor(200, 0, 0, 70);
    painter->fillRect(option.rect, mark);
}

void EditorView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (_dropWords.isEmpty())
        return;
    const auto found = _items->match(_items->index(0, 0), PathRole, _dropPath, 1,
                                     Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return;
    // A note beside the node's label; under the node (over it at the view's
    // bottom edge) where the row has no room left.
    const QRect row = visualRect(found.front());
    QPainter painter(viewport());
    const QFontMetrics metrics(font());
    const int width = std::min(metrics.horizontalAdvance(_dropWords) + 16, viewport()->width() - 8);
    const int labelEnd =
        row.left() + metrics.horizontalAdvance(found.front().data().toString()) + 16;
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
