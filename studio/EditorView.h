// One navigation editor in a tree view, and the frame of its editor on Qt's
// drag-and-drop engine: the view's drag and drop events become the frame
// driver's steps on the editor's drag source and drop target.
#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QTimer>
#include <QtWidgets/QTreeView>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "DragWords.h"
#include "QtDragMapping.h"

namespace hostsim {
class FrameDriver;
class NavigationEditor;
struct Pointer;
} // namespace hostsim

namespace navsim {
class Session;
class SessionEditor;
} // namespace navsim

namespace studio {

class NodeModel;
class TestProbe;

/// Shows the editor's nodes through a NodeModel, made as they are expanded,
/// and mirrors the editor's selection and what it keeps expanded; levels of
/// more than ten children start folded. A drag gesture on a
/// node starts the drag through the session, and QDrag::exec runs with the
/// effects the drag was approved for; a drag of the studio entering, moving
/// over, leaving or dropped on the view reaches the editor's drop target.
/// When QDrag::exec returns, the drag ends with the driver's ending for what
/// Qt did: End after a drop, Cancel after Escape, else Release. The session,
/// its editor and the probe are borrowed and outlive the view.
class EditorView : public QTreeView {
    Q_OBJECT

public:
    /// How long the pointer rests on a folded node during a drag before it
    /// unfolds, for every view (700 ms at first).
    static void SetExpandDelay(int milliseconds);
    static int ExpandDelay();
    EditorView(navsim::SessionEditor& editor, navsim::Session& session, TestProbe& probe,
               QWidget* parent = nullptr);

    QString Name() const;
    /// Keeps what the model changes from now on for one update in ShowChanges.
    void HoldChanges();
    /// Shows what the model changed since HoldChanges, and the editor's
    /// selection, expanding the new rows as the editor keeps them.
    void ShowChanges();
    /// Selects the editor's selected nodes, in one selection of ranges.
    void SelectionFromEditor();
    /// Tells the probe where the nodes of this editor that it asks for are on
    /// the screen.
    void ReportNodes();
    /// Unfolds the node and what is under it, level by level while the rows
    /// shown stay few; folds it and everything unfolded under it.
    void ExpandSubtree(const QModelIndex& node);
    void CollapseSubtree(const QModelIndex& node);
    QModelIndex Root() const;
    /// The start of a drag gesture on the view: StartDrag through the session,
    /// reported as every step is; true when the drag started, and Qt's drag
    /// is to run.
    bool StartSessionDrag();
    /// Selects the node's children, and nothing else.
    void SelectChildren(const QModelIndex& node);
    /// Shows only the nodes whose name holds `text` (in any case), the first
    /// FilterShowsAtMost of them, with their ancestors unfolded; every node
    /// again for an empty text. Gives how many nodes matched.
    std::size_t Filter(const QString& text);
    static constexpr std::size_t FilterShowsAtMost = 1000;

signals:
    /// A drag started in this view: the model will change until it ends.
    void dragStarted();
    /// A driver step was taken: `event` says which for the probe, `status`
    /// says in words what a release would do now.
    void stepped(const QString& event, const QString& status);
    /// The pointer is over this view during a drag, with `keys` held.
    void over(const QString& editor, unsigned long keys);
    /// A drag started here has taken its last step: the model may have changed.
    void modelChanged();
    /// A drag started in this view has ended, or failed to start.
    void dragEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    /// With the right button held, a move past the drag distance starts a
    /// drag that ends with a menu of what to do.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The node's menu; after a right-button press, once it is let go without a drag.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    /// Notes Escape during a drag this view started.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    /// Draws the words of the drag's feedback beside the node under the pointer.
    void paintEvent(QPaintEvent* event) override;

private:
    /// Expands the nodes of `level` and what is under them as far as the
    /// editor keeps them expanded (every node when `all`), making their rows,
    /// level by level while the rows shown stay few; the first level is
    /// opened whatever it shows when `openFirst`.
    void ExpandFrom(std::vector<QModelIndex> level, bool openFirst, bool all = false);
    std::vector<QModelIndex> ChildrenOf(const QModelIndex& parent, int first, int last) const;
    /// A point below the last shown row, if the rows leave room there.
    std::optional<QPoint> BelowRows() const;
    /// The path of the node at `position` (viewport coordinates), or empty.
    QString PathAt(const QPoint& position) const;
    /// The point on the screen and the node's path element, as a frame's hit test finds them.
    hostsim::Pointer PointerAt(const QPoint& position) const;
    void SelectionToEditor();
    /// The node under the pointer during a drag, whether it takes the drop,
    /// and the words that say what a release would do.
    void ShowDropNode(const QModelIndex& node, unsigned long effect, const QString& words = {});
    /// Expands the node the pointer has rested on during a drag.
    void ExpandHovered();
    /// Hides the children of `node` that are not in `kept`, and does the same
    /// under those that are.
    void HideAllBut(const QModelIndex& node, const std::unordered_set<const void*>& kept);
    /// The drag was let go at `position` with `keys` held: the drop on the
    /// node there, when the target's last feedback took it; for a drag with
    /// the right button, the menu asked for once Qt's drag is over. The
    /// effect of a drop made, nothing else.
    std::optional<unsigned long> ReleasedAt(const QPoint& position, unsigned long keys);
    /// The menu of the node at `position` (viewport coordinates).
    void ShowNodeMenu(const QPoint& position);
    /// A drag with the right button was let go over a node of this view that
    /// takes it: the menu of what to do (Move here, Copy here, Cancel), and
    /// the drop with the key state of the choice; false when cancelled.
    bool ChooseDrop();
    /// Asks the drop target at `position` as a pointer move there would, and
    /// shows its answer; the effect, nothing when the driver took no step.
    std::optional<unsigned long> FeedbackAt(const QPoint& position, unsigned long keys);
    /// The view moved under a still pointer during a drag over it (it
    /// scrolled or unfolded): the target is asked again where the pointer is.
    void AskAgainSoon();
    void AskAgain();
    /// Reports a driver step: "<callback> <editor> effect <e>" for the source,
    /// "<callback> <editor> <path or -> keys <k> effect <e>" for the target,
    /// named as the driver's last step records it.
    void SourceStep(const QString& callback, unsigned long effect);
    void TargetStep(const QString& path, unsigned long keys, unsigned long effect,
                    const QString& words);

    navsim::SessionEditor& _frame; ///< the editor with its drag source and drop target
    navsim::Session& _session;
    hostsim::NavigationEditor& _editor;
    hostsim::FrameDriver& _driver;
    TestProbe& _probe;
    NodeModel* _nodes;
    bool _following = false; ///< the view follows the editor: not the other way round
    bool _inDragLoop = false;
    QPersistentModelIndex _dropNode;
    bool _dropTaken = false;
    QString _dropWords;
    // The words of the last moment, worked out again only when the moment
    // changes: a copy-only or self-containing drag's reason looks at every
    // dragged node.
    std::optional<DragMoment> _wordsMoment;
    QString _words;
    QTimer _expandTimer; ///< runs while the pointer rests on a node during a drag
    /// Where the drag over this view last was (viewport coordinates) with
    /// its keys, and the target's last feedback there; while it is over the view.
    std::optional<QPoint> _dragAt;
    unsigned long _dragKeys = 0;
    unsigned long _dragEffect = 0;
    QTimer _askAgain;                  ///< one question for all the view's changes of a moment
    std::optional<QPoint> _rightPress; ///< where the right button went down
    bool _menuWaits = false;           ///< the node's menu opens when the button is let go
    bool _rightDrag = false;           ///< the drag this view starts is the right button's
    std::optional<QPoint> _rightDrop;  ///< where a right-button drag was let go over this view
    bool _rightButtonDrag = false;     ///< the drag over this view is the right button's
    std::vector<QPersistentModelIndex> _filteredOut; ///< the rows a filter hides
    std::unordered_set<std::string> _foldRuleMet;    ///< the rows the rule on long lists has met
};

} // namespace studio
