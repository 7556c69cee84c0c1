// navdnd-validate LIBRARY: the conformance kit's scenarios over the module a
// library describes with ZOR_NAVDND_MODULE, each scenario in a process of its
// own, so that a crash or a hang fails that scenario and the run goes on.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "EntryModule.h"
#include "ScenarioChild.h"
#include "Validation.h"

namespace {

const char* const Usage =
    "usage: navdnd-validate [--level N] [--junit FILE] [--json] [--timeout SECONDS] LIBRARY\n"
    "\n"
    "Loads LIBRARY, a module's shared library that describes the module with\n"
    "ZOR_NAVDND_MODULE (ZORNavModuleEntry.h), and plays every scenario of the\n"
    "conformance kit over it through the frame driver, each scenario in a child\n"
    "process: a crash or a hang fails that scenario's promises with the signal\n"
    "(or exception code) and the frame callback it was in, and the run goes on.\n"
    "\n"
    "  --level N          1..10 (default 1). 1: the scenario table. 10 adds every\n"
    "                     fallible host call failed in turn (SweepLosesNothing),\n"
    "                     which lower levels report as \"not run\". Levels 2..9 are\n"
    "                     level 1 for now: drags inside one editor and the\n"
    "                     hostile frame are not played yet.\n"
    "  --junit FILE       also writes the report as JUnit XML to FILE\n"
    "  --json             writes the results as JSON on the standard output, in\n"
    "                     place of the tables\n"
    "  --timeout SECONDS  how long one scenario may run (default 120)\n"
    "\n"
    "Exit status: 0 when every promise played holds, 1 when one breaks, 2 for bad\n"
    "usage, a library that cannot be loaded or a report that cannot be written.\n";

int BadUsage(const std::string& why)
{
    std::cerr << "navdnd-validate: " << why << "\n\n" << Usage;
    return 2;
}

/// `text` as a whole number within [low, high], else false.
bool ReadNumber(const std::string& text, int low, int high, int& number)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high)
        return false;
    number = static_cast<int>(value);
    return true;
}

bool WriteJUnit(const conformance::ConformanceReport& report, const std::string& file)
{
    std::ofstream out(file);
    report.WriteJUnit(out);
    out.close(); // what the buffer held is written only now
    if (out)
        return true;
    std::cerr << "navdnd-validate: could not write the JUnit XML to " << file << ": "
              << std::strerror(errno) << '\n';
    return false;
}

bool AnyBroken(const conformance::ConformanceReport& report)
{
    for (const conformance::Result& result : report.Results())
        if (result.run && !result.kept)
            return true;
    return false;
}

struct Arguments {
    validate::Options options;
    std::string junit;
    bool json = false;
    std::string play; ///< the scenario a child plays (hidden: the validator's own)
};

/// Reads the command line into `arguments`; an empty string, else what is wrong.
std::string Parse(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--json") {
            arguments.json = true;
        } else if (option == "--level" || option == "--timeout" || option == "--junit" ||
                   option == "--play") {
            if (!hasValue)
                return option + " needs a value";
            const std::string value = argv[++i];
            if (option == "--level" && !ReadNumber(value, 1, 10, arguments.options.level))
                return "--level takes a number from 1 to 10, not \"" + value + "\"";
            if (option == "--timeout" &&
                !ReadNumber(value, 1, 86400, arguments.options.timeoutSeconds))
                return "--timeout takes a number of seconds from 1 to 86400, not \"" + value + "\"";
            if (option == "--junit")
                arguments.junit = value;
            if (option == "--play")
                arguments.play = value;
        } else if (option.rfind("-", 0) == 0) {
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

int main(int argc, char** argv)
{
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
    if (!validate::LoadModule(arguments.options.library, module, error)) {
        std::cerr << "navdnd-validate: " << error << '\n';
        return 2;
    }
    if (!arguments.play.empty())
        return validate::PlayInChild(module, arguments.play, arguments.options.level);

    const conformance::ConformanceReport report = validate::Validate(module, arguments.options);
    if (arguments.json)
        report.WriteJson(std::cout);
    else
        report.Print(std::cout);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "navdnd-validate: could not write the report on the standard output\n";
        return 2;
    }
    if (!arguments.junit.empty() && !WriteJUnit(report, arguments.junit))
        return 2;
    return AnyBroken(report) ? 1 : 0;
}
