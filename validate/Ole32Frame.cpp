#include "Ole32Frame.h"

#include <windows.h>

#include <ole2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "CallbackLog.h"
#include "ComObject.h"
#include "DragData.h"
#include "DropSource.h"
#include "Input.h"

using hostsim::DragRequest;
using hostsim::FrameDriver;
using hostsim::Pointer;

namespace validate {

namespace {

/// Longest wait for one callback; a drag step under Wine takes milliseconds.
constexpr std::chrono::seconds Patience{10};
/// The target window on the screen, the source window beside it, and the
/// pointer's place there, outside every drop target.
constexpr RECT TargetArea{400, 100, 700, 400};
constexpr RECT SourceArea{0, 100, 300, 400};
constexpr POINT Outside{100, 250};

/// The pointer's `index`th spot in the target window, on the screen.
POINT Spot(std::size_t index)
{
    return {TargetArea.left + 40, TargetArea.top + 30 + 40 * static_cast<LONG>(index)};
}

/// ole32's callbacks on the target window, each made a driver step and
/// written to the log the user's thread waits on.
class DropTarget : public oleframe::ComObject<IDropTarget> {
public:
    DropTarget(FrameDriver& driver, const DragRequest& request,
               const std::function<void()>& stepped, oleframe::CallbackLog& log)
        : _driver(driver),
          _request(request),
          _stepped(stepped),
          _log(log)
    {
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD keys, POINTL point,
                                        DWORD* effect) override
    {
        return Answer("DragEnter", _driver.Enter(*_request.target, keys, HitTest(point)), effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override
    {
        // ole32 asks again at every tick of its loop: a move is what counts.
        if (_last && _last->x == point.x && _last->y == point.y) {
            *effect = _lastEffect;
            return S_OK;
        }
        return Answer("DragOver", _driver.Over(keys, HitTest(point)), effect);
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        _driver.Leave();
        _stepped();
        _last.reset();
        _log.Add("DragLeave");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD keys, POINTL point, DWORD* effect) override
    {
        return Answer("Drop", _driver.Drop(keys, HitTest(point)), effect);
    }

private:
    Pointer HitTest(POINTL point)
    {
        _last = point;
        Pointer at{point, nullptr};
        for (std::size_t i = 0; i < _request.pointers.size(); ++i)
            if (Spot(i).x == point.x && Spot(i).y == point.y)
                at.path = _request.pointers[i].path;
        return at;
    }

    HRESULT Answer(const char* callback, std::optional<unsigned long> effect, DWORD* answer)
    {
        _stepped();
        _lastEffect = static_cast<DWORD>(effect.value_or(0));
        *answer = _lastEffect;
        _log.Add(callback);
        return S_OK;
    }

    FrameDriver& _driver;
    const DragRequest& _request;
    const std::function<void()>& _stepped;
    oleframe::CallbackLog& _log;
    std::optional<POINTL> _last;
    DWORD _lastEffect = 0;
};

/// The user at the desk: plays the request's pointer steps, each awaited.
class User {
public:
    User(const DragRequest& request, const oleframe::CallbackLog& log)
        : _request(request),
          _log(log)
    {
    }

    void Play()
    {
        const bool control = _request.keys & FrameDriver::Control;
        if (control)
            input::PressKey(VK_CONTROL);
        Await("IDropSource::QueryContinueDrag", [] {});
        for (std::size_t i = 0; i < _request.pointers.size(); ++i)
            Await(i == 0 ? "DragEnter" : "DragOver", [i] { input::MovePointer(Spot(i)); });
        switch (_request.ending) {
        case hostsim::Ending::Drop: input::ReleaseButton(); break;
        case hostsim::Ending::Outside:
            Await("DragLeave", [] { input::MovePointer(Outside); });
            input::ReleaseButton();
            break;
        case hostsim::Ending::Cancel:
            input::PressKey(VK_ESCAPE);
            input::ReleaseKey(VK_ESCAPE);
            input::ReleaseButton();
            break;
        }
        if (control)
            input::ReleaseKey(VK_CONTROL);
    }

private:
    /// Acts, then waits for a callback line beginning with `prefix`.
    template <class Act>
    void Await(const char* prefix, Act act)
    {
        const std::size_t from = _log.Size();
        act();
        if (_log.WaitFor(prefix, from, Patience) >= 0)
            return;
        std::fprintf(stderr, "navdnd-validate: ole32 gave no %s within %lld s\n", prefix,
                     static_cast<long long>(Patience.count()));
        for (const std::string& line : _log.Lines())
            std::fprintf(stderr, "  callback so far: %s\n", line.c_str());
        input::LetGoOfEverything();
        std::fflush(stderr);
        std::_Exit(3);
    }

    const DragRequest& _request;
    const oleframe::CallbackLog& _log;
};

/// Whether the source window saw the button pressed, as a drag's gesture begins.
bool pressed = false;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        pressed = true;
    return DefWindowProcW(window, message, wParam, lParam);
}

/// A window over `area`, registered for ole32's drops on `target` (when
/// given) while it lives.
class Window {
public:
    Window(RECT area, IDropTarget* target)
    {
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = WindowProcedure;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"navdnd-validate editor";
            return RegisterClassW(&description);
        }();
        _handle = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(windowClass)),
                                  L"editor", WS_POPUP | WS_VISIBLE, area.left, area.top,
                                  area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        _registered = _handle && (!target || SUCCEEDED(RegisterDragDrop(_handle, target)));
        _target = target != nullptr;
    }
    ~Window()
    {
        if (_registered && _target)
            RevokeDragDrop(_handle);
        if (_handle)
            DestroyWindow(_handle);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Ready() const { return _registered; }

private:
    HWND _handle = nullptr;
    bool _registered = false;
    bool _target = false;
};

/// Presses the button over the source window and dispatches the thread's
/// messages until the window has it: ole32's loop reads the button from then on.
bool PressOverTheSource()
{
    // An earlier play that crashed may have left the button or a key down.
    input::LetGoOfEverything();
    pressed = false;
    input::MovePointer(Outside);
    input::PressButton();
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!pressed && std::chrono::steady_clock::now() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return pressed;
}

/// As the OLE frame ends the drag after DoDragDrop.
void End(FrameDriver& driver, HRESULT result, DWORD effect)
{
    if (result == DRAGDROP_S_DROP)
        driver.End(effect);
    else
        driver.Cancel();
}

} // namespace

const Ole32Frame& Ole32Frame::Instance()
{
    static const Ole32Frame frame;
    return frame;
}

const char* Ole32Frame::Name() const
{
    return "ole";
}

void Ole32Frame::Play(FrameDriver& driver, const DragRequest& request, const conformance::Scenario&,
                      const std::function<void()>& stepped) const
{
    static const HRESULT initialized = OleInitialize(nullptr);
    oleframe::CallbackLog log;
    auto* target = new DropTarget(driver, request, stepped, log);
    {
        Window sourceWindow(SourceArea, nullptr);
        Window window(TargetArea, target);
        if (FAILED(initialized) || !sourceWindow.Ready() || !window.Ready()) {
            std::fprintf(stderr, "navdnd-validate: ole32 takes no drops here (OleInitialize, "
                                 "CreateWindow or RegisterDragDrop failed)\n");
            std::_Exit(3);
        }
        // The button is down before the loop starts, or ole32 drops at once.
        if (!PressOverTheSource()) {
            std::fprintf(stderr,
                         "navdnd-validate: the source window saw no press within "
                         "%lld s\n",
                         static_cast<long long>(Patience.count()));
            input::ReleaseButton();
            std::_Exit(3);
        }
        const bool started = driver.Start(*request.source, request.allowed);
        stepped();
        if (started) {
            std::thread user([&request, &log] { User(request, log).Play(); });
            auto* data = new oleframe::DragData("navdnd-validate");
            auto* source = new oleframe::DropSource(log);
            DWORD effect = 0;
            const HRESULT result = DoDragDrop(data, source, driver.Allowed(), &effect);
            user.join();
            data->Release();
            source->Release();
            End(driver, result, effect);
            stepped();
        }
        input::ReleaseButton();
    }
    target->Release();
}

} // namespace validate
