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
        auto* view = new EditorView(*editor, session, probe);
        connect(view, &EditorView::stepped, this, &MainWindow::OnStep);
        connect(view, &EditorView::dragStarted, this, &MainWindow::HoldChanges);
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

MainWindow::~MainWindow()
{
    _session.FinishDrag();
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

void MainWindow::HoldChanges()
{
    for (EditorView* view : _views)
        view->HoldChanges();
}

void MainWindow::Redraw()
{
    for (EditorView* view : _views)
        view->ShowChanges();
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

void MainWindow::OnDragEnded()
{
    ShowNewTraceLines();
    const navsim::DragReport report = _session.LastDrag();
    const QString word = navsim::OutcomeWord(report.outcome);
    QStringList dragged;
    for (const std::string& path : report.dragged)
        dragged << QString::fromStdString(path);
    QString message = QStringLiteral("%1: %2").arg(word, dragged.join(' '));
    if (!report.reason.empty())
        message += QStringLiteral(": ") + QString::fromStdString(report.reason);
    statusBar()->showMessage(message);
    _probe.Event(QStringLiteral("outcome ") + word);
    if (_probe.IsOn()) {
        for (EditorView* view : _views)
            view->viewport()->repaint();
        _probe.Event(QStringLiteral("drawn"));
    }
    emit dragEnded(word);
}
