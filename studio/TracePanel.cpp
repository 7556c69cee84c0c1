/*
 * Shows what drags did in four tabs: two read-only text views, an SVG diagram and a list of
 * outcomes. BeginDrag puts a heading into both text views, so it has to come before the lines of
 * its drag. Text and outcomes pile up until Clear, while each new diagram replaces the last.
 */
#include "TracePanel.h"

#include <QtSvg/QSvgRenderer>
#include <QtSvgWidgets/QSvgWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace studio {

namespace {

QPlainTextEdit* LinesView()
{
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setMaximumBlockCount(100'000); // a long session keeps its last lines
    return view;
}

void Append(QPlainTextEdit* view, const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    // In one edit: the view lays out once, however many lines a drag made.
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    view->appendPlainText(text.join(QLatin1Char('\n')));
    // Goes to the end even if the reader had scrolled up; appendPlainText alone follows only when
    // the view was already at the bottom.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
}

void Heading(QPlainTextEdit* view, const QString& heading)
{
    // An empty line sets this drag apart from the one before; the first heading gets none.
    if (!view->document()->isEmpty())
        view->appendPlainText(QString());
    // Escaped because appendHtml would read a "<" in the heading as markup.
    view->appendHtml(QStringLiteral("<b>%1</b>").arg(heading.toHtmlEscaped()));
}

QStringList Text(const QPlainTextEdit* view)
{
    // An empty view gives one empty string, not an empty list.
    return view->toPlainText().split('\n');
}

} // namespace

TracePanel::TracePanel(QWidget* parent)
    : QTabWidget(parent),
      _trace(LinesView()),
      _calls(LinesView()),
      _diagram(new QSvgWidget),
      _outcomes(new QListWidget)
{
    addTab(_trace, QStringLiteral("Trace"));
    addTab(_calls, QStringLiteral("Host calls"));
    // At its own size, which is the page's: a long drag scrolls.
    auto* scrolled = new QScrollArea;
    // The scroll area takes ownership of the diagram and, not being set resizable, leaves its size
    // to ShowDiagram.
    scrolled->setWidget(_diagram);
    scrolled->setBackgroundRole(QPalette::Base);
    addTab(scrolled, QStringLiteral("Diagram"));
    addTab(_outcomes, QStringLiteral("Outcomes"));
    auto* clear = new QToolButton;
    clear->setText(QStringLiteral("Clear"));
    connect(clear, &QToolButton::clicked, this, &TracePanel::Clear);
    setCornerWidget(clear);
}

void TracePanel::BeginDrag(const QString& heading)
{
    Heading(_trace, heading);
    Heading(_calls, heading);
}

void TracePanel::AddTrace(const std::vector<std::string>& lines)
{
    Append(_trace, lines);
}

void TracePanel::AddCalls(const std::vector<std::string>& calls)
{
    // A call repeated for each of ten thousand dragged nodes reads as one
    // line with its count, and costs the view one line.
    std::vector<std::string> folded;
    // Only neighbours are folded, so the order of calls is kept: A, A, B, A becomes "A (2 times)",
    // "B", "A".
    for (std::size_t first = 0; first < calls.size();) {
        std::size_t end = first + 1;
        while (end < calls.size() && calls[end] == calls[first])
            ++end;
        folded.push_back(end - first == 1
                             ? calls[first]
                             : calls[first] + " (" + std::to_string(end - first) + " times)");
        first = end;
    }
    Append(_calls, folded);
}

void TracePanel::AddOutcome(const QString& line)
{
    _outcomes->addItem(line);
    _outcomes->scrollToBottom();
}

void TracePanel::ShowDiagram(const std::string& svg)
{
    _svg = svg;
    _diagram->load(QByteArray::fromStdString(svg));
    _diagram->resize(_diagram->renderer()->defaultSize());
}

bool TracePanel::DiagramDrawn() const
{
    // The kept text is checked too, so a cleared diagram counts as not drawn whatever the renderer
    // holds.
    return !_svg.empty() && _diagram->renderer()->isValid();
}

void TracePanel::Clear()
{
    _trace->clear();
    _calls->clear();
    // Goes through ShowDiagram so that the kept text is emptied along with the picture.
    ShowDiagram("");
    _outcomes->clear();
}

QStringList TracePanel::TraceText() const
{
    return Text(_trace);
}

QStringList TracePanel::CallText() const
{
    return Text(_calls);
}

QStringList TracePanel::Outcomes() const
{
    QStringList lines;
    for (int i = 0; i < _outcomes->count(); ++i)
        lines << _outcomes->item(i)->text();
    return lines;
}

} // namespace studio
