// The studio's record of its drags: the module's trace lines, the host
// calls they made, and the outcomes, one block per drag.
#pragma once

#include <QtWidgets/QTabWidget>

#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QSvgWidget;

namespace studio {

/// Four tabs: "Trace" (the module's lines as written, a heading over each
/// drag's block, long lines wrapped), "Host calls" (the journal of each drag
/// under the same heading, a call repeated at once given once with its
/// count: "ZORPathElement::MetaObject() (10000 times)"), "Diagram" (the
/// sequence diagram of the last drag made by hand, as navdnd-sim --diagram
/// writes it) and "Outcomes" (one line per drag, and what a script's
/// expectations found). Clear empties them all.
class TracePanel : public QTabWidget {
    Q_OBJECT

public:
    explicit TracePanel(QWidget* parent = nullptr);

    /// Opens a drag's block under `heading` in the trace and the host calls.
    void BeginDrag(const QString& heading);
    void AddTrace(const std::vector<std::string>& lines);
    void AddCalls(const std::vector<std::string>& calls);
    void AddOutcome(const QString& line);
    /// Shows the SVG document `svg` in the diagram's tab.
    void ShowDiagram(const std::string& svg);
    void Clear();

    /// The lines each tab shows, for tests.
    QStringList TraceText() const;
    QStringList CallText() const;
    QStringList Outcomes() const;
    /// The SVG document the diagram's tab shows, "" for none, and whether it drew.
    const std::string& Diagram() const { return _svg; }
    bool DiagramDrawn() const;

private:
    QPlainTextEdit* _trace;
    QPlainTextEdit* _calls;
    QSvgWidget* _diagram;
    QListWidget* _outcomes;
    std::string _svg;
};

} // namespace studio
