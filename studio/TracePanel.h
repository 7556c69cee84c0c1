// The studio's record of its drags: the module's trace lines, the host
// calls they made, and the outcomes, one block per drag.
#pragma once

#include <QtWidgets/QTabWidget>

#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;

/// Three tabs: "Trace" (the module's lines as written, a heading over each
/// drag's block, long lines wrapped), "Host calls" (the journal of each drag
/// under the same heading, a call repeated at once given once with its
/// count: "ZORPathElement::MetaObject() (10000 times)") and "Outcomes" (one line per drag, and what
/// a script's expectations found). Clear empties them all.
class TracePanel : public QTabWidget {
    Q_OBJECT

public:
    explicit TracePanel(QWidget* parent = nullptr);

    /// Opens a drag's block under `heading` in the trace and the host calls.
    void BeginDrag(const QString& heading);
    void AddTrace(const std::vector<std::string>& lines);
    void AddCalls(const std::vector<std::string>& calls);
    void AddOutcome(const QString& line);
    void Clear();

    /// The lines each tab shows, for tests.
    QStringList TraceText() const;
    QStringList CallText() const;
    QStringList Outcomes() const;

private:
    QPlainTextEdit* _trace;
    QPlainTextEdit* _calls;
    QListWidget* _outcomes;
};
