// navdnd-sim: plays drag sessions against the module in the stand-in host,
// from scripts or, without any, the built-in demonstration.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define ZOR_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define ZOR_ISATTY(fd) isatty(fd)
#endif

#include "Completion.h"
#include "DemonstrationScript.h"
#include "DescriptorBuffer.h"
#include "LineEditor.h"
#include "ScriptRunner.h"
#include "Session.h"
#include "Tokenizer.h"
#include "WholeFile.h"

namespace {

const char* const usage =
    "usage: navdnd-sim [OPTION...] [SCRIPT...]\n"
    "Plays the scripts in one session (\"-\" reads standard input, with a prompt on a\n"
    "terminal); without a script it plays the built-in demonstration. Each script is\n"
    "checked whole before any of it runs.\n"
    "  -q, --quiet      hide the module's trace lines\n"
    "  --journal        print each drag in time order: the frame's calls, the\n"
    "                   module's trace lines and the host calls each made, with\n"
    "                   what each wrote and returned\n"
    "  --format=json    print each drag as one JSON object on a line, and nothing else\n"
    "  --format=text    print each drag for a person to read (the default)\n"
    "  --stable-names   write each address as the role of its object (<left drop\n"
    "                   target>), so that two runs print the same\n"
    "  --diagram DIR    write each drag as an SVG sequence diagram into the folder DIR,\n"
    "                   as drag-001.svg, drag-002.svg and so on, in the order they run\n"
    "  --plain-source   drag with the module's own drag source, which drags copies only\n"
    "  --module LIBRARY give every editor the drag source and drop target of the\n"
    "                   module that LIBRARY describes with its entry\n"
    "                   (ZOR_NAVDND_MODULE); the product is still the one the scripts\n"
    "                   or the demonstration build, whatever structure the entry names\n"
    "  --keep-going     go on after a line with an error or a failed expectation (the\n"
    "                   lines are then checked one by one as they run)\n"
    "  --print-demo     print the demonstration's script and stop\n"
    "  -h, --help       print this and stop\n"
    "  --version        print the version and stop\n"
    "At the prompt Ctrl-C cancels the line being typed, or stops after the command\n"
    "running; the lines typed are kept in $XDG_STATE_HOME/navdnd-sim/history\n"
    "(~/.local/state/navdnd-sim/history), unless NAVDND_SIM_HISTORY=off.\n"
    "Exit status: 0 all well, 1 an expectation failed, 2 an error in a script, a\n"
    "script that cannot be read or output that cannot be written; at a prompt, that\n"
    "of the last command (a read or write error still gives 2).\n";

// What the command line asks for. It is filled once by Read and belongs to main, which still needs
// the output format after Play has returned.
struct Arguments {
    navsim::RunnerOptions runner;
    navsim::SessionOptions session;
    std::string module; ///< the module's library, "" for our own classes
    std::vector<std::string> scripts;
    bool printDemo = false;
    bool help = false;
    bool version = false;
};

/// The diagrams need the host's calls and the module's lines kept, whatever
/// the output shows.
void KeepForDiagrams(Arguments& arguments)
{
    // Without --diagram nothing is forced on, so showJournal keeps its default and the session's
    // options stay as they were given.
    if (arguments.runner.diagrams.empty())
        return;
    // The user's own choice is copied before journal is forced on. In the other order showJournal
    // would come out true even without --journal, and the journal would be printed whenever
    // diagrams are drawn.
    arguments.runner.showJournal = arguments.session.journal;
    arguments.session.journal = true;
    // This takes back the trace = false that --quiet sets, while runner.quiet stays set.
    arguments.session.trace = true;
}

/// The value of the option at `argv[i]`, written "--name=VALUE" or "--name
/// VALUE" (then `i` moves past it); false, with the usage, for none.
bool ReadValue(int argc, char** argv, int& i, std::string& value)
{
    // The word is copied before `i` may move on, so the message below still names the option and
    // not its value.
    const std::string word = argv[i];
    const std::size_t equals = word.find('=');
    // Only the first "=" splits, so "--diagram=a=b" gives the value "a=b".
    if (equals != std::string::npos)
        value = word.substr(equals + 1);
    else if (i + 1 < argc)
        value = argv[++i];
    // An empty value, as from "--module=", is refused here. That lets the rest of the program read
    // "" as "option not given".
    if (value.empty()) {
        std::cerr << "navdnd-sim: " << word.substr(0, equals) << " needs a value\n" << usage;
        return false;
    }
    return true;
}

/// Where the value of the option `word` goes, for an option that takes one
/// (--diagram, --module, each also written "--name=VALUE"); null for another.
std::string* ValueOf(const std::string& word, Arguments& arguments)
{
    // The table points into `arguments`, so a value written through the returned pointer lands
    // there directly. Another option that takes a value needs only one more row.
    const std::pair<const char*, std::string*> options[] = {
        {"--diagram", &arguments.runner.diagrams}, {"--module", &arguments.module}};
    // The rfind from position 0 asks whether the word starts with the name and "=". "--module=x"
    // matches, while "--modules" matches neither form and ends as an unknown option.
    for (const auto& [name, value] : options)
        if (word == name || word.rfind(std::string(name) + "=", 0) == 0)
            return value;
    return nullptr;
}

// Takes the words from left to right, so of two opposite options the later wins: "--format=json
// --format=text" prints text. False means that the reason is already on standard error and that
// Play is to give status 2.
bool Read(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--quiet" || word == "-q") {
            arguments.runner.quiet = true;
            arguments.session.trace = false; // nothing to show: the host need not keep it
        } else if (word == "--journal")
            arguments.session.journal = true;
        else if (word == "--format=json")
            arguments.runner.json = true;
        else if (word == "--format=text")
            arguments.runner.json = false;
        else if (word == "--stable-names")
            arguments.runner.stableNames = true;
        else if (std::string* value = ValueOf(word, arguments)) {
            // `i` goes by reference: with "--diagram out" it moves on to "out", which would
            // otherwise be taken for a script on the next round.
            if (!ReadValue(argc, argv, i, *value))
                return false;
        } else if (word == "--plain-source")
            arguments.session.plainSource = true;
        else if (word == "--keep-going")
            arguments.runner.keepGoing = true;
        else if (word == "--print-demo")
            arguments.printDemo = true;
        else if (word == "--help" || word == "-h")
            arguments.help = true;
        else if (word == "--version")
            arguments.version = true;
        else if (word.size() > 1 && word[0] == '-') {
            // A lone "-" does not get here. It is one character long and so joins the scripts,
            // where it stands for standard input.
            std::cerr << "navdnd-sim: unknown option '" << navsim::Tokenizer::Visible(word) << "'\n"
                      << usage;
            return false;
        } else
            arguments.scripts.push_back(word);
    }
    // Checked after the loop, so the order in which the two options are given does not matter.
    if (arguments.session.plainSource && !arguments.module.empty()) {
        std::cerr << "navdnd-sim: --plain-source and --module choose the drag source both; give "
                     "one\n"
                  << usage;
        return false;
    }
    // This has to wait for the whole command line: done as soon as --diagram is met, it would be
    // undone by a --quiet further on, which turns the trace off.
    KeepForDiagrams(arguments);
    return true;
}

/// Where the lines typed at the prompt are kept: in the user's state folder,
/// $XDG_STATE_HOME or else ~/.local/state, as navdnd-sim/history; nowhere
/// with NAVDND_SIM_HISTORY=off.
std::string HistoryFile()
{
    // Only the exact value "off" has an effect; any other leaves the choice to the folders below.
    const char* history = std::getenv("NAVDND_SIM_HISTORY");
    if (history && std::strcmp(history, "off") == 0)
        return "";
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') // a relative one is to be ignored
        return std::string(state) + "/navdnd-sim/history";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/state/navdnd-sim/history";
    // With "" the editor neither reads nor writes a history file, though the arrow keys still
    // recall the lines of this session.
    return "";
}

/// Whether a diagram can be written into `folder`: it is a folder, and a
/// file can be made in it (and is taken away again). Says why not.
bool CanWriteInto(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        // When the query itself reports no error, the reason is chosen here: a plain file gives
        // not_a_directory, a missing path no_such_file_or_directory.
        if (!failure)
            failure =
                std::make_error_code(fs::exists(folder) ? std::errc::not_a_directory
                                                        : std::errc::no_such_file_or_directory);
    } else {
        // Making a file is the real test: a folder's permissions alone would not tell of a file
        // system mounted read-only, for example.
        const fs::path probe = fs::path(folder) / ".navdnd-sim-write-check";
        failure = navsim::WriteWholeFile(probe.string(), "");
        // remove reports into the same `failure`, so a probe that cannot be taken away again
        // counts as a failed check too.
        if (!failure)
            fs::remove(probe, failure);
    }
    if (failure)
        std::cerr << folder << ": cannot write the diagrams there: " << failure.message() << '\n';
    return !failure;
}

/// Standard input: typed at a prompt with line editing when it is a
/// terminal and the build has it, else read as a script. False when the
/// history could not be read or kept, which is said on standard error.
bool RunStandardInput(navsim::ScriptRunner& runner, const navsim::Session& session,
                      bool& historyKept)
{
    const char* name = "<stdin>";
    bool terminal = ZOR_ISATTY(0) != 0;
    // On this way the runner reads std::cin itself, and no history file is read or written.
    if (!terminal || !navsim::LineEditor::Available())
        return runner.Run(std::cin, name, terminal);
    // The editor lives only as long as this call, and its destructor puts the earlier Ctrl-C
    // handling back. The completer holds a reference to the session, which Play keeps alive for
    // longer than that.
    navsim::LineEditor editor(
        "navdnd-sim",
        [&](const std::string& before, const std::string& word) {
            return navsim::Completions(session, before, word);
        },
        HistoryFile());
    // An unreadable history does not stop the session: it is reported, the prompt still starts,
    // and only the exit status becomes 2 in the end.
    if (!editor.HistoryProblem().empty()) {
        std::cerr << "navdnd-sim: " << editor.HistoryProblem() << '\n';
        historyKept = false;
    }
    // One byte more than the limit is let through, so that a line that is too long still shows as
    // such. With a limit of 100, a line of 300 bytes arrives as 101 and not as 100, which would
    // look like a line just within it.
    auto most = static_cast<std::size_t>(session.Options().limits.lineLength) + 1;
    bool goOn = runner.Prompt(
        [&](std::string& line) {
            // The last command's output has to be on the terminal before the library writes the
            // prompt, since std::cout is buffered apart from it.
            std::cout << std::flush;
            // Asked before the next Read, which clears the flag as it starts; afterwards a Ctrl-C
            // pressed during the command would go unreported.
            if (editor.Interrupted())
                std::cerr << "navdnd-sim: interrupted; the command ran to its end, and the "
                             "session is as it left it\n";
            return editor.Read("navdnd> ", most, line);
        },
        name);
    std::string problem;
    // After a failed read SaveHistory writes nothing and returns true, so the same history is not
    // complained about twice.
    if (!editor.SaveHistory(problem)) {
        std::cerr << "navdnd-sim: " << problem << '\n';
        historyKept = false;
    }
    return goOn;
}

// Runs everything between parsing and the last flush, and gives the exit status. Whatever can be
// refused early, such as options, the diagram folder and the module's library, is settled before
// the session exists.
int Play(int argc, char** argv, Arguments& arguments)
{
    if (!Read(argc, argv, arguments))
        return 2;
    // --help and --print-demo draw nothing, so a folder that cannot be written does not keep them
    // from printing.
    if (!arguments.runner.diagrams.empty() && !arguments.help && !arguments.printDemo &&
        !CanWriteInto(arguments.runner.diagrams))
        return 2;
    // When several of these are given, help goes before the version, and the version before the
    // demonstration's script.
    if (arguments.help) {
        std::cout << usage;
        return 0;
    }
    if (arguments.version) {
        std::cout << "navdnd-sim " ZOR_VERSION "\n";
        return 0;
    }
    if (arguments.printDemo) {
        std::cout << navsim::DemonstrationScript();
        return 0;
    }
    std::string error;
    // Load fills session.classes, so it has to succeed before the session is built from those
    // options.
    if (!arguments.module.empty() &&
        !navsim::EditorClasses::Load(arguments.module, "navdnd-sim", arguments.session.classes,
                                     error)) {
        std::cerr << "navdnd-sim: " << error << '\n';
        return 2;
    }
    // Set only now because it depends on the final output format: JSON is never dimmed, even on a
    // terminal.
    arguments.runner.dim = ZOR_ISATTY(1) != 0 && !arguments.runner.json;
    // Declared before the runner that works on it, so it is destroyed after it.
    navsim::Session session(arguments.session);
    navsim::ScriptRunner runner(session, std::cout, std::cerr, arguments.runner);
    // The result is not needed, because the loop below has no scripts to go through and the
    // outcome is taken from ExitCode.
    if (arguments.scripts.empty())
        runner.RunText(navsim::DemonstrationScript(), "demonstration");
    bool historyKept = true;
    for (const std::string& script : arguments.scripts) {
        // All scripts share the one runner and session, so a later script finds what the earlier
        // ones left behind.
        bool goOn =
            script == "-" ? RunStandardInput(runner, session, historyKept) : runner.RunFile(script);
        if (!goOn || runner.Quit())
            break;
    }
    // Closed before the exit code is asked for, so that whatever closing changes in it still
    // counts.
    runner.Close();
    // A history that could not be read or kept gives 2, even when every command went well.
    return historyKept ? runner.ExitCode() : 2;
}

} // namespace

int main(int argc, char** argv)
{
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN); // a reader gone away is a failed write, told as one
#endif
    // Both buffers are made before Play and outlive it, so the streams are served by them for the
    // whole run.
    navsim::DescriptorBuffer input(0, std::cin);
    navsim::DescriptorBuffer output(1, std::cout);
    Arguments arguments;
    const int status = Play(argc, argv, arguments);
    // Flushed whatever the status is, since only now is it known whether the last output arrived.
    // Lost output overrides the status with 2, so a run whose expectations all held still does not
    // count as a success.
    if (std::error_code lost = output.Flush()) {
        std::cerr << "navdnd-sim: cannot write standard output: " << lost.message() << "; the "
                  << (arguments.runner.json ? "JSON " : "") << "output is incomplete\n";
        return 2;
    }
    return status;
}
