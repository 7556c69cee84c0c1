// The studio's window: the navigation editors of a session side by side, the
// module's trace lines below them, and each drag's outcome in the status line.
#pragma once

#include <QtWidgets/QMainWindow>

#include <vector>

class EditorView;
class QPlainTextEdit;
class TestProbe;

namespace navsim {
class Session;
}

/// Makes a view for each editor of the session; the views drive the
/// session's frame driver, and the status line shows what the session
/// reports of each drag. A drag still in progress when the window goes is
/// finished first. The session and the probe are borrowed and outlive the
/// window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(navsim::Session& session, TestProbe& probe, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Where to save a picture of the window whenever a drag is over a node
    /// that takes it (the last such moment stays).
    void GrabTo(const QString& fileName);
    /// Tells the probe where the nodes it asks for are, as soon as the window
    /// is on the screen.
    void ReportNodes();

signals:
    /// A drag has ended; `outcome` is the word the status line begins with.
    void dragEnded(const QString& outcome);

private:
    /// A drag started: every view shows what it changed once it has ended.
    void HoldChanges();
    void Redraw();
    /// Shows the module's trace lines written since the last call, and writes
    /// them to the standard error stream as the channels would.
    void ShowNewTraceLines();
    void OnStep(const QString& event, const QString& status);
    void OnDragEnded();

    navsim::Session& _session;
    TestProbe& _probe;
    std::vector<EditorView*> _views;
    QPlainTextEdit* _trace;
    QString _grabFile;
};
