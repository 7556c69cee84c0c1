// The studio's window: the navigation editors side by side, the module's
// trace lines below them, and each drag's outcome in the status line.
#pragma once

#include <QtWidgets/QMainWindow>

#include <vector>

#include "FrameDriver.h"

class EditorView;
class QPlainTextEdit;
class TestProbe;
class ZORFrmDropSource;
class ZORFrmDropTarget;

namespace hostsim {
class Layout;
class NavigationEditor;
} // namespace hostsim

/// One editor of the session, with the frame objects a host makes for it.
struct EditorFrame {
    hostsim::NavigationEditor* editor;
    ZORFrmDropSource* source;
    ZORFrmDropTarget* target;
};

/// Owns the views and the frame driver they share; the editors, their frame
/// objects, the layout and the probe are borrowed and outlive the window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(const std::vector<EditorFrame>& editors, hostsim::Layout& layout, TestProbe& probe,
               QWidget* parent = nullptr);

    /// Where to save a picture of the window while a drag is over a node that
    /// takes it (the last such moment stays), for the README.
    void GrabTo(const QString& fileName);
    /// Tells the probe where the nodes are, once the window is on the screen.
    void ReportNodes();

signals:
    /// A drag has ended; `outcome` is the text of the status line.
    void dragEnded(const QString& outcome);

private:
    void Redraw();
    void ShowNewTraceLines();
    void OnStep(const QString& event);
    void OnDragEnded();

    hostsim::FrameDriver _driver;
    TestProbe& _probe;
    std::vector<EditorView*> _views;
    QPlainTextEdit* _trace;
    std::size_t _traceLinesShown = 0;
    QString _grabFile;
};
