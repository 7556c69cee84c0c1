// The studio's window: the navigation editors of a session side by side, the
// record of the drags below them, what a drag would do and did in the status
// line, and the File and Edit menus.
#pragma once

#include <QtWidgets/QMainWindow>

#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QLineEdit;
class QMessageBox;
class QSplitter;

namespace navsim {
struct DragReport;
struct DragSpec;
} // namespace navsim

namespace studio {

class EditorView;
class TestProbe;
class TracePanel;
class Workbench;
struct ScriptRun;

/// Makes a view for each editor of the workbench's session; the views drive
/// the session's frame driver, and the window shows what the session reports
/// of each drag, keeps each drag for undo and the recording, and selects the
/// nodes a drop added. Undo, Redo and Reset change the model in place and the
/// views follow; opening a script makes the session anew, and the views with it. A drag still in
/// progress when the window goes is finished first. The workbench and the probe are borrowed and
/// outlive the window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(Workbench& workbench, TestProbe& probe, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Where to save a picture of the window whenever a drag is over a node
    /// (the last such moment stays).
    void GrabTo(const QString& fileName);
    /// Tells the probe where the nodes it asks for are, as soon as the window
    /// is on the screen.
    void ReportNodes();
    /// Shows what the start's script did: its drags in the trace panel and
    /// the outcomes as if dragged by hand, and what its expectations found.
    void ShowScriptRun(const ScriptRun& run);

    /// Takes back the last drag that changed a tree, named in the menu.
    void Undo();
    void Redo();
    /// Back to the start of the script (or of the demonstration).
    void Reset();
    /// Opens the script at `path` in a new session; false, with the reason
    /// shown, when it stops at an error.
    bool OpenScript(const QString& path);
    /// Opens the start again, read anew.
    void Reload();
    /// Writes the drags in effect as a script, whole or not at all: a save that
    /// fails leaves the file it would replace as it was, and says why in the
    /// status line and the outcomes. The reason, or empty when saved.
    QString SaveDrags(const QString& fileName);
    /// Whether a picture asked for by GrabTo could not be saved.
    bool GrabLost() const { return _grabLost; }

    TracePanel& Trace() const { return *_trace; }
    QString Status() const;

    /// Whether the module's trace lines also go to the standard error stream
    /// (off at first).
    void SetVerbose(bool verbose) { _verbose = verbose; }

    /// Sizes the window to fit the screen it is on: as it was left, or
    /// 900x600 at most; in test mode at the screen's top left corner.
    void Place(bool testMode);

protected:
    /// Keeps the last outcome in the status line while a menu is crossed.
    bool event(QEvent* event) override;
    /// Asks before unsaved drags go; keeps the window's places for the next start.
    void closeEvent(QCloseEvent* event) override;

signals:
    /// A drag has ended; `outcome` is the session's word for it.
    void dragEnded(const QString& outcome);

private:
    void MakeMenus();
    void MakeViews();
    /// A drag started: every view shows what it changed once it has ended.
    void HoldChanges();
    void ShowChanges();
    /// Takes the views down, lets `change` make the session anew, and shows it.
    template <class Change>
    void Remake(Change change);
    void ShowState();
    /// Makes an edit of the workbench in the session the views show.
    template <class Edit>
    void EditInPlace(Edit edit, const QString& words, const QString& event);
    /// Says in the status line and the outcomes what an edit did.
    void ShowEdit(const QString& words);
    /// Shows the module's trace lines and the host calls made since the last
    /// call; when verbose, writes the trace lines to the standard error
    /// stream as the channels would.
    void ShowNewHostOutput();
    /// Shows the diagram of the drag that just ended, from the session's journal of it.
    void ShowDiagram(const navsim::DragSpec& request, const navsim::DragReport& report);
    void OnStep(const QString& event, const QString& status);
    void OnOver(const QString& editor, unsigned long keys);
    void OnDragEnded();
    /// Selects the nodes the drop added under its node, and nothing else.
    void SelectDropped(const navsim::DragReport& report);
    void OnOpen();
    /// Asks where to save the drags and saves them; false when they were not saved.
    bool OnSave();
    /// Whether the drags made by hand may go: nothing is unsaved, or the
    /// person saved or discarded them; false when they cancelled.
    bool MayDiscard();
    /// Shows the box until it is answered; in test mode tells the probe
    /// where its buttons are.
    int Ask(QMessageBox& box);
    void OnExpandDelay();
    /// Shows in every view only the nodes whose names hold the filter's text.
    void ApplyFilter();
    void OpenGuide(const QString& file);
    void ShowAbout();
    /// The folder of the last script opened or saved, and noting a new one.
    QString LastFolder() const;
    void NoteFolder(const QString& path);

    Workbench& _workbench;
    TestProbe& _probe;
    QSplitter* _whole;
    QSplitter* _side;
    std::vector<EditorView*> _views;
    TracePanel* _trace;
    QLineEdit* _filter = nullptr;
    QTimer* _filterSoon = nullptr; ///< one filtering for a burst of typing
    QAction* _undo = nullptr;
    QAction* _redo = nullptr;
    QString _grabFile;
    bool _grabLost = false;
    bool _verbose = false;
    int _drags = 0;          ///< the drags shown, for their headings
    std::string _overEditor; ///< the editor the drag was last over
    unsigned long _overKeys = 0;
};

} // namespace studio
