#include "MainWindow.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>

#include "EditorView.h"
#include "NavigationEditor.h"
#include "TestProbe.h"
#include "control/Panel.h"

namespace {

/// "moved", "copied", "refused" or "cancelled", read from the driver's record
/// of one drag. Qt delivers no drop onto a node that refused it: a drag
/// released there ends like an abandoned one, after a DragOverRep that
/// reported 0.
QString Outcome(const std::vector<hostsim::DragStep>& steps)
{
    if (steps.empty() || steps.front().effect == 0)
        return QStringLiteral("not started");
    if (steps.back().callback == "EndDrop") {
        const unsigned long effect = steps.back().effect;
        if (effect & DROPEFFECT_MOVE)
            return QStringLiteral("moved");
        return effect & DROPEFFECT_COPY ? QStringLiteral("copied") : QStringLiteral("refused");
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->callback == "DragOverRep" || step->callback == "DragOver")
            return step->callback == "DragOverRep" && step->effect == 0
                       ? QStringLiteral("refused")
                       : QStringLiteral("cancelled");
    }
    return QStringLiteral("cancelled");
}

} // namespace

MainWindow::MainWindow(const std::vector<EditorFrame>& editors, hostsim::Layout& layout,
                       TestProbe& probe, QWidget* parent)
    : QMainWindow(parent),
      _probe(probe),
      _trace(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("navdnd-studio"));
    auto* side = new QSplitter(Qt::Horizontal);
    for (const EditorFrame& frame : editors) {
        auto* view =
            new EditorView(*frame.editor, *frame.source, *frame.target, layout, _driver, probe);
        connect(view, &EditorView::stepped, this, &MainWindow::OnStep);
        connect(view, &EditorView::modelChanged, this, &MainWindow::Redraw);
        connect(view, &EditorView::dragEnded, this, &MainWindow::OnDragEnded);
        side->addWidget(view);
        _views.push_back(view);
    }
    _trace->setReadOnly(true);
    _trace->setLineWrapMode(QPlainTextEdit::NoWrap);
    _trace->setPlaceholderText(QStringLiteral("The module's trace lines appear here."));
    auto* whole = new QSplitter(Qt::Vertical);
    whole->addWidget(side);
    whole->addWidget(_trace);
    whole->setStretchFactor(0, 3);
    whole->setStretchFactor(1, 2);
    setCentralWidget(whole);
    statusBar()->showMessage(QStringLiteral("Drag a node onto a node; hold Control to copy."));
    ShowNewTraceLines();
}

void MainWindow::GrabTo(const QString& fileName)
{
    _grabFile = fileName;
}

void MainWindow::ReportNodes()
{
    for (EditorView* view : _views)
        view->ReportNodes();
    _probe.Event(QStringLiteral("ready"));
}

void MainWindow::Redraw()
{
    for (EditorView* view : _views)
        view->Redraw();
}

void MainWindow::ShowNewTraceLines()
{
    const auto& lines = hostsim::control::TraceLines();
    if (lines.size() < _traceLinesShown)
        _traceLinesShown = 0; // the host was reset
    for (; _traceLinesShown < lines.size(); ++_traceLinesShown)
        _trace->appendPlainText(QString::fromStdString(lines[_traceLinesShown].text));
}

void MainWindow::OnStep(const QString& event)
{
    _probe.Event(event);
    ShowNewTraceLines();
    statusBar()->showMessage(event);
    if (!_grabFile.isEmpty() && event.startsWith(QStringLiteral("DragOverRep")) &&
        !event.endsWith(QStringLiteral(" effect 0")))
        grab().save(_grabFile);
}

void MainWindow::OnDragEnded()
{
    const QString outcome = Outcome(_driver.Steps());
    ShowNewTraceLines();
    statusBar()->showMessage(outcome);
    _probe.Event(QStringLiteral("outcome ") + outcome);
    emit dragEnded(outcome);
}
