#include "MainWindow.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>

#include <iostream>

#include "EditorView.h"
#include "Outcome.h"
#include "Session.h"
#include "TestProbe.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "control/DocumentApproval.h"

namespace {

/// How the drag the driver recorded ended. Qt delivers no drop onto a node
/// that refused it nor over no node: such a drag was released without a
/// drop, after a DragOverRep that reported 0 (refused) or not; Escape
/// abandons it with the button still held.
navsim::Outcome OutcomeOf(const std::vector<hostsim::DragStep>& steps, bool abandoned)
{
    if (steps.empty() || (steps.front().callback == "StartDrag" && steps.front().effect == 0))
        return navsim::Outcome::NotStarted;
    if (steps.back().callback == "EndDrop") {
        const unsigned long effect = steps.back().effect;
        if (effect & DROPEFFECT_MOVE)
            return navsim::Outcome::Moved;
        return effect & DROPEFFECT_COPY ? navsim::Outcome::Copied : navsim::Outcome::Refused;
    }
    if (abandoned)
        return navsim::Outcome::Cancelled;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (step->callback == "DragOverRep" || step->callback == "DragOver")
            return step->callback == "DragOverRep" && step->effect == 0 ? navsim::Outcome::Refused
                                                                        : navsim::Outcome::Released;
    return navsim::Outcome::Released;
}

/// Why the document-level approval refused the last drop it was asked about.
QString RefusalReason()
{
    const auto& answers = hostsim::control::DocumentApproval().dropAnswers;
    if (answers.empty() || SUCCEEDED(answers.back()))
        return QString();
    return QStringLiteral(": ") + hostsim::ProductModel::Explain(answers.back());
}

} // namespace

MainWindow::MainWindow(navsim::Session& session, TestProbe& probe, QWidget* parent)
    : QMainWindow(parent),
      _session(session),
      _probe(probe),
      _trace(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("navdnd-studio"));
    auto* side = new QSplitter(Qt::Horizontal);
    for (const std::string& name : session.EditorNames()) {
        navsim::SessionEditor* editor = session.FindEditor(name);
        auto* view = new EditorView(editor->Editor(), editor->Source(), editor->Target(),
                                    session.WindowLayout(), session.Driver(), probe);
        connect(view, &EditorView::stepped, this, &MainWindow::OnStep);
        connect(view, &EditorView::modelChanged, this, &MainWindow::Redraw);
        connect(view, &EditorView::dragEnded, this, &MainWindow::OnDragEnded);
        side->addWidget(view);
        _views.push_back(view);
    }
    _trace->setReadOnly(true);
    _trace->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* whole = new QSplitter(Qt::Vertical);
    whole->addWidget(side);
    whole->addWidget(_trace);
    whole->setStretchFactor(0, 3);
    whole->setStretchFactor(1, 2);
    setCentralWidget(whole);
    statusBar()->showMessage(
        QStringLiteral("Drag a node onto a node of an editor; hold Control to copy."));
    ShowNewTraceLines();
}

void MainWindow::GrabTo(const QString& fileName)
{
    _grabFile = fileName;
}

void MainWindow::ReportNodes()
{
    // A press before the X server shows the window would land on the root window.
    if (!windowHandle() || !windowHandle()->isExposed()) {
        QTimer::singleShot(10, this, &MainWindow::ReportNodes);
        return;
    }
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
    for (const std::string& line : _session.TakeHostOutput().trace) {
        std::cerr << line << '\n';
        _trace->appendPlainText(QString::fromStdString(line));
    }
    _trace->verticalScrollBar()->setValue(_trace->verticalScrollBar()->maximum());
    std::cerr.flush();
}

void MainWindow::OnStep(const QString& event, const QString& status)
{
    ShowNewTraceLines();
    _probe.Event(event);
    statusBar()->showMessage(status);
    if (!_grabFile.isEmpty() && event.startsWith(QStringLiteral("DragOverRep ")) &&
        !event.endsWith(QStringLiteral(" effect 0")))
        grab().save(_grabFile);
}

void MainWindow::OnDragEnded(const QString& dragged, bool abandoned)
{
    ShowNewTraceLines();
    const navsim::Outcome outcome = OutcomeOf(_session.Driver().Steps(), abandoned);
    const QString word = navsim::OutcomeWord(outcome);
    QString message = QStringLiteral("%1: %2").arg(word, dragged);
    if (outcome == navsim::Outcome::Refused)
        message += RefusalReason();
    statusBar()->showMessage(message);
    _probe.Event(QStringLiteral("outcome ") + word);
    emit dragEnded(word);
}
