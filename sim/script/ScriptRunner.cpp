/*
 * Turns script text into session calls and prints what came of them. A script is read and checked
 * in full, then played from the stored text; with keepGoing or at a prompt each line runs as it is
 * read. RunRead takes every line through the parser and Execute, flushes the module's trace lines
 * and reduces the result to a status. A wrong line comes back as a Problem that RunRead reports,
 * while an expectation that does not hold goes to Fail. The loops that play lines share _quit,
 * which is not cleared once set.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "ChangeView.h"
#include "DiagramSvg.h"
#include "DragDiagram.h"
#include "DragJson.h"
#include "LineReader.h"
#include "Overloaded.h"
#include "ScriptCheck.h"
#include "Session.h"
#include "Tokenizer.h"
#include "TreeView.h"
#include "WholeFile.h"

namespace navsim {

namespace {

// An empty list gives an empty text; a, b and c joined with a blank give "a b c".
std::string Join(const std::vector<std::string>& words, const std::string& between)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : between) + word;
    return text;
}

std::vector<Path> Paths(const std::vector<PathText>& texts)
{
    std::vector<Path> paths;
    paths.reserve(texts.size());
    for (const PathText& text : texts)
        paths.push_back(text.names);
    return paths;
}

Problem UnknownEditor(const Token& name)
{
    return ScriptError{"unknown editor", name.text};
}

} // namespace

// The session and both streams are held by reference, and the address lookup captures the session
// too, so all three must outlive the runner.
ScriptRunner::ScriptRunner(Session& session, std::ostream& out, std::ostream& err,
                           RunnerOptions options)
    : _session(session),
      _out(out),
      _err(err),
      _options(std::move(options)),
      _parser(session.Options().limits),
      _notes([&session](std::uintptr_t address) { return session.AddressName(address); })
{
}

// Picks one of three ways: a prompt, play straight from `in`, or a check of everything followed by
// play. The check uses up `in`, so only the last way needs the script in memory and plays that
// copy.
bool ScriptRunner::Run(std::istream& in, const std::string& name, bool interactive)
{
    if (interactive) {
        LineReader reader(in, _session.Options().limits.lineLength);
        Prompt(
            [&](std::string& line) {
                _out << "navdnd> " << std::flush;
                return reader.Next(line);
            },
            name);
        return reader.Error() ? CannotRead(name, reader.Error()) : true;
    }
    if (_options.keepGoing)
        return Play(in, name);
    std::string script;
    if (!CheckWhole(in, name, script))
        return false;
    std::istringstream checked(script);
    // Swapping with an empty temporary gives the buffer back, which clear need not do, so a long
    // script is not held twice during play.
    std::string().swap(script); // the stream has its own copy
    return Play(checked, name);
}

bool ScriptRunner::RunText(const std::string& text, const std::string& name)
{
    std::istringstream in(text);
    return Run(in, name);
}

bool ScriptRunner::RunFile(const std::string& path)
{
    std::ifstream in;
    if (std::error_code failure = OpenScript(path, in))
        return CannotRead(path, failure);
    return Run(in, path);
}

// Every line read takes a number, from 1, but one without a command leaves _promptStatus as it
// was. A mistyped command followed by a good one therefore ends with status 0.
bool ScriptRunner::Prompt(const std::function<bool(std::string&)>& read, const std::string& name)
{
    _out << "navdnd-sim: type help; Ctrl-D quits\n";
    std::string line;
    int number = 0;
    while (!_quit && _out && read(line)) {
        std::optional<int> status = RunRead(line, name, ++number);
        // Leaving is no command of its own: the one before it gives the status.
        if (status && !_quit)
            _promptStatus = *status;
    }
    if (!_quit)
        _out << '\n';
    return true;
}

// Drops one carriage return at the end, so text with CRLF line ends parses like any other. The
// status counts as a script's, so no later line can lower it.
bool ScriptRunner::RunLine(const std::string& text, const std::string& name, int number)
{
    std::string line = text;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::optional<int> status = RunRead(line, name, number);
    _scriptStatus = std::max(_scriptStatus, status.value_or(0));
    return status.value_or(0) == 0;
}

// Without keepGoing the first nonzero status ends play, be it an error (2) or a failed expectation
// (1). With it, _scriptStatus keeps the worst: lines with 1, 2 and 0 leave 2.
bool ScriptRunner::Play(std::istream& in, const std::string& name)
{
    LineReader reader(in, _session.Options().limits.lineLength);
    std::string line;
    while (!_quit && _out && reader.Next(line)) {
        int status = RunRead(line, name, reader.Number()).value_or(0);
        _scriptStatus = std::max(_scriptStatus, status);
        if (status != 0 && !_options.keepGoing)
            return false;
    }
    if (reader.Error())
        return CannotRead(name, reader.Error());
    return static_cast<bool>(_out); // what the lines printed is lost: nothing more to run
}

bool ScriptRunner::CheckWhole(std::istream& in, const std::string& name, std::string& script)
{
    const Limits& limits = _session.Options().limits;
    LineReader reader(in, limits.lineLength);
    ScriptCheck check(_session, _parser);
    std::string line;
    while (reader.Next(line)) {
        Problem problem = check.Line(line);
        // The >= leaves room for the newline added below. With a limit of 10 and 6 bytes stored, a
        // line of 3 makes exactly 10 and passes; a line of 4 would make 11 and is refused before
        // it is stored.
        if (!problem && script.size() + line.size() >= static_cast<std::size_t>(limits.scriptBytes))
            problem = ScriptError{"script longer than " + std::to_string(limits.scriptBytes) +
                                      " bytes (--keep-going plays it line by line, unchecked)",
                                  line};
        if (problem) {
            Report(Where{name, reader.Number(), line}, *problem);
            _scriptStatus = 2;
            return false;
        }
        script.append(line).append(1, '\n');
    }
    if (reader.Error()) {
        // The result is ignored on purpose: a script read only in part must not run.
        CannotRead(name, reader.Error());
        return false;
    }
    return true;
}

// Parse and Execute both leave what is wrong in `problem`, from which the status follows. An
// exception from either is reported and becomes status 2, so the caller's loop still decides
// whether to go on.
std::optional<int> ScriptRunner::RunRead(const std::string& line, const std::string& name,
                                         int number)
{
    Where where{name, number, line};
    // Cleared for each line, or one failed expectation would give every later good line status 1.
    _lineFailed = false;
    try {
        Problem problem;
        std::optional<Command> command = _parser.Parse(line, problem);
        if (!problem && command)
            problem = Execute(*command, where);
        // Flushed even when there is a problem, so the trace lines stand under the line that
        // caused them.
        FlushTrace(("the module, during \"" + Tokenizer::Excerpt(line) + "\":").c_str());
        if (problem)
            Report(where, *problem);
        if (!problem && !command)
            return std::nullopt;
        return problem ? 2 : _lineFailed ? 1 : 0;
    } catch (const std::exception& caught) {
        Report(where, ScriptError{"the line could not run", caught.what()});
    } catch (...) {
        Report(where, ScriptError{"the line could not run", line});
    }
    return 2;
}

// With keepGoing an unreadable script is still counted and sets status 2, but the caller gets true
// and carries on.
bool ScriptRunner::CannotRead(const std::string& path, const std::error_code& reason)
{
    ++_errors;
    _scriptStatus = 2;
    _err << Tokenizer::Visible(path) << ": cannot read the script: " << reason.message() << '\n';
    return _options.keepGoing;
}

void ScriptRunner::Close()
{
    _session.CloseEditors();
    FlushTrace("the module, as the editors close:");
}

int ScriptRunner::ExitCode() const
{
    return std::max(_scriptStatus, _promptStatus);
}

// Hands the command to the handler for its type. std::visit needs one result type from all of
// them, which is why some return Problem() and not std::nullopt. RunRead reports the problem, not
// the handlers.
Problem ScriptRunner::Execute(const Command& command, const Where& where)
{
    return std::visit(
        Overloaded{
            [&](const ComponentCommand& component) {
                std::vector<ChildSpec> children;
                for (const ChildText& child : component.children)
                    children.push_back({child.component, child.instance, child.count});
                return LineProblem(_session.AddChildren(component.name.text, children));
            },
            [&](const GenerateCommand& generate) {
                return LineProblem(
                    _session.Generate(generate.name.text, generate.parts, generate.fanOut));
            },
            [&](const ReadOnlyCommand& marking) {
                std::vector<std::string> names;
                for (const Token& name : marking.components)
                    names.push_back(name.text);
                return LineProblem(_session.SetReadOnly(names, marking.readOnly));
            },
            [&](const OpenCommand& open) {
                return LineProblem(_session.OpenEditor(open.editor.text, open.root.text));
            },
            [&](const SelectCommand& select) {
                return LineProblem(_session.Select(select.editor.text, Paths(select.paths)));
            },
            [&](const DragCommand& drag) { return RunDrag(drag); },
            [&](const ShowCommand& show) { return RunShow(show); },
            [&](const ExpectCommand& expect) { return RunExpect(expect, where); },
            [&](const EchoCommand& echo) {
                if (!_options.json)
                    _out << echo.text << '\n';
                return Problem();
            },
            [&](const HelpCommand& help) { return RunHelp(help); },
            [&](const QuitCommand&) {
                _quit = true;
                return Problem();
            },
            [&](const DemonstrationCommand&) { return LineProblem(_session.BuildDemonstration()); },
        },
        command);
}

// A drag the session refuses returns early and leaves _lastDrag alone, so a later outcome
// expectation still sees the drag before it.
Problem ScriptRunner::RunDrag(const DragCommand& drag)
{
    DragSpec request;
    request.from = drag.from.text;
    request.select = Paths(drag.select);
    request.ending = drag.ending;
    if (drag.to)
        request.to = drag.to->text;
    if (drag.onto)
        request.onto = drag.onto->names;
    request.via = Paths(drag.via);
    request.control = drag.control;
    request.allowed = drag.allowed;

    // Drops what the module wrote earlier, so the output taken after the drag belongs to this drag
    // alone.
    FlushTrace(nullptr);
    DragReport report;
    if (Failure failure = _session.Drag(request, report))
        return LineProblem(failure);
    std::vector<StoryLine> lines = StoryLines(report, _session.TakeHostOutput().journal);
    // Must come before the lines are renamed below: the diagram gets them as written, with its own
    // address lookup. A failed write is returned only at the end, so the drag is still told and
    // remembered.
    Problem written = WriteDiagram(request, report, lines);
    if (_options.stableNames)
        for (StoryLine& line : lines) {
            line.text = Shown(line.text);
            line.answer = Shown(line.answer);
        }
    if (_options.json)
        WriteDragJson(_out, request, report, lines, !_options.quiet, Journal());
    else
        TellDrag(request, report, lines);
    _lastDrag = std::move(report);
    return written;
}

bool ScriptRunner::Journal() const
{
    return _session.Options().journal && _options.showJournal;
}

Problem ScriptRunner::WriteDiagram(const DragSpec& request, const DragReport& report,
                                   const std::vector<StoryLine>& lines)
{
    // Counted even when no folder is set; the first drag has number 1.
    ++_drags;
    if (_options.diagrams.empty())
        return std::nullopt;
    const std::string path =
        (std::filesystem::path(_options.diagrams) / DiagramFileName(_drags)).string();
    const DragDiagram diagram = DiagramOf(request, report, lines, [this](std::uintptr_t address) {
        return _session.AddressName(address);
    });
    std::error_code failure = WriteWholeFile(path, DiagramSvg(diagram));
    if (failure)
        return ScriptError{"cannot write the drag's diagram (" + failure.message() + ")", path};
    return std::nullopt;
}

// With the journal, calls, answers and host calls are printed and feedback is left out; without
// it, the reverse. Trace lines appear in both unless quiet, indented by 4 with the journal and by
// 2 without.
void ScriptRunner::TellDrag(const DragSpec& request, const DragReport& report,
                            const std::vector<StoryLine>& lines)
{
    const bool journal = Journal();
    _out << Announcement(request, report) << '\n';
    for (const StoryLine& line : lines) {
        switch (line.kind) {
        case StoryLine::Kind::Trace:
            if (!_options.quiet)
                TellTrace(line.text, journal ? 4 : 2);
            break;
        case StoryLine::Kind::Feedback:
            if (!journal)
                _out << "  " << line.text << '\n';
            break;
        case StoryLine::Kind::Call:
            if (journal)
                _out << "  " << line.text << '\n';
            break;
        case StoryLine::Kind::Answer:
            if (journal)
                _out << "    -> " << line.text << '\n';
            break;
        case StoryLine::Kind::Host:
            if (journal) {
                _out << "    " << Told(line) << '\n';
                TellNotes(Told(line), 6);
            }
            break;
        }
    }
    _out << OutcomeLine(report) << '\n';
    ChangeView::Print(_out, _session, report.changes);
}

// An indent of 2 puts the notes at 4. They are looked up in the plain line, without the escape
// codes.
void ScriptRunner::TellTrace(const std::string& line, int indent)
{
    // Dimmed on a terminal; the module's own text stays as it wrote it.
    _out << std::string(indent, ' ') << (_options.dim ? "\x1b[2m| " : "| ") << line
         << (_options.dim ? "\x1b[0m" : "") << '\n';
    TellNotes(line, indent + 2);
}

void ScriptRunner::TellNotes(const std::string& line, int indent)
{
    // A line with its addresses named has none left to note.
    for (const std::string& note : _notes.For(line))
        _out << std::string(indent, ' ') << '(' << note << ")\n";
}

std::string ScriptRunner::Shown(const std::string& line)
{
    return _options.stableNames ? _notes.Named(line) : line;
}

Problem ScriptRunner::RunHelp(const HelpCommand& help)
{
    std::vector<CommandParser::Usage> usages = CommandParser::Usages();
    // The parser refused a command that is none.
    if (help.command)
        if (std::optional<CommandParser::Usage> usage = CommandParser::UsageOf(help.command->text))
            usages = {*usage};
    if (_options.json)
        return std::nullopt;
    for (const CommandParser::Usage& usage : usages)
        _out << usage.form << "\n    " << usage.meaning << '\n';
    return std::nullopt;
}

// All names are looked up before anything is printed, so one unknown editor means no tree at all.
// With json the names are still checked.
Problem ScriptRunner::RunShow(const ShowCommand& show)
{
    std::vector<std::string> editors;
    for (const Token& name : show.editors) {
        if (!_session.FindEditor(name.text))
            return UnknownEditor(name);
        editors.push_back(name.text);
    }
    if (show.editors.empty())
        editors = _session.EditorNames();
    if (_options.json)
        return std::nullopt;
    for (const std::string& editor : editors) {
        _out << editor << ":\n";
        TreeView::Print(_out, _session.Snapshot(editor));
    }
    return std::nullopt;
}

// An expectation that does not hold goes to Fail and still returns no problem, which keeps status
// 1 apart from status 2. The order matters: an outcome needs no editor, a node count needs no
// path, and the kinds after them need both.
Problem ScriptRunner::RunExpect(const ExpectCommand& expect, const Where& where)
{
    if (expect.what == Expectation::Outcome) {
        std::string actual = _lastDrag ? OutcomeWord(_lastDrag->outcome) : "(no drag yet)";
        if (actual != expect.text)
            Fail(where, expect.text, actual);
        return std::nullopt;
    }
    if (!_session.FindEditor(expect.editor.text))
        return UnknownEditor(expect.editor);
    hostsim::ProductTree tree = _session.Snapshot(expect.editor.text);
    if (expect.what == Expectation::Nodes) {
        long long shown = static_cast<long long>(tree.Nodes().size());
        if (shown != expect.count)
            Fail(where, std::to_string(expect.count), std::to_string(shown));
        return std::nullopt;
    }
    // The kinds left must come with a path, since an empty optional may not be dereferenced.
    const PathText& path = *expect.path;
    int node = TreeView::Find(tree, PathString(path.names));
    const std::string missing = "(no node at " + path.token.text + ")";
    switch (expect.what) {
    case Expectation::Absent:
        if (node >= 0)
            Fail(where, "(no node at " + path.token.text + ")", TreeView::Compact(tree, node, 200));
        break;
    case Expectation::Tree: {
        std::string expected = TreeView::Canonical(expect.text);
        std::string actual =
            node < 0 ? missing : TreeView::Compact(tree, node, expected.size() + 200);
        if (actual != expected)
            Fail(where, expected, actual);
        break;
    }
    case Expectation::Children: {
        std::vector<std::string> expected;
        for (const Token& name : expect.names)
            expected.push_back(name.text);
        std::vector<std::string> actual;
        if (node >= 0)
            actual = TreeView::Children(tree, node);
        // Tested first, so an empty expected list does not pass for a missing node. For a node
        // that exists, the names must match in order too.
        if (node < 0)
            Fail(where, Join(expected, " "), missing);
        else if (actual != expected)
            Fail(where, Join(expected, " "), Join(actual, " "));
        break;
    }
    default: break;
    }
    return std::nullopt;
}

void ScriptRunner::Report(const Where& where, const ScriptError& error)
{
    ++_errors;
    _err << where.name << ':' << where.number << ": " << Tokenizer::Visible(error.message) << ": "
         << Tokenizer::Excerpt(error.offending) << "\n    " << Tokenizer::Excerpt(where.line)
         << '\n';
}

// Leaves its mark in _lineFailed, which RunRead turns into status 1.
void ScriptRunner::Fail(const Where& where, const std::string& expected, const std::string& actual)
{
    ++_failed;
    _lineFailed = true;
    _err << where.name << ':' << where.number
         << ": expectation failed: " << Tokenizer::Excerpt(where.line)
         << "\n  expected: " << Tokenizer::Visible(expected)
         << "\n  actual:   " << Tokenizer::Visible(actual) << '\n';
}

void ScriptRunner::FlushTrace(const char* heading)
{
    // Taken before any test, so lines that are not to be printed are dropped and do not turn up
    // under a later heading.
    Session::HostOutput host = _session.TakeHostOutput();
    if (_options.quiet || _options.json || host.trace.empty() || !heading)
        return;
    _out << heading << '\n';
    for (const std::string& line : host.trace)
        TellTrace(Shown(line), 2);
}

} // namespace navsim
