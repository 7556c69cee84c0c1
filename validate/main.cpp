// navdnd-validate LIBRARY: the conformance kit's scenarios over the module a
// library describes with ZOR_NAVDND_MODULE, each scenario in a process of its
// own, so that a crash or a hang fails that scenario and the run goes on.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "EntryModule.h"
#include "Frames.h"
#include "HostileFrame.h"
#include "ScenarioChild.h"
#include "Validation.h"
#include "internal/Scenario.h"

namespace {

// Printed on the standard output for --help and on the error stream after a usage mistake. Ranges
// and defaults are written out by hand, so a change in ReadValue or in validate::Options has to be
// repeated here. The options --play and --fuzz are absent because the validator passes them to its
// own children.
const char* const Usage =
    "usage: navdnd-validate [--level N] [--frame F[,G]] [--junit FILE] [--json]\n"
    "                       [--timeout SECONDS] [--sequences N] [--seed S] LIBRARY\n"
    "\n"
    "Loads LIBRARY, a module's shared library that describes the module with\n"
    "ZOR_NAVDND_MODULE (ZORNavModuleEntry.h), and plays every scenario of the\n"
    "conformance kit over it through every frame of this build, each scenario\n"
    "and frame in a child process: a crash or a hang fails that scenario's\n"
    "promises with the signal (or exception code) and the frame callback it was\n"
    "in, and the run goes on. Where the entry states what the module's rules\n"
    "make of a scenario, the module is held to its statement in place of the\n"
    "table's ending. The frames:\n"
    "  driver   the frame driver's road, as every frame of the host takes it\n"
    "  hostile  drops after a refused feedback, drops without an enter, ends\n"
    "           twice, leaves after the end (from level 5); EndsAsTheTableSays\n"
    "           does not apply to it\n"
    "  qt       Qt's drag engine in the child, on the minimal platform (no\n"
    "           display needed), where navdnd-validate was built with Qt\n"
    "  ole      ole32's drag loop, with the system's input queue (Windows, or\n"
    "           Wine with a desktop; one run at a time per desktop)\n"
    "\n"
    "  --level N          1..10 (default 1); a case a level leaves out reads\n"
    "                     \"not run\".\n"
    "                       1: the scenario table, from one editor to another;\n"
    "                       5: adds the drags inside one editor (MoveInOneEditor,\n"
    "                          CopyInOneEditor) and the hostile frame;\n"
    "                      10: adds every fallible host call failed in turn\n"
    "                          (SweepLosesNothing) and random call sequences\n"
    "                          (FuzzedSequencesHold, in the hostile frame's\n"
    "                          column): start, enter, over the target's nodes\n"
    "                          and over no node, with Control or not, leave,\n"
    "                          drop, end, cancel and the steps out of order,\n"
    "                          each from a fresh model, all in one process.\n"
    "                     Levels in between play as the level below them.\n"
    "  --frame F[,G]      plays only the frames named (repeatable); the others\n"
    "                     read \"not run\"\n"
    "  --junit FILE       also writes the report as JUnit XML to FILE\n"
    "  --json             writes the results as JSON on the standard output, in\n"
    "                     place of the tables\n"
    "  --timeout SECONDS  how long one scenario may run (default 120), or the\n"
    "                     fuzzed call sequences together\n"
    "  --sequences N      how many call sequences level 10 plays (default 200)\n"
    "  --seed S           the first sequence's seed (default 1); sequence i plays\n"
    "                     from seed S+i-1, which a failure names: --seed it\n"
    "                     with --sequences 1 plays that sequence alone\n"
    "\n"
    "Exit status: 0 when every promise played holds, 1 when one breaks, 2 for bad\n"
    "usage, a library that cannot be loaded or a report that cannot be written.\n";

// Returns the exit status for bad usage, so that main can return the call directly.
int BadUsage(const std::string& why)
{
    std::cerr << "navdnd-validate: " << why << "\n\n" << Usage;
    return 2;
}

/// `text` as a whole number within [low, high], else false.
bool ReadNumber(const std::string& text, int low, int high, int& number)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end pointer refuses trailing text such as "5x". Empty text needs its own test, because
    // there the end pointer already stands on the terminating zero and the value reads as 0. On
    // failure `number` keeps its former value.
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high)
        return false;
    number = static_cast<int>(value);
    return true;
}

/// `text` as a seed, a whole number that fits 32 bits, else false.
bool ReadSeed(const std::string& text, std::uint32_t& seed)
{
    char* end = nullptr;
    errno = 0;
    // Read in a type wider than 32 bits, so that 4294967296 is seen as too large instead of being
    // cut down to 0.
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // The sign is tested apart because strtoull accepts a minus and wraps the result:
    // "-18446744073709551615" would come back as 1 and pass the range test.
    if (text.empty() || text[0] == '-' || *end != '\0' || errno != 0 || value > UINT32_MAX)
        return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

bool WriteJUnit(const conformance::ConformanceReport& report, const std::string& file)
{
    std::ofstream out(file);
    report.WriteJUnit(out);
    out.close(); // what the buffer held is written only now
    // One test covers opening, writing and closing, since a stream that failed at any of these
    // steps stays failed.
    if (out)
        return true;
    std::cerr << "navdnd-validate: could not write the JUnit XML to " << file << ": "
              << std::strerror(errno) << '\n';
    return false;
}

bool AnyBroken(const conformance::ConformanceReport& report)
{
    const std::vector<conformance::Result>& results = report.Results();
    // Rows that were not run are passed over, so leaving out frames or levels cannot turn the exit
    // status to 1.
    return std::any_of(results.begin(), results.end(), [](const conformance::Result& result) {
        return result.run && !result.kept;
    });
}

/// The tables, then the seed the call sequences played from, to replay them.
void PrintReport(const conformance::ConformanceReport& report, const validate::Options& options)
{
    // The seed line below is printed under the same conditions that let FuzzSequencesInChild play,
    // the level being spelled out again as 10; the two must change together.
    report.Print(std::cout);
    if (options.level >= 10 && validate::Plays(options, conformance::HostileFrame::Instance()))
        std::cout << "fuzzed call sequences: " << options.sequences << " from seed " << options.seed
                  << '\n';
}

// What the command line asked for, in the validator and in a child alike. An empty `junit` means
// no file is written, and an empty `play` with `fuzz` unset means this process is the validator.
struct Arguments {
    validate::Options options;
    std::string junit;
    bool json = false;
    std::string play;  ///< the scenario a child plays (hidden: the validator's own)
    bool fuzz = false; ///< a child plays the fuzzed call sequences (hidden too)
};

/// Adds the frames of "F" or "F,G" to `frames`; an empty string, else what is wrong.
std::string AddFrames(const std::string& list, std::vector<std::string>& frames)
{
    std::istringstream names(list);
    std::string name;
    // Names are added to those of earlier --frame options, so "--frame driver --frame qt" equals
    // "--frame driver,qt". A name given twice does no harm, since Plays just looks for it in the
    // list.
    while (std::getline(names, name, ',')) {
        if (!validate::FindFrame(name))
            return "--frame takes one of " + validate::FrameNames() + ", not \"" + name + "\"";
        frames.push_back(name);
    }
    // An empty list must not pass here when no frame has been named yet, because Plays takes it to
    // mean every frame.
    return frames.empty() ? "--frame needs a frame's name" : "";
}

/// Reads the value of `option` into `arguments`; an empty string, else what is wrong.
std::string ReadValue(const std::string& option, const std::string& value, Arguments& arguments)
{
    // Each test reads the value if the option is its own and returns a message if that fails; a
    // value that was read falls through to the empty string at the end. For a repeated option the
    // last value wins, except for --frame, which adds up.
    if (option == "--level" && !ReadNumber(value, 1, 10, arguments.options.level))
        return "--level takes a number from 1 to 10, not \"" + value + "\"";
    if (option == "--timeout" && !ReadNumber(value, 1, 86400, arguments.options.timeoutSeconds))
        return "--timeout takes a number of seconds from 1 to 86400, not \"" + value + "\"";
    if (option == "--sequences" && !ReadNumber(value, 1, 1000000, arguments.options.sequences))
        return "--sequences takes a number from 1 to 1000000, not \"" + value + "\"";
    if (option == "--seed" && !ReadSeed(value, arguments.options.seed))
        return "--seed takes a number from 0 to 4294967295, not \"" + value + "\"";
    if (option == "--junit")
        arguments.junit = value;
    if (option == "--play")
        arguments.play = value;
    if (option == "--frame")
        return AddFrames(value, arguments.options.frames);
    return "";
}

/// Reads the command line into `arguments`; an empty string, else what is wrong.
std::string Parse(int argc, char** argv, Arguments& arguments)
{
    // For "--level 5 --frame hostile LIB" the loop sees i = 1, 3 and 5: each option with a value
    // steps over it, and LIB, which has no leading dash, becomes the library.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--json") {
            arguments.json = true;
        } else if (option == "--fuzz") {
            arguments.fuzz = true;
        } else if (option == "--level" || option == "--timeout" || option == "--junit" ||
                   option == "--play" || option == "--frame" || option == "--sequences" ||
                   option == "--seed") {
            if (!hasValue)
                return option + " needs a value";
            // The next argument is taken as the value whatever it looks like, so "--junit --json"
            // writes to a file named "--json".
            std::string wrong = ReadValue(option, argv[++i], arguments);
            if (!wrong.empty())
                return wrong;
        } else if (option.rfind('-', 0) == 0) {
            // An option added to ReadValue must be listed in the condition above as well, or it
            // ends up here.
            return "unknown option " + option;
        } else if (arguments.options.library.empty()) {
            arguments.options.library = option;
        } else {
            return "one library only: " + arguments.options.library + " and " + option;
        }
    }
    if (arguments.options.library.empty())
        return "no library given";
    return "";
}

} // namespace

// Serves as both validator and child: the two share parsing, loading and the check of the module's
// statement, then part at the hidden options. A child returns the status of its play, while the
// validator turns the report into the exit status.
int main(int argc, char** argv)
{
    // Help is looked for before anything is parsed, so it is shown even when other arguments are
    // wrong or the library is missing.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << Usage;
            return 0;
        }
    Arguments arguments;
    const std::string wrong = Parse(argc, argv, arguments);
    if (!wrong.empty())
        return BadUsage(wrong);
    conformance::ConformanceModule module;
    std::string error;
    // Each child loads the library again for itself, as it starts from this same main.
    if (!validate::LoadModule(arguments.options.library, module, error)) {
        std::cerr << "navdnd-validate: " << error << '\n';
        return 2;
    }
    // An empty string means the statement can be used; otherwise the run ends here, before any
    // scenario is played against it.
    const std::string statement = conformance::StatementProblem(module);
    if (!statement.empty()) {
        std::cerr << "navdnd-validate: " << arguments.options.library << ": " << statement << '\n';
        return 2;
    }
    if (arguments.fuzz)
        return validate::FuzzInChild(module, arguments.options.seed, arguments.options.sequences);
    if (!arguments.play.empty()) {
        // A child plays one frame, the first named (the validator names one).
        const std::string frame =
            arguments.options.frames.empty() ? "driver" : arguments.options.frames.front();
        return validate::PlayInChild(module, arguments.play, *validate::FindFrame(frame),
                                     arguments.options.level);
    }

    // Reached by the validator alone, since both kinds of child have returned above.
    const conformance::ConformanceReport report = validate::Validate(module, arguments.options);
    if (arguments.json)
        report.WriteJson(std::cout);
    else
        PrintReport(report, arguments.options);
    // Flushing first brings out a failed write, to a full disk for example, while the status can
    // still tell of it.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "navdnd-validate: could not write the report on the standard output\n";
        return 2;
    }
    // Written after the standard output, so the results are already shown if the file fails.
    // Status 2 then takes precedence over 1, even when promises are broken.
    if (!arguments.junit.empty() && !WriteJUnit(report, arguments.junit))
        return 2;
    return AnyBroken(report) ? 1 : 0;
}
