#include "Workbench.h"

#include <sstream>
#include <system_error>
#include <variant>

#include "CommandParser.h"
#include "Component.h"
#include "DragStory.h"
#include "ProductModel.h"
#include "ScriptCheck.h"
#include "ScriptRunner.h"
#include "Tokenizer.h"
#include "TreeView.h"
#include "WholeFile.h"

namespace studio {

namespace {

// Drops one carriage return at each line's end, so Windows and Unix line ends read alike. Blank
// lines stay, which keeps index + 1 equal to the line number: "a\r\n\r\nb\n" gives "a", "" and
// "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The separator depends on the text so far, not on the position: "a" and "b" with ", " give "a,
// b", while an empty first word adds neither text nor separator.
std::string Join(const std::vector<std::string>& words, const std::string& between)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : between) + word;
    return text;
}

/// The words of `text` with one blank between each two.
std::string Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return Join(words, " ");
}

// "A/B/C" gives three names and an empty text an empty path. A leading slash would give an empty
// first name.
navsim::Path PathOf(const std::string& text)
{
    navsim::Path path;
    std::istringstream in(text);
    for (std::string name; std::getline(in, name, '/');)
        path.push_back(name);
    return path;
}

/// The drag of the script line `line` as the session keeps it: the module's
/// trace lines, and the host calls of its journal with their answers.
DragBlock BlockOf(const std::string& line, const navsim::Session& session,
                  const navsim::DragReport& report)
{
    DragBlock block;
    block.heading = Words(line);
    for (const navsim::StoryLine& told : navsim::StoryLines(report, session.DragJournal())) {
        if (told.kind == navsim::StoryLine::Kind::Trace)
            block.trace.push_back(told.text);
        if (told.kind == navsim::StoryLine::Kind::Host)
            block.calls.push_back(navsim::Told(told));
    }
    return block;
}

/// The drag in the simulator's language.
std::string DragLine(const navsim::DragSpec& drag, const std::vector<std::string>& dragged)
{
    // The nodes come from `dragged` as text, not from drag.select. Dragging P/Q from editor A onto
    // node R of editor B with Control gives "drag A P/Q onto B R control"; cancelled over no
    // editor and without Control it is "drag A P/Q cancel".
    std::string line = "drag " + drag.from + " " + Join(dragged, " ");
    switch (drag.ending) {
    case hostsim::Ending::Drop:
        line += " onto " + drag.to + " " + navsim::PathString(drag.onto);
        break;
    case hostsim::Ending::Outside: line += " outside " + drag.to; break;
    case hostsim::Ending::Cancel:
        line += " cancel";
        if (!drag.to.empty())
            line += " " + drag.to + (drag.onto.empty() ? "" : " " + navsim::PathString(drag.onto));
        break;
    }
    return drag.control ? line + " control" : line;
}

/// What the runner said of a failed expectation, after the line it names:
/// "expected: X, actual: Y".
std::string FailureOf(const std::string& err)
{
    // The first line only names the place, which Note puts in front itself. Words then strips the
    // indentation of the others, and an empty `err` gives an empty text.
    std::vector<std::string> said = Lines(err);
    if (!said.empty())
        said.erase(said.begin());
    for (std::string& part : said)
        part = Words(part);
    return Join(said, ", ");
}

/// Checks the whole script before any of it runs, as navdnd-sim does; false,
/// with the first problem in `run`, when a line is found wrong.
bool CheckAhead(navsim::Session& session, const navsim::CommandParser& parser,
                const std::string& name, const std::vector<std::string>& lines, ScriptRun& run)
{
    navsim::ScriptCheck check(session, parser);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (navsim::Problem problem = check.Line(lines[i])) {
            run.error = name + ":" + std::to_string(i + 1) + ": " +
                        navsim::Tokenizer::Visible(problem->message + ": " + problem->offending);
            return false;
        }
    }
    return true;
}

/// Notes in `run` what one line did: an expectation held or failed, a drag
/// with its block and report; false when the line stopped the script.
bool Note(const std::string& line, const std::optional<navsim::Command>& command, bool held,
          int number, const navsim::ScriptRunner& runner, const navsim::Session& session,
          const std::string& err, ScriptRun& run)
{
    const std::string where = "line " + std::to_string(number);
    if (command && std::holds_alternative<navsim::ExpectCommand>(*command)) {
        ++run.expectations;
        if (!held)
            run.failures.push_back(where + ": " + FailureOf(err));
        return true;
    }
    if (!held) {
        const std::vector<std::string> said = Lines(err);
        run.error = said.empty() ? where + " failed" : said.front();
        return false;
    }
    const auto* drag = command ? std::get_if<navsim::DragCommand>(&*command) : nullptr;
    if (drag && runner.LastDrag())
        run.drags.push_back({BlockOf(line, session, *runner.LastDrag()), *runner.LastDrag(),
                             drag->to ? drag->to->text : std::string()});
    return true;
}

} // namespace

std::string ScriptRun::Summary() const
{
    if (!error.empty())
        return "stopped: " + error;
    std::string text = std::to_string(drags.size()) + (drags.size() == 1 ? " drag, " : " drags, ") +
                       std::to_string(expectations) +
                       (expectations == 1 ? " expectation, " : " expectations, ");
    if (failures.empty())
        return text + (expectations == 1 ? "held" : "all held");
    return text + std::to_string(failures.size()) + " failed: " + Join(failures, "; ");
}

Workbench::~Workbench()
{
    if (_session)
        _session->Model().StopObserving(this);
}

void Workbench::Watch()
{
    _changes.clear();
    if (_session)
        _session->Model().Observe(this);
}

void Workbench::Changed(const std::vector<hostsim::ProductModel::Change>& changes)
{
    _changes.insert(_changes.end(), changes.begin(), changes.end());
}

bool Workbench::Open(const Start& start, ScriptRun& run)
{
    run = ScriptRun();
    std::string text;
    if (!start.script.empty()) {
        if (std::error_code failure = navsim::ReadWholeScript(start.script, text)) {
            run.error = start.script + ": cannot read the script: " + failure.message();
            return false;
        }
    }
    const bool open = _session != nullptr;
    _session.reset(); // one session at a time: it sets up the host for itself
    if (!Build(start, text, run)) {
        if (open)
            Rebuild(_done); // the session as it was
        return false;
    }
    _start = start;
    _scriptText = text;
    _kept.clear();
    _done = 0;
    _unsaved = false;
    Watch();
    return true;
}

bool Workbench::Build(const Start& start, const std::string& script, ScriptRun& run)
{
    navsim::SessionOptions options;
    options.plainSource = start.plainSource;
    options.classes = start.classes;
    options.journal = true;
    _session = std::make_unique<navsim::Session>(options);
    bool ran = true;
    if (start.script.empty()) {
        if (navsim::Failure failure = _session->BuildDemonstration()) {
            run.error = "the demonstration: " + failure->message + ": " + failure->subject;
            ran = false;
        }
    } else {
        ran = RunScript(start.script, script, run);
    }
    ran = ran && RunScript("setup", start.setup, run);
    if (ran && _session->EditorNames().empty()) {
        run.error = "the script opens no editor";
        ran = false;
    }
    _session->TakeHostOutput();
    if (!ran)
        _session.reset();
    return ran;
}

bool Workbench::RunScript(const std::string& name, const std::string& text, ScriptRun& run)
{
    const std::vector<std::string> lines = Lines(text);
    const navsim::CommandParser parser(_session->Options().limits);
    if (!CheckAhead(*_session, parser, name, lines, run))
        return false;
    std::ostringstream out;
    std::ostringstream err;
    // What the runner prints is not read: a drag's record is the session's.
    navsim::RunnerOptions quiet;
    quiet.quiet = true;
    quiet.json = true;
    navsim::ScriptRunner runner(*_session, out, err, quiet);
    for (std::size_t i = 0; i < lines.size() && !runner.Quit(); ++i) {
        out.str("");
        err.str("");
        navsim::Problem ignored;
        const std::optional<navsim::Command> command = parser.Parse(lines[i], ignored);
        const int number = static_cast<int>(i + 1);
        const bool held = runner.RunLine(lines[i], name, number);
        if (!Note(lines[i], command, held, number, runner, *_session, err.str(), run))
            return false;
    }
    return true;
}

navsim::DragSpec Workbench::RequestOf(const navsim::DragReport& report, const std::string& from,
                                      const std::string& to, bool control)
{
    navsim::DragSpec drag;
    drag.from = from;
    for (const std::string& path : report.dragged)
        drag.select.push_back(PathOf(path));
    drag.to = to;
    drag.control = control;
    const bool dropped = report.outcome == navsim::Outcome::Moved ||
                         report.outcome == navsim::Outcome::Copied ||
                         report.outcome == navsim::Outcome::Refused;
    if (report.outcome == navsim::Outcome::Cancelled) {
        drag.ending = hostsim::Ending::Cancel;
        if (!to.empty() && !report.node.empty())
            drag.onto = PathOf(report.node);
    } else if (dropped && !to.empty() && !report.node.empty()) {
        drag.ending = hostsim::Ending::Drop;
        drag.onto = PathOf(report.node);
    } else {
        drag.ending = hostsim::Ending::Outside;
        drag.to = to.empty() ? from : to;
    }
    return drag;
}

void Workbench::Keep(const navsim::DragReport& report, const std::string& from,
                     const std::string& to, bool control, const std::string& name)
{
    std::vector<hostsim::ProductModel::Change> changes;
    changes.swap(_changes);
    if (!report.started)
        return;
    Kept kept;
    kept.name = name;
    kept.changes = std::move(changes);
    kept.drag = RequestOf(report, from, to, control);
    const navsim::DragSpec& drag = kept.drag;
    kept.line = DragLine(drag, report.dragged);

    kept.expectations.push_back(std::string("expect outcome ") +
                                navsim::OutcomeWord(report.outcome));
    // Read from the model where the drag changed it: a look at the whole
    // tree would cost every drag what the product holds.
    const hostsim::ProductModel& model = _session->Model();
    if (report.pasted > 0 && drag.ending == hostsim::Ending::Drop) {
        if (const hostsim::ProductModel::Node node = model.Resolve(report.node)) {
            std::vector<std::string> children;
            for (const hostsim::Component::Instance& instance : node.component->Instances())
                children.push_back(instance.name);
            kept.expectations.push_back("expect children " + drag.to + " " + report.node + " " +
                                        Join(children, " "));
        }
    }
    if (report.cut > 0) {
        for (const std::string& path : report.dragged)
            if (!model.Resolve(path))
                kept.expectations.push_back(
                    std::string("expect absent ").append(from).append(" ").append(path));
    }
    _kept.resize(_done);
    _kept.push_back(std::move(kept));
    _done = _kept.size();
    _unsaved = true;
}

std::size_t Workbench::LastStep(std::size_t end) const
{
    for (std::size_t i = end; i > 0; --i)
        if (!_kept[i - 1].changes.empty())
            return i - 1;
    return end;
}

std::size_t Workbench::NextStep(std::size_t from) const
{
    for (std::size_t i = from; i < _kept.size(); ++i)
        if (!_kept[i].changes.empty())
            return i;
    return _kept.size();
}

std::string Workbench::UndoName() const
{
    return CanUndo() ? _kept[LastStep(_done)].name : std::string();
}

std::string Workbench::RedoName() const
{
    return CanRedo() ? _kept[NextStep(_done)].name : std::string();
}

void Workbench::Undo()
{
    if (!CanUndo())
        return;
    _done = LastStep(_done);
    _session->Model().Replay(hostsim::ProductModel::Reversed(_kept[_done].changes));
    _changes.clear();
    _unsaved = true;
}

void Workbench::Redo()
{
    if (!CanRedo())
        return;
    _done = NextStep(_done);
    _session->Model().Replay(_kept[_done].changes);
    _changes.clear();
    ++_done;
    _unsaved = true;
}

void Workbench::Reset()
{
    while (CanUndo())
        Undo();
    _done = 0;
}

void Workbench::Rebuild(std::size_t drags)
{
    _unsaved = _unsaved || drags != _done;
    // The drags undone hold the changes of the model that goes.
    _kept.resize(std::min(drags, _kept.size()));
    _session.reset();
    ScriptRun run;
    Build(_start, _scriptText, run); // it opened before, and opens the same way again
    Watch();
    _done = 0;
    while (_session && _done < drags)
        Play(_kept[_done++]);
}

void Workbench::Play(Kept& kept)
{
    navsim::DragReport report;
    _session->Drag(kept.drag, report);
    _session->TakeHostOutput();
    // The model's new instances are this session's.
    kept.changes.swap(_changes);
    _changes.clear();
}

std::string Workbench::Recording() const
{
    std::string text = "# Drags made in navdnd-studio, each followed by what it left.\n";
    if (_start.script.empty()) {
        text += "demonstration\n";
    } else {
        text += "# The start: " + _start.script + "\n" + _scriptText;
        // A script or setup may lack its last line end; without this, the next text would join its
        // last line.
        if (!text.empty() && text.back() != '\n')
            text += '\n';
    }
    text += _start.setup;
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    // Drags that were undone are left out, even though Redo could still bring them back.
    for (std::size_t i = 0; i < _done; ++i) {
        text += "\n" + _kept[i].line + "\n";
        for (const std::string& line : _kept[i].expectations)
            text += line + "\n";
    }
    // Every tree as the drags left it, where its line is not too long to read.
    const std::size_t longest = static_cast<std::size_t>(_session->Options().limits.lineLength) - 1;
    std::string trees;
    for (const std::string& name : _session->EditorNames()) {
        const hostsim::ProductTree tree = _session->Snapshot(name);
        // Compact is given the limit for the tree alone, so the finished line can still be too
        // long with the words in front of it.
        const std::string line = "expect tree " + name + " " +
                                 _session->FindEditor(name)->Editor().RootPath() + " " +
                                 navsim::TreeView::Compact(tree, 0, longest);
        // A tree cut short ends in "..." and would not match on replay, so it is left out. The
        // line starts with "expect tree ", so there are at least three characters to look at.
        if (line.size() <= longest && line.compare(line.size() - 3, 3, "...") != 0)
            trees += line + "\n";
    }
    return trees.empty() ? text : text + "\n# The trees after the drags.\n" + trees;
}

} // namespace studio
