// navdnd-studio: the navigation editors of a session in Qt windows, dragged
// with the pointer through Qt's drag-and-drop engine.
#include <QtCore/QCommandLineParser>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "EditorView.h"
#include "Host.h"
#include "MainWindow.h"
#include "Session.h"
#include "TestProbe.h"
#include "TreeChanges.h"
#include "Workbench.h"

namespace {

using studio::EditorView;
using studio::MainWindow;
using studio::ScriptRun;
using studio::TestProbe;
using studio::TreeChanges;
using studio::Workbench;

// Two minutes for the whole test run; drags do not start the time again.
constexpr std::chrono::milliseconds TestModeLimit{120'000};

struct Options {
    QString script;
    QString testEvents;
    QStringList testNodes;
    int testDrags = 1;
    QString saveDrags;
    QString grab;
    bool plainSource = false;
    QString module;
    bool verbose = false;
    std::optional<int> expandDelay; ///< as remembered when not given
};

Options Read(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Navigation editors of the stand-in host in windows: drag nodes between them with\n"
        "the pointer, Control held to copy. Without a script the editors show the\n"
        "demonstration's structure of navdnd-sim.");
    parser.addHelpOption();
    const QCommandLineOption plain("plain-source",
                                   "Drag with the module's own drag source: copies only.");
    const QCommandLineOption module(
        "module",
        "Give every editor the drag source and drop target of the module that <library> "
        "describes with its entry (ZOR_NAVDND_MODULE). The product is still the one the script "
        "or the demonstration builds, whatever structure the entry names.",
        "library");
    const QCommandLineOption events(
        "test-events",
        "Test mode: write the asked nodes' screen positions and every drag step to <file>, "
        "quit after the drags of --test-drags and print the trees and what is left alive.",
        "file");
    const QCommandLineOption drags("test-drags", "In test mode, quit after <n> drags (1).", "n",
                                   "1");
    const QCommandLineOption save(
        "save-drags", "When the window closes, save the drags as a script to <file>.", "file");
    const QCommandLineOption grab("grab", "Save a picture of the window during a drag to <png>.",
                                  "png");
    const QCommandLineOption node(
        "test-node",
        "Test mode: write where the node \"<editor> <path>\" is on the screen (\"<editor> -\": "
        "a place below its rows); may be given again.",
        "node");
    const QCommandLineOption expand(
        "expand-delay",
        "Unfold a folded node after the pointer rests on it <ms> during a drag (as last set "
        "in the View menu, at first 700).",
        "ms");
    const QCommandLineOption verbose(
        "verbose", "Write the module's trace lines to the standard error stream too.");
    parser.addOptions({plain, module, events, drags, save, grab, node, expand, verbose});
    parser.addPositionalArgument(
        "script", "A script in navdnd-sim's language that opens the editors.", "[script]");
    parser.process(app);
    Options options;
    options.plainSource = parser.isSet(plain);
    options.module = parser.value(module);
    options.verbose = parser.isSet(verbose);
    options.testEvents = parser.value(events);
    options.testNodes = parser.values(node);
    options.testDrags = std::max(1, parser.value(drags).toInt());
    options.saveDrags = parser.value(save);
    options.grab = parser.value(grab);
    if (parser.isSet(expand))
        options.expandDelay = std::max(0, parser.value(expand).toInt());
    if (!parser.positionalArguments().isEmpty())
        options.script = parser.positionalArguments().front();
    return options;
}

/// Says on the standard error stream what could not be written, and why.
void TellLost(const std::string& what, const QString& why)
{
    std::cerr << "navdnd-studio: " << what << (why.isEmpty() ? "" : ": ") << why.toStdString()
              << "\n";
}

/// The start the options give: the script, and the classes of the editors'
/// frame objects. False, said on the standard error stream, when the module's
/// library cannot be played.
bool StartOf(const Options& options, Workbench::Start& start)
{
    start.script = options.script.toStdString();
    start.plainSource = options.plainSource;
    if (options.module.isEmpty())
        return true;
    std::string error;
    if (options.plainSource)
        error = "--plain-source and --module choose the drag source both; give one";
    else
        navsim::EditorClasses::Load(options.module.toStdString(), "navdnd-studio", start.classes,
                                    error);
    if (!error.empty())
        std::cerr << "navdnd-studio: " << error << "\n";
    return error.empty();
}

/// Runs the studio on the workbench opened from the options; in test mode
/// prints the editors' trees with what the drags changed when the window
/// closes.
int Run(QApplication& app, Workbench& workbench, const Options& options)
{
    Workbench::Start start;
    if (!StartOf(options, start))
        return 2;
    ScriptRun run;
    if (!workbench.Open(start, run)) {
        std::cerr << "navdnd-studio: " << run.error << "\n";
        return 2;
    }
    EditorView::SetExpandDelay(options.expandDelay.value_or(
        QSettings().value(QStringLiteral("drag/expandDelay"), 700).toInt()));
    TestProbe probe(options.testEvents, options.testNodes);
    const std::string events =
        "cannot write the test events to " + options.testEvents.toStdString();
    if (!probe.Error().isEmpty()) {
        TellLost(events, probe.Error());
        return 2;
    }
    probe.Event(QStringLiteral("opening"));
    // Only a test reads the trees' changes: the snapshot costs the whole model.
    std::optional<TreeChanges> changes;
    if (probe.IsOn())
        changes.emplace(*workbench.Session());
    int exitCode = 0;
    int dragsLeft = options.testDrags;
    {
        MainWindow window(workbench, probe);
        window.SetVerbose(options.verbose);
        if (!options.script.isEmpty())
            window.ShowScriptRun(run);
        if (!options.grab.isEmpty())
            window.GrabTo(options.grab);
        window.Place(probe.IsOn());
        window.show();
        if (probe.IsOn()) {
            // Once the window is placed, the test may press; after its drags it reads the result.
            QTimer::singleShot(0, &window, &MainWindow::ReportNodes);
            QObject::connect(&window, &MainWindow::dragEnded, &app, [&dragsLeft] {
                // Not a close: a test's drags end the studio without asking.
                if (--dragsLeft == 0)
                    QMetaObject::invokeMethod(
                        qApp, [] { QApplication::exit(0); }, Qt::QueuedConnection);
            });
            // The watchdog: a test that lost the studio must not leave it running.
            QTimer::singleShot(TestModeLimit, &app, [] {
                std::cerr << "navdnd-studio: no drag in test mode within the limit\n";
                QApplication::exit(3);
            });
        }
        exitCode = QApplication::exec();
        const QString unsaved =
            options.saveDrags.isEmpty() ? QString() : window.SaveDrags(options.saveDrags);
        if (!unsaved.isEmpty()) {
            TellLost("the drags are not saved: cannot write " + options.saveDrags.toStdString(),
                     unsaved);
            exitCode = exitCode ? exitCode : 2;
        }
        if (window.GrabLost()) {
            TellLost("cannot save the picture of the drag to " + options.grab.toStdString(), {});
            exitCode = exitCode ? exitCode : 2;
        }
    }
    if (!probe.Error().isEmpty()) {
        TellLost(events, probe.Error());
        exitCode = exitCode ? exitCode : 2;
    }
    if (changes)
        changes->Print(std::cout, *workbench.Session());
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // Help needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            QCoreApplication core(argc, argv);
            Read(core);
        }
    }
    QApplication app(argc, argv);
    // Where QSettings keeps the window's places and the unfolding delay.
    QCoreApplication::setOrganizationName(QStringLiteral("navdnd"));
    QCoreApplication::setApplicationName(QStringLiteral("navdnd-studio"));
    const Options options = Read(app);
    const int alive = hostsim::Host::LiveCount();
    auto workbench = std::make_unique<Workbench>();
    const int exitCode = Run(app, *workbench, options);
    // Only a test counts what is left alive. Any other run leaves the session
    // to the end of the process, which gives its memory back at once, rather
    // than taking a big product down part by part.
    if (options.testEvents.isEmpty()) {
        static_cast<void>(workbench.release());
        return exitCode;
    }
    workbench.reset();
    std::cout << "components alive at exit: " << hostsim::Host::LiveCount() - alive << "\n"
              << "references released twice: " << hostsim::Host::ReferenceErrorCount() << "\n";
    return exitCode;
}
