/*
 * Plays one scenario, or a run of fuzzed call sequences, inside the child process and answers the
 * parent in tab-separated lines on the standard output. Both entry points install the death
 * handlers before the module is played, then write a verdict line for each promise they check. If
 * the process dies midway, the handlers add a line naming the callback of the playing driver's
 * last step. The level rules are shared with the validator, which uses them to decide what to
 * start and which rows read "not run".
 */
#include "ScenarioChild.h"

#include <csignal>
#include <cstring>
#include <iostream>

#include "ChildProtocol.h"
#include "internal/Checks.h"
#include "internal/Fuzz.h"
#include "internal/Play.h"
#include "internal/Scenario.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace validate {

namespace {

using namespace conformance;

/// Writes the callback the driver was running, with no allocation: the heap
/// may be what broke.
void WriteLastCall()
{
    const hostsim::FrameDriver* driver = PlayingDriver();
    if (!driver || driver->Steps().empty())
        return;
    const std::string& callback = driver->Steps().back().callback;
    const char* parts[] = {LastCallLine, "\t", callback.c_str(), "\n"};
    // The parts go out one by one, since joining them into one string would allocate.
    for (const char* part : parts) {
#ifdef _WIN32
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), part, static_cast<DWORD>(std::strlen(part)),
                  &written, nullptr);
#else
        if (write(STDOUT_FILENO, part, std::strlen(part)) < 0)
            return;
#endif
    }
}

#ifdef _WIN32
LONG WINAPI OnException(EXCEPTION_POINTERS*)
{
    WriteLastCall();
    return EXCEPTION_CONTINUE_SEARCH;
}

void CatchDeath()
{
    SetUnhandledExceptionFilter(OnException);
    // No dialog box: the process ends with the exception's code.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}
#else
void OnSignal(int signal)
{
    WriteLastCall();
    // With the default action back, the raise ends the process by the signal itself, which the
    // parent can then report, instead of entering this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CatchDeath()
{
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM})
        std::signal(signal, OnSignal);
}
#endif

/// One line's field: tabs and line ends would split it.
std::string Field(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void WriteResult(const PromiseInfo& info, const Verdict& verdict)
{
    // std::endl flushes each verdict, so a crash in a later check cannot take it along in the
    // buffer.
    std::cout << ResultLine << '\t' << info.name << '\t' << (verdict.kept ? 1 : 0) << '\t'
              << Field(verdict.brokenBy) << std::endl;
}

} // namespace

bool LevelIncludes(int level, Promise promise)
{
    const bool deep =
        promise == Promise::SweepLosesNothing || promise == Promise::FuzzedSequencesHold;
    return !deep || level >= 10;
}

bool LevelPlays(int level, const Scenario& scenario)
{
    return !scenario.oneEditor || level >= 5;
}

int PlayInChild(const ConformanceModule& module, const std::string& scenarioName,
                const Frame& frame, int level)
{
    const Scenario* scenario = FindScenario(scenarioName);
    if (!scenario) {
        std::cerr << "navdnd-validate: the kit has no scenario " << scenarioName << '\n';
        return 2;
    }
    CatchDeath();
    const Play clean = PlayScenario(module, *scenario, 0, false, frame);
    // These tests mirror the ones in PlayScenarioInChild; a promise skipped here but expected
    // there would read as a missing verdict.
    for (const PromiseInfo& info : Promises()) {
        if (!info.perScenario ||
            !Applies(info.promise, *scenario, ExpectationOf(module, *scenario)) ||
            !frame.Applies(info.promise) || !LevelIncludes(level, info.promise))
            continue;
        WriteResult(info, CheckScenario(info.promise, module, *scenario, clean));
    }
    // Broken promises still exit with 0, because Death takes any other status for a failed
    // process.
    return 0;
}

int FuzzInChild(const ConformanceModule& module, std::uint32_t seed, int count)
{
    CatchDeath();
    const Verdict verdict = FuzzSequences(module, seed, count, [](const std::string& sequence) {
        std::cout << SequenceLine << '\t' << Field(sequence) << std::endl;
    });
    WriteResult(InfoOf(Promise::FuzzedSequencesHold), verdict);
    return 0;
}

} // namespace validate
