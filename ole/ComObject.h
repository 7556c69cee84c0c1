// IUnknown for the OLE frame's own COM objects, each of which implements one
// interface.
#pragma once

#include <windows.h>

#include <atomic>

namespace oleframe {

/// Counts the frame's COM objects alive in the process, so that a test can
/// tell that ole32 gave back every reference it took.
int ComObjectsAlive();

namespace detail {
std::atomic<int>& LiveComObjects();
}

/// Created with one reference for its creator; deletes itself when the last
/// reference is released. ole32 may take and release references on any thread.
template <class Interface>
class ComObject : public Interface {
public:
    ComObject() { ++detail::LiveComObjects(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != __uuidof(Interface)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() { --detail::LiveComObjects(); }

private:
    std::atomic<ULONG> _references{1};
};

} // namespace oleframe
