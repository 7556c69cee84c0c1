// navdnd-studio: the navigation editors of a session in Qt windows, dragged
// with the pointer through Qt's drag-and-drop engine.
#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstring>
#include <iostream>

#include "MainWindow.h"
#include "ScriptRunner.h"
#include "Session.h"
#include "TestProbe.h"
#include "TreeChanges.h"
#include "control/Registry.h"

namespace {

constexpr std::chrono::milliseconds TestModeLimit{120'000};

struct Options {
    QString script;
    QString testEvents;
    QStringList testNodes;
    QString grab;
    bool plainSource = false;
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
    const QCommandLineOption events(
        "test-events",
        "Test mode: write the asked nodes' screen positions and every drag step to <file>, "
        "and quit after the first drag.",
        "file");
    const QCommandLineOption grab("grab", "Save a picture of the window during a drag to <png>.",
                                  "png");
    const QCommandLineOption node(
        "test-node",
        "Test mode: write where the node \"<editor> <path>\" is on the screen (\"<editor> -\": "
        "a place below its rows); may be given again.",
        "node");
    parser.addOptions({plain, events, grab, node});
    parser.addPositionalArgument(
        "script", "A script in navdnd-sim's language that opens the editors.", "[script]");
    parser.process(app);
    Options options;
    options.plainSource = parser.isSet(plain);
    options.testEvents = parser.value(events);
    options.testNodes = parser.values(node);
    options.grab = parser.value(grab);
    if (!parser.positionalArguments().isEmpty())
        options.script = parser.positionalArguments().front();
    return options;
}

/// Runs the studio on a session set up from the options; prints the editors'
/// trees with what the drags changed when the window closes.
int Run(QApplication& app, navsim::Session& session, const Options& options)
{
    navsim::ScriptRunner runner(session, std::cout, std::cerr);
    const bool ready = options.script.isEmpty() ? !session.BuildDemonstration()
                                                : runner.RunFile(options.script.toStdString());
    if (!ready)
        return runner.ExitCode() ? runner.ExitCode() : 2; // the runner said why
    if (session.EditorNames().empty()) {
        std::cerr << "navdnd-studio: the script opens no editor\n";
        return 2;
    }
    TestProbe probe(options.testEvents, options.testNodes);
    probe.Event(QStringLiteral("opening"));
    const TreeChanges changes(session);
    int exitCode = 0;
    {
        MainWindow window(session, probe);
        if (!options.grab.isEmpty())
            window.GrabTo(options.grab);
        window.resize(900, 600);
        window.move(0, 0);
        window.show();
        if (probe.IsOn()) {
            // Once the window is placed, the test may press; after one drag it reads the result.
            QTimer::singleShot(0, &window, &MainWindow::ReportNodes);
            QObject::connect(&window, &MainWindow::dragEnded, &app, &QApplication::quit,
                             Qt::QueuedConnection);
            // The watchdog: a test that lost the studio must not leave it running.
            QTimer::singleShot(TestModeLimit, &app, [] {
                std::cerr << "navdnd-studio: no drag in test mode within the limit\n";
                QApplication::exit(3);
            });
        }
        exitCode = QApplication::exec();
    }
    changes.Print(std::cout, session);
    runner.Close();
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
    const Options options = Read(app);
    const int alive = hostsim::control::LiveCount();
    int exitCode = 0;
    {
        navsim::SessionOptions sessionOptions;
        sessionOptions.plainSource = options.plainSource;
        navsim::Session session(sessionOptions);
        exitCode = Run(app, session, options);
    }
    std::cout << "components alive at exit: " << hostsim::control::LiveCount() - alive << "\n"
              << "references released twice: " << hostsim::control::ReferenceErrors().size()
              << "\n";
    return exitCode;
}
