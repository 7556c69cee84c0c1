#include "QtFrame.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QtDragMapping.h"

using hostsim::DragRequest;
using hostsim::FrameDriver;
using hostsim::Pointer;

namespace validate {

namespace {

/// How long the engine may take to deliver what a pointer step awaits.
constexpr qint64 DeliveryTimeoutMs = 10'000;

QApplication& Application()
{
    // Set here, in the process that plays, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "minimal");
    // Qt wants a private runtime folder, and warns at every start without one.
    static QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    static int argc = 1;
    static char name[] = "navdnd-validate";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the child ends once it has played, and a QApplication
    // destroyed among the statics at exit may crash after the verdicts.
    static QApplication* const application = new QApplication(argc, argv);
    return *application;
}

/// The drop target's editor: the request's pointers are spots of its own,
/// which its hit test maps back to their nodes.
class TargetView : public QWidget {
public:
    TargetView(QWidget* parent, FrameDriver& driver, const DragRequest& request,
               const std::function<void()>& stepped)
        : QWidget(parent),
          _driver(driver),
          _request(request),
          _stepped(stepped)
    {
        setAcceptDrops(true);
    }

    static QPoint Spot(std::size_t index) { return {40, 30 + 40 * static_cast<int>(index)}; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const auto effect =
            _driver.Enter(*_request.target, studio::KeyStateOf(*event), HitTest(at));
        _stepped();
        if (!effect) {
            event->ignore();
            return;
        }
        // Accepted whatever the effect, or Qt sends the view no moves.
        event->setDropAction(studio::ActionOfEffect(*effect));
        event->accept();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const auto effect = _driver.Over(studio::KeyStateOf(*event), HitTest(at));
        _stepped();
        event->setDropAction(studio::ActionOfEffect(effect.value_or(0)));
        event->setAccepted(effect.value_or(0) != 0);
    }

    void dragLeaveEvent(QDragLeaveEvent* event) override
    {
        _driver.Leave();
        _stepped();
        event->accept();
    }

    void dropEvent(QDropEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const auto effect = _driver.Drop(studio::KeyStateOf(*event), HitTest(at));
        _stepped();
        event->setDropAction(studio::ActionOfEffect(effect.value_or(0)));
        event->setAccepted(effect.value_or(0) != 0);
    }

private:
    /// The node under `at`, with the point on the screen, as the studio passes it.
    Pointer HitTest(const QPoint& at) const
    {
        const QPoint screen = mapToGlobal(at);
        Pointer pointer{{screen.x(), screen.y()}, nullptr};
        for (std::size_t i = 0; i < _request.pointers.size(); ++i)
            if (Spot(i) == at)
                pointer.path = _request.pointers[i].path;
        return pointer;
    }

    FrameDriver& _driver;
    const DragRequest& _request;
    const std::function<void()>& _stepped;
};

/// Escape seen in the drag loop: Qt answers "ignored" for it and for a
/// release without a drop alike.
class EscapeWatch : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

/// A pointer or key step given to Qt, and what it waits for.
struct Gesture {
    std::function<void()> act;
    std::function<bool()> delivered;
    const char* what;
};

/// The two editors in one window, the drag between them, and the pointer
/// steps that play it: each step waits for the engine's delivery of the one
/// before, and a step not delivered in time ends the process, as a hang would.
class DragWindow : public QWidget {
public:
    DragWindow(FrameDriver& driver, const DragRequest& request,
               const std::function<void()>& stepped)
        : _driver(driver),
          _request(request),
          _stepped(stepped),
          _source(this),
          _target(this, driver, request, stepped)
    {
        setGeometry(0, 0, 640, 480);
        _source.setGeometry(0, 0, 300, 480);
        _target.setGeometry(320, 0, 320, 480);
        if (request.keys & FrameDriver::Control)
            _modifiers = Qt::ControlModifier;
        show();
    }

    void Run()
    {
        QTimer::singleShot(0, this, [this] { Drag(); });
        _loop.exec();
    }

private:
    void Drag()
    {
        const bool started = _driver.Start(*_request.source, _request.allowed);
        _stepped();
        if (started) {
            auto* drag = new QDrag(&_source);
            drag->setMimeData(new QMimeData);
            Script();
            QTimer::singleShot(0, this, [this] { Next(); });
            drag->exec(studio::ActionsOfEffects(_driver.Allowed()));
            _inLoop = false;
            qApp->removeEventFilter(&_escape);
            End();
        }
        _loop.quit();
    }

    /// As the studio ends Qt's drag: End after a drop, else Cancel after
    /// Escape, else Release.
    void End()
    {
        if (_driver.CurrentPhase() == FrameDriver::Phase::Dropped)
            _driver.End();
        else if (_escape.seen)
            _driver.Cancel();
        else
            _driver.Release();
        _stepped();
    }

    void Script()
    {
        for (std::size_t i = 0; i < _request.pointers.size(); ++i)
            Add([this, i] { Mouse(QEvent::MouseMove, _target, TargetView::Spot(i)); }, StepsGrow(),
                "a drag event on the target");
        const auto loopEnded = [this] { return !_inLoop; };
        switch (_request.ending) {
        case hostsim::Ending::Drop:
            Add(
                [this] {
                    Mouse(QEvent::MouseButtonRelease, _target,
                          TargetView::Spot(_request.pointers.size() - 1));
                },
                loopEnded, "the end of the drag loop after the release");
            break;
        case hostsim::Ending::Outside:
            Add([this] { Mouse(QEvent::MouseMove, _source, QPoint(20, 20)); },
                [this] { return _driver.CurrentPhase() != FrameDriver::Phase::OverTarget; },
                "the leave of the target");
            Add([this] { Mouse(QEvent::MouseButtonRelease, _source, QPoint(20, 20)); }, loopEnded,
                "the end of the drag loop after the release");
            break;
        case hostsim::Ending::Cancel:
            Add(
                [this] {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QCoreApplication::sendEvent(&_source, &escape);
                },
                loopEnded, "the end of the drag loop after Escape");
            break;
        }
    }

    void Add(std::function<void()> act, std::function<bool()> delivered, const char* what)
    {
        _gestures.push_back({std::move(act), std::move(delivered), what});
    }

    /// Delivered once the driver made a step more than before the act.
    std::function<bool()> StepsGrow()
    {
        auto before = std::make_shared<std::size_t>(0);
        _beforeAct.push_back(before);
        return [this, before] { return _driver.Steps().size() > *before; };
    }

    /// Acts the next step once the last one was delivered; polls for the
    /// delivery until the timeout.
    void Next()
    {
        if (!_inLoop)
            return;
        if (_next > 0 && !_gestures[_next - 1].delivered()) {
            if (_waiting.elapsed() > DeliveryTimeoutMs) {
                std::fprintf(stderr,
                             "navdnd-validate: Qt's drag engine gave no %s within %lld ms\n",
                             _gestures[_next - 1].what, static_cast<long long>(DeliveryTimeoutMs));
                std::abort();
            }
            QTimer::singleShot(10, this, [this] { Next(); });
            return;
        }
        if (_next == 0) {
            // Installed once the drag loop runs, so that it sees Escape before the loop does.
            qApp->installEventFilter(&_escape);
        }
        if (_next == _gestures.size())
            return;
        if (_next < _beforeAct.size())
            *_beforeAct[_next] = _driver.Steps().size();
        _waiting.start();
        _gestures[_next++].act();
        QTimer::singleShot(0, this, [this] { Next(); });
    }

    void Mouse(QEvent::Type type, QWidget& widget, const QPoint& at)
    {
        const bool release = type == QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, widget.mapToGlobal(at), release ? Qt::LeftButton : Qt::NoButton,
                          release ? Qt::NoButton : Qt::LeftButton, _modifiers);
        QCoreApplication::sendEvent(&widget, &event);
    }

    FrameDriver& _driver;
    const DragRequest& _request;
    const std::function<void()>& _stepped;
    QWidget _source;
    TargetView _target;
    Qt::KeyboardModifiers _modifiers;
    QEventLoop _loop;
    EscapeWatch _escape;
    std::vector<Gesture> _gestures;
    std::vector<std::shared_ptr<std::size_t>> _beforeAct;
    std::size_t _next = 0;
    bool _inLoop = true;
    QElapsedTimer _waiting;
};

} // namespace

const QtFrame& QtFrame::Instance()
{
    static const QtFrame frame;
    return frame;
}

const char* QtFrame::Name() const
{
    return "qt";
}

void QtFrame::Play(FrameDriver& driver, const DragRequest& request, const conformance::Scenario&,
                   const std::function<void()>& stepped) const
{
    Application();
    DragWindow window(driver, request, stepped);
    window.Run();
}

} // namespace validate
