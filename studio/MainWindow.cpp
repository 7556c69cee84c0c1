/*
 * Joins the workbench's session to the widgets that show it. The views signal each step of a drag;
 * OnStep and OnOver show the progress and remember the last target, and OnDragEnded draws the
 * diagram, hands the drag to the workbench for undo, and selects what was pasted. Changes outside
 * a drag take one of two ways: EditInPlace keeps the session and its views, while Remake deletes
 * the views before the session is replaced and then makes new ones. Both do nothing unless the
 * frame driver is idle. What is shown is also reported to the probe, line by line.
 */
#include "MainWindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtGui/QStatusTipEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "DiagramSvg.h"
#include "DragDiagram.h"
#include "DragStory.h"
#include "DragWords.h"
#include "EditorView.h"
#include "FileWrites.h"
#include "FrameDriver.h"
#include "GuidesFolder.h"
#include "HostCalls.h"
#include "NavigationEditor.h"
#include "Outcome.h"
#include "Session.h"
#include "TestProbe.h"
#include "TracePanel.h"
#include "Workbench.h"

namespace studio {

namespace {

const QString IdleHint =
    QStringLiteral("Drag a node onto a node of an editor; hold Control to copy.");

/// The paths of the collapsed nodes, in every editor: a new editor has every
/// node expanded.
using Expansion = std::map<std::string, std::set<std::string>>;

// Taken by value, so it outlives the session it was read from; Remake reads it before the change
// and gives it to Restore after.
Expansion ExpansionOf(const navsim::Session& session)
{
    Expansion expansion;
    for (const std::string& name : session.EditorNames())
        expansion[name] = session.FindEditor(name)->Editor().Collapsed();
    return expansion;
}

// An editor or a path that the new session lacks is passed over, so a different script may be
// opened with the old expansion.
void Restore(const Expansion& expansion, const navsim::Session& session)
{
    for (const auto& [name, paths] : expansion)
        if (navsim::SessionEditor* editor = session.FindEditor(name))
            for (const std::string& path : paths)
                if (editor->Editor().Find(path))
                    editor->Editor().SetExpanded(path, false);
}

} // namespace

// Needs a workbench that already has a session with at least one editor. The order matters:
// ShowState writes to the actions that MakeMenus creates, and a splitter's saved state can only be
// applied to panes already added to it, so both restoreState calls follow MakeViews.
MainWindow::MainWindow(Workbench& workbench, TestProbe& probe, QWidget* parent)
    : QMainWindow(parent),
      _workbench(workbench),
      _probe(probe),
      _whole(new QSplitter(Qt::Vertical)),
      _side(new QSplitter(Qt::Horizontal)),
      _trace(new TracePanel)
{
    MakeMenus();
    _whole->addWidget(_side);
    _whole->addWidget(_trace);
    // Height gained when the window grows is shared 3 to 2 between the editors and the trace
    // panel.
    _whole->setStretchFactor(0, 3);
    _whole->setStretchFactor(1, 2);
    setCentralWidget(_whole);
    MakeViews();
    _views.front()->setFocus(); // the keys go to the editors, not to the filter box
    const QSettings settings;
    _whole->restoreState(settings.value(QStringLiteral("window/panels")).toByteArray());
    _side->restoreState(settings.value(QStringLiteral("window/editors")).toByteArray());
    statusBar()->showMessage(IdleHint);
    // Output the session gathered before there was a window is shown now, ahead of the first
    // drag's heading.
    ShowNewHostOutput();
    ShowState();
}

// This body runs before the base class deletes the child widgets, so the drag ends while the views
// taking part in it still exist.
MainWindow::~MainWindow()
{
    if (navsim::Session* session = _workbench.Session())
        session->FinishDrag();
}

void MainWindow::MakeMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open script…"), QKeySequence::Open, this, &MainWindow::OnOpen);
    file->addAction(QStringLiteral("&Reload"), QKeySequence(Qt::CTRL | Qt::Key_R), this,
                    &MainWindow::Reload);
    file->addAction(QStringLiteral("&Save drags as script…"), QKeySequence::Save, this,
                    &MainWindow::OnSave);
    file->addSeparator();
    file->addAction(QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                    &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    _undo = edit->addAction(QStringLiteral("&Undo drag"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                            &MainWindow::Undo);
    _redo =
        edit->addAction(QStringLiteral("&Redo drag"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this, &MainWindow::Redo);
    edit->addSeparator();
    edit->addAction(QStringLiteral("Reset to the &start"), this, &MainWindow::Reset);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // The views are looked up when the entry is chosen, not when the menu is made, so this keeps
    // working after Remake has replaced them.
    view->addAction(QStringLiteral("&Expand all"), this, [this] {
        for (EditorView* each : _views)
            each->ExpandSubtree(each->Root());
    });
    view->addAction(QStringLiteral("&Collapse all"), this, [this] {
        for (EditorView* each : _views)
            each->CollapseSubtree(each->Root());
    });
    _filter = new QLineEdit;
    _filter->setPlaceholderText(QStringLiteral("Filter nodes by name (Ctrl+F)"));
    _filter->setClearButtonEnabled(true);
    // Each change of the text starts the 150 ms again. Three letters typed 100 ms apart, at 0, 100
    // and 200 ms, give one filtering at 350 ms.
    _filterSoon = new QTimer(this);
    _filterSoon->setSingleShot(true);
    _filterSoon->setInterval(150);
    // The overload without arguments is named because start also has overloads that take an
    // interval; the signal's text is dropped, and ApplyFilter reads the box itself.
    connect(_filter, &QLineEdit::textChanged, _filterSoon, qOverload<>(&QTimer::start));
    connect(_filterSoon, &QTimer::timeout, this, &MainWindow::ApplyFilter);
    QToolBar* bar = addToolBar(QStringLiteral("Filter"));
    bar->setObjectName(QStringLiteral("filter"));
    bar->addWidget(_filter);
    view->addAction(QStringLiteral("&Filter…"), QKeySequence::Find, this, [this] {
        _filter->setFocus();
        _filter->selectAll();
    });
    view->addSeparator();
    view->addAction(QStringLiteral("Unfolding &delay…"), this, &MainWindow::OnExpandDelay);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("The &studio's guide"), QKeySequence::HelpContents, this,
                    [this] { OpenGuide(QStringLiteral("studio.md")); });
    help->addAction(QStringLiteral("The s&imulator's guide"), this,
                    [this] { OpenGuide(QStringLiteral("simulator.md")); });
    help->addSeparator();
    help->addAction(QStringLiteral("&About navdnd-studio"), this, &MainWindow::ShowAbout);
}

// Also run directly by Remake, for views that are new. The text is trimmed, so a box holding only
// spaces counts as empty and brings every node back. The matches are summed over all editors.
void MainWindow::ApplyFilter()
{
    const QString text = _filter->text().trimmed();
    std::size_t matches = 0;
    for (EditorView* view : _views)
        matches += view->Filter(text);
    if (text.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("Every node shown"));
    } else {
        QString words = QStringLiteral("Filter \"%1\": %2 %3 match")
                            .arg(text)
                            .arg(matches)
                            .arg(matches == 1 ? QStringLiteral("node") : QStringLiteral("nodes"));
        if (matches > EditorView::FilterShowsAtMost)
            words += QStringLiteral(", the first %1 in each editor shown")
                         .arg(EditorView::FilterShowsAtMost);
        statusBar()->showMessage(words);
    }
    _probe.Event(QStringLiteral("status ") + statusBar()->currentMessage());
}

void MainWindow::OpenGuide(const QString& file)
{
    const QString path =
        GuidesFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("/") + file;
    // The desktop is asked only for a file that exists; a missing file and a refusal by the
    // desktop end in the same message.
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        statusBar()->showMessage(QStringLiteral("Cannot open the guide ") + path);
}

void MainWindow::ShowAbout()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("About navdnd-studio"),
                    QStringLiteral("navdnd-studio %1").arg(QStringLiteral(ZOR_VERSION)),
                    QMessageBox::Ok, this);
    // The three values are given to one arg call, which fills the places in a single pass, so a
    // percent sign inside a value is not taken for a place.
    box.setInformativeText(
        QStringLiteral("The navigation editors of the stand-in host, dragged through Qt's "
                       "drag-and-drop engine.\n\nZORPLMNavDragDrop %1\nQt %2 (built with %3)")
            .arg(QStringLiteral(ZOR_VERSION), QString::fromLatin1(qVersion()),
                 QStringLiteral(QT_VERSION_STR)));
    Ask(box);
}

// The splitter becomes the owner of each view, and _views keeps plain pointers in the order of the
// session's names. Whoever deletes a view must clear its pointer here too, as Remake does.
void MainWindow::MakeViews()
{
    navsim::Session& session = *_workbench.Session();
    for (const std::string& name : session.EditorNames()) {
        auto* view = new EditorView(*session.FindEditor(name), session, _probe);
        connect(view, &EditorView::stepped, this, &MainWindow::OnStep);
        connect(view, &EditorView::over, this, &MainWindow::OnOver);
        // The start of a drag in one view holds back the changes in all of them, since what is
        // dropped in one editor may alter what another shows. The modelChanged signal releases
        // them all in the same way.
        connect(view, &EditorView::dragStarted, this, &MainWindow::HoldChanges);
        connect(view, &EditorView::modelChanged, this, &MainWindow::ShowChanges);
        connect(view, &EditorView::dragEnded, this, &MainWindow::OnDragEnded);
        _side->addWidget(view);
        _views.push_back(view);
    }
}

void MainWindow::HoldChanges()
{
    for (EditorView* view : _views)
        view->HoldChanges();
}

void MainWindow::ShowChanges()
{
    for (EditorView* view : _views)
        view->ShowChanges();
}

// The views hold references to the session and its editors, so they are deleted before `change`
// may replace it, and the old session pointer is not used after that. The workbench must have a
// session again when `change` returns, even if it failed, because the views are made from it.
// During a drag `change` is not called at all, and a result its caller waits for keeps its first
// value.
template <class Change>
void MainWindow::Remake(Change change)
{
    navsim::Session* session = _workbench.Session();
    if (session && session->Driver().CurrentPhase() != hostsim::FrameDriver::Phase::Idle)
        return; // never under a drag in progress
    const Expansion expansion = session ? ExpansionOf(*session) : Expansion();
    // Read while the old views are still in the splitter; they go back only if the new session has
    // as many editors. Going from two editors to three leaves the widths to the splitter.
    const QList<int> widths = _side->sizes();
    for (EditorView* view : _views)
        delete view;
    _views.clear();
    change();
    // The new views open the nodes as their editors keep them.
    Restore(expansion, *_workbench.Session());
    MakeViews();
    if (_side->count() == widths.size())
        _side->setSizes(widths);
    // New views start without a filter while the box keeps its text, so the two are brought into
    // agreement.
    if (!_filter->text().trimmed().isEmpty())
        ApplyFilter();
    ShowState();
    if (_probe.IsOn())
        ReportNodes();
}

// To be called after anything that changes the workbench's history or its script, since the title
// and the two menu entries do not follow by themselves.
void MainWindow::ShowState()
{
    const std::string& script = _workbench.Origin().script;
    setWindowTitle(QStringLiteral("navdnd-studio — %1")
                       .arg(script.empty() ? QStringLiteral("demonstration")
                                           : QFileInfo(QString::fromStdString(script)).fileName()));
    // A drag named P1 gives "&Undo P1"; with no name it is "&Undo drag", the text the menu starts
    // with.
    const auto named = [](const QString& verb, const std::string& drag) {
        return drag.empty() ? verb + QStringLiteral(" drag")
                            : verb + QLatin1Char(' ') + QString::fromStdString(drag);
    };
    _undo->setText(named(QStringLiteral("&Undo"), _workbench.UndoName()));
    _redo->setText(named(QStringLiteral("&Redo"), _workbench.RedoName()));
    _undo->setEnabled(_workbench.CanUndo());
    _redo->setEnabled(_workbench.CanRedo());
}

void MainWindow::GrabTo(const QString& fileName)
{
    _grabFile = fileName;
}

// Returns at once if the window is not exposed yet and tries again every 10 ms, so callers can't
// count on the report being out when it returns. The timer is bound to the window and lapses with
// it.
void MainWindow::ReportNodes()
{
    // A press before the X server shows the window would land on the root window.
    if (!windowHandle() || !windowHandle()->isExposed()) {
        QTimer::singleShot(10, this, &MainWindow::ReportNodes);
        return;
    }
    for (EditorView* view : _views)
        view->ReportNodes();
    // A place to click that changes nothing, to make the window the one that takes the keys.
    const QPoint status = statusBar()->mapToGlobal(statusBar()->rect().center());
    _probe.Event(QStringLiteral("window %1 %2").arg(status.x()).arg(status.y()));
    // Sent last, so that whoever reads the events has every position by the time it arrives.
    _probe.Event(QStringLiteral("ready"));
}

// Script drags and drags by hand share one count: after a script of three, the next drag by hand
// is Drag 4. The number is raised in the heading and used again for the outcome.
void MainWindow::ShowScriptRun(const ScriptRun& run)
{
    for (const ScriptRun::Drag& drag : run.drags) {
        _trace->BeginDrag(QStringLiteral("Drag %1 (script): %2")
                              .arg(++_drags)
                              .arg(QString::fromStdString(drag.block.heading)));
        _trace->AddTrace(drag.block.trace);
        _trace->AddCalls(drag.block.calls);
        _trace->AddOutcome(
            QStringLiteral("%1. %2").arg(_drags).arg(OutcomeWords(drag.report, drag.to)));
    }
    const QString name = QFileInfo(QString::fromStdString(_workbench.Origin().script)).fileName();
    const QString summary = name + QStringLiteral(": ") + QString::fromStdString(run.Summary());
    _trace->AddOutcome(summary);
    statusBar()->showMessage(summary);
    _probe.Event(QStringLiteral("script ") + QString::fromStdString(run.Summary()));
}

void MainWindow::ShowEdit(const QString& words)
{
    statusBar()->showMessage(words);
    _trace->AddOutcome(words);
    _probe.Event(QStringLiteral("status ") + words);
}

// The words come ready made, because after `edit` the workbench's undo and redo names belong to
// other drags. ShowState comes after the edit for the same reason. The nodes are reported once
// more at the end, as the edit may have moved them.
template <class Edit>
void MainWindow::EditInPlace(Edit edit, const QString& words, const QString& event)
{
    if (_workbench.Session()->Driver().CurrentPhase() != hostsim::FrameDriver::Phase::Idle)
        return; // never under a drag in progress
    // The views stay, with what they show folded, selected and scrolled;
    // they follow the model's changes one by one.
    edit();
    ShowState();
    ShowEdit(words);
    _probe.Event(event);
    if (_probe.IsOn())
        ReportNodes();
}

// The name is read while the arguments are built, before the undo runs. With drags A and B made,
// undoing gives "Undone: B"; read afterwards, the name would be A's.
void MainWindow::Undo()
{
    if (_workbench.CanUndo())
        EditInPlace([this] { _workbench.Undo(); },
                    QStringLiteral("Undone: ") + QString::fromStdString(_workbench.UndoName()),
                    QStringLiteral("undone"));
}

// As in Undo, the name is taken before the step, while it still belongs to the drag about to be
// made again.
void MainWindow::Redo()
{
    if (_workbench.CanRedo())
        EditInPlace([this] { _workbench.Redo(); },
                    QStringLiteral("Redone: ") + QString::fromStdString(_workbench.RedoName()),
                    QStringLiteral("redone"));
}

void MainWindow::Reset()
{
    EditInPlace([this] { _workbench.Reset(); },
                QStringLiteral("Back at the start; Redo makes the drags again"),
                QStringLiteral("reset"));
}

// Works on a copy of the current start, with the script replaced and the setup emptied; its other
// settings carry over. Only success clears the trace panel and starts the count at 0, so after a
// failure the reason stands below the earlier drags.
bool MainWindow::OpenScript(const QString& path)
{
    Workbench::Start start = _workbench.Origin();
    start.script = path.toStdString();
    start.setup.clear();
    ScriptRun run;
    bool opened = false;
    Remake([&] { opened = _workbench.Open(start, run); });
    if (!opened) {
        const QString why = QStringLiteral("Not opened: ") + QString::fromStdString(run.error);
        statusBar()->showMessage(why);
        _trace->AddOutcome(why);
        return false;
    }
    _trace->Clear();
    _drags = 0;
    ShowScriptRun(run);
    return true;
}

// Unsaved drags are asked about first. A script goes through OpenScript, which reads the file
// again; the demonstration has no script run to show, so it is opened here and its panel emptied.
void MainWindow::Reload()
{
    if (!MayDiscard())
        return;
    const std::string& script = _workbench.Origin().script;
    if (!script.empty()) {
        // The path is converted to a new string before the call, so it does not depend on the
        // workbench's own copy, which the opening may replace.
        OpenScript(QString::fromStdString(script));
        return;
    }
    ScriptRun run;
    // A copy, so that Open has a start of its own to read while it changes the workbench.
    const Workbench::Start start = _workbench.Origin();
    Remake([&] { _workbench.Open(start, run); });
    _trace->Clear();
    _drags = 0;
    statusBar()->showMessage(QStringLiteral("The demonstration, anew"));
}

QString MainWindow::SaveDrags(const QString& fileName)
{
    QString why = WriteWhole(fileName, QByteArray::fromStdString(_workbench.Recording()));
    if (!why.isEmpty()) {
        const QString words =
            QStringLiteral("Not saved: %1: %2; the drags are still unsaved").arg(fileName, why);
        statusBar()->showMessage(words);
        _trace->AddOutcome(words);
        return why;
    }
    statusBar()->showMessage(QStringLiteral("Drags saved as ") + fileName);
    // Only reached after a successful write. Marked earlier, a failed save would let MayDiscard
    // drop the drags without asking.
    _workbench.MarkSaved();
    return {};
}

// The question comes before the file dialog; a dialog then cancelled leaves the session as it was.
void MainWindow::OnOpen()
{
    if (!MayDiscard())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open script"), LastFolder(),
                                     QStringLiteral("navdnd-sim scripts (*.nds);;All files (*)"));
    if (path.isEmpty())
        return;
    // Noted before the script is read, so the folder is remembered even if the script fails to
    // open.
    NoteFolder(path);
    OpenScript(path);
}

// False covers a cancelled dialog as well as a failed write, and MayDiscard passes it on.
bool MainWindow::OnSave()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save drags as script"), LastFolder() + QStringLiteral("/drags.nds"),
        QStringLiteral("navdnd-sim scripts (*.nds);;All files (*)"));
    if (path.isEmpty())
        return false;
    NoteFolder(path);
    return SaveDrags(path).isEmpty();
}

// Choosing Save is not enough to go on: if the file dialog is cancelled or the write fails, the
// answer is still no, and the window stays open or the new script is not opened.
bool MainWindow::MayDiscard()
{
    if (!_workbench.Unsaved())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unsaved drags"),
                    QStringLiteral("The drags made by hand are not saved as a script."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral("Save them before they go?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (Ask(box)) {
    case QMessageBox::Save: return OnSave();
    case QMessageBox::Discard: return true;
    // Cancel comes here, and so does Escape, which the box treats as its Cancel button.
    default: return false;
    }
}

// The buttons are given to the probe before exec, which does not return until the box is answered.
// The answer is reported without its mnemonic mark, so "&Save" becomes "Save"; text() returns a
// copy, and the button keeps its own.
int MainWindow::Ask(QMessageBox& box)
{
    _probe.Buttons(box);
    const int answer = box.exec();
    const QAbstractButton* chosen = box.clickedButton();
    _probe.Event(QStringLiteral("answered ") +
                 (chosen ? chosen->text().remove(QLatin1Char('&')) : QStringLiteral("none")));
    return answer;
}

// Offers 0 to 60,000 ms in steps of 100. The delay belongs to the view class, not to one view, so
// it holds for views made later too; it is also stored in the settings.
void MainWindow::OnExpandDelay()
{
    bool chosen = false;
    const int delay = QInputDialog::getInt(
        this, QStringLiteral("Unfolding delay"),
        QStringLiteral("Unfold a folded node after the pointer rests on it during a drag (ms):"),
        EditorView::ExpandDelay(), 0, 60'000, 100, &chosen);
    if (!chosen)
        return;
    EditorView::SetExpandDelay(delay);
    QSettings().setValue(QStringLiteral("drag/expandDelay"), delay);
}

QString MainWindow::LastFolder() const
{
    return QSettings().value(QStringLiteral("files/folder")).toString();
}

void MainWindow::NoteFolder(const QString& path)
{
    QSettings().setValue(QStringLiteral("files/folder"), QFileInfo(path).absolutePath());
}

// In test mode the stored geometry is not even read, so the size doesn't depend on an earlier run.
// Otherwise it is used if it can be restored. A screen of 1920x1080 gives the fallback 900x600,
// and one of 800x500 gives 800x500.
void MainWindow::Place(bool testMode)
{
    const QRect screen = this->screen()->availableGeometry();
    if (testMode ||
        !restoreGeometry(QSettings().value(QStringLiteral("window/geometry")).toByteArray()))
        resize(QSize(900, 600).boundedTo(screen.size()));
    // Whatever the scale factor, the window stays within the screen.
    resize(size().boundedTo(screen.size()));
    if (testMode)
        move(screen.topLeft());
}

bool MainWindow::event(QEvent* event)
{
    // A menu crossed sends the empty tips of its entries, which would clear
    // the status line.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty())
        return true;
    return QMainWindow::event(event);
}

// Ignoring the event keeps the window open, and nothing is stored then. The keys written here are
// those the constructor and Place read.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!MayDiscard()) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("window/panels"), _whole->saveState());
    settings.setValue(QStringLiteral("window/editors"), _side->saveState());
    event->accept();
}

QString MainWindow::Status() const
{
    return statusBar()->currentMessage();
}

// Taking the output removes it from the session, so each line is shown once, under the heading
// that is newest at that moment. Callers therefore begin a new drag's heading first and write an
// outcome afterwards.
void MainWindow::ShowNewHostOutput()
{
    const navsim::Session::HostOutput output = _workbench.Session()->TakeHostOutput();
    if (_verbose) {
        for (const std::string& line : output.trace)
            std::cerr << line << '\n';
        std::cerr.flush();
    }
    // With their arguments named, as the simulator writes them.
    const std::vector<std::string> calls = navsim::LabelledCalls(output.calls);
    for (const std::string& call : calls)
        _probe.Event(QStringLiteral("call ") + QString::fromStdString(call));
    _trace->AddTrace(output.trace);
    _trace->AddCalls(calls);
}

// Has to run while the session's journal still holds this drag. The journal knows objects by
// address, and the lambda lets the session turn these into names for the diagram.
void MainWindow::ShowDiagram(const navsim::DragSpec& request, const navsim::DragReport& report)
{
    navsim::Session& session = *_workbench.Session();
    const std::vector<navsim::StoryLine> lines = navsim::StoryLines(report, session.DragJournal());
    _trace->ShowDiagram(navsim::DiagramSvg(
        navsim::DiagramOf(request, report, lines, [&session](std::uintptr_t address) {
            return session.AddressName(address);
        })));
}

void MainWindow::OnStep(const QString& event, const QString& status)
{
    // The heading is made before the host output is taken, so that the calls of the start fall
    // under the new drag.
    if (event.startsWith(QStringLiteral("StartDrag "))) {
        const navsim::Session& session = *_workbench.Session();
        const auto* view = qobject_cast<EditorView*>(sender());
        _trace->BeginDrag(QStringLiteral("Drag %1: %2 from %3")
                              .arg(++_drags)
                              .arg(DraggedNames(session.Dragged()), view ? view->Name() : ""));
        // Without this, a drag that never comes over an editor would end with the target and the
        // keys of the drag before it.
        _overEditor.clear();
        _overKeys = 0;
    }
    ShowNewHostOutput();
    _probe.Event(event);
    _probe.Event(QStringLiteral("status ") + status);
    statusBar()->showMessage(status);
    // Comes after the status line is set, so the picture shows the message for this step. The save
    // stands left of the ||, so it is tried again at each step even after a failure, while the
    // flag, once set, stays set.
    if (!_grabFile.isEmpty() && event.startsWith(QStringLiteral("DragOverRep ")))
        _grabLost = !grab().save(_grabFile) || _grabLost;
}

// Kept because the end of the drag brings neither the editor nor the keys with it; OnDragEnded
// reads the last values noted here.
void MainWindow::OnOver(const QString& editor, unsigned long keys)
{
    _overEditor = editor.toStdString();
    _overKeys = keys;
}

// Takes the remaining host output first, so that the calls made by the drop stand above the
// outcome. The report is a copy and stays as it is while the workbench and the selection change.
void MainWindow::OnDragEnded()
{
    ShowNewHostOutput();
    const navsim::Session& session = *_workbench.Session();
    const navsim::DragReport report = session.LastDrag();
    const auto* view = qobject_cast<EditorView*>(sender());
    // The sender is the view the drag came from. Without one there is no source to name, so the
    // drag is neither drawn nor kept for undo.
    if (view) {
        const std::string from = view->Name().toStdString();
        const bool control = (_overKeys & hostsim::FrameDriver::Control) != 0;
        ShowDiagram(Workbench::RequestOf(report, from, _overEditor, control), report);
        _workbench.Keep(report, from, _overEditor, control, StepName(report).toStdString());
    }
    if (report.outcome == navsim::Outcome::Moved || report.outcome == navsim::Outcome::Copied)
        SelectDropped(report);
    const QString words = OutcomeWords(report, _overEditor);
    statusBar()->showMessage(words);
    _trace->AddOutcome(QStringLiteral("%1. %2").arg(_drags).arg(words));
    // Has to follow Keep, so that the Undo entry names the drag just made.
    ShowState();
    const QString word = navsim::OutcomeWord(report.outcome);
    _probe.Event(QStringLiteral("outcome ") + word);
    _probe.Event(QStringLiteral("status ") + words);
    if (_probe.IsOn()) {
        // Unlike update, repaint draws before it returns, so "drawn" is true when it is sent.
        for (EditorView* each : _views)
            each->viewport()->repaint();
        _probe.Event(QStringLiteral("drawn"));
        ReportNodes(); // where the nodes are now, for the next drag
    }
    // Last of all, so that receivers find the outcome shown, the menu up to date and the selection
    // made.
    emit dragEnded(word);
}

// If the target editor or the node can't be found, it returns before anything is cleared, and the
// old selection stays. The selection is made in the editors first, and the views then copy it.
void MainWindow::SelectDropped(const navsim::DragReport& report)
{
    const navsim::Session& session = *_workbench.Session();
    navsim::SessionEditor* target = session.FindEditor(_overEditor);
    const hostsim::NavigationEditor::Row* node =
        target ? target->Editor().Find(report.node) : nullptr;
    if (!node)
        return;
    for (const std::string& name : session.EditorNames())
        session.FindEditor(name)->Editor().ClearSelection();
    // A paste adds its instances after the node's children.
    const std::vector<const hostsim::NavigationEditor::Row*> children =
        target->Editor().Children(*node);
    // With 5 children and 2 pasted, the loop runs over positions 3 and 4. The min keeps the start
    // from going below zero if the report counts more than there are children.
    const std::size_t pasted = std::min(children.size(), static_cast<std::size_t>(report.pasted));
    for (std::size_t i = children.size() - pasted; i < children.size(); ++i)
        target->Editor().Select(children[i]->Path());
    // Every view reads its selection again, not only the target's, because all editors were
    // cleared; the keys then go to the target.
    for (EditorView* view : _views) {
        view->SelectionFromEditor();
        if (view->Name().toStdString() == _overEditor)
            view->setFocus();
    }
}

} // namespace studio
