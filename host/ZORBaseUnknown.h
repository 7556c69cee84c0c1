/// @file
/// The component base: reference counting, interface query and class-level
/// allocation for every component of the runtime.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORMetaClass;

namespace hostsim::internal {
class LiveTable;
}

/// Base of every component. Its first seven virtual operations are the COM
/// IDispatch set. A component is created with one reference, for its creator;
/// the last Release destroys it.
///
/// Interface pointers and component pointers are the same address throughout
/// the runtime: every interface and every component class derives from this
/// base through single inheritance.
class ZOR_HOST_API ZORBaseUnknown : public IDispatch {
public:
    ZORBaseUnknown();
    /// A copy is a new component with one reference of its own; the count and
    /// the implementation link are not copied.
    ZORBaseUnknown(const ZORBaseUnknown& other);
    /// Copies nothing: a component keeps its own count and implementation link.
    ZORBaseUnknown& operator=(const ZORBaseUnknown& other);

    /// Success gives the interface with one reference for the caller; failure
    /// leaves *object null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    /// Takes one more reference; answers the new count, which callers do not read.
    ULONG STDMETHODCALLTYPE AddRef() override;
    /// Gives back one reference; the last one destroys the component.
    ULONG STDMETHODCALLTYPE Release() override;
    /// COM's automation operations: components implement no automation, so
    /// there is no type information and the others answer E_NOTIMPL.
    ///@{
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;
    ///@}

    /// The interface of that class name, with one reference for the caller, or null.
    virtual ZORBaseUnknown* QueryInterface(const char* interfaceName);

    virtual ~ZORBaseUnknown();

    /// The meta-class of the object's class.
    virtual ZORMetaClass* GetMetaObject() const;
    /// The name of the object's class.
    virtual const char* IsA() const;
    /// Non-zero when the object's class or one of its ancestors is named `className`.
    virtual int IsAKindOf(const char* className) const;

    /// The object an extension implements its interface for, or null.
    virtual ZORBaseUnknown* GetImpl(int level = 0) const;
    /// Links an extension to the object it serves; the link holds a reference.
    virtual void SetImpl(ZORBaseUnknown* impl, int level = 0);
    /// Non-zero for the runtime's null object only.
    virtual int IsNull() const;
    /// Non-zero when `other` is this very component.
    virtual int IsEqual(const ZORBaseUnknown* other) const;
    /// Moves the component between the runtime's life-cycle states; the module
    /// does not call it.
    virtual void ChangeComponentState(int from, int to, int flags = 0);

    /// The meta-class of ZORBaseUnknown, at the root of every class chain.
    static ZORMetaClass* MetaObject();

    /// Class-level allocation. May yield null, in which case `new` constructs nothing.
    static void* operator new(std::size_t size) noexcept;
    /// Gives back storage that operator new gave.
    static void operator delete(void* storage);

protected:
    /// Answers `iid` from this object's own class chain, without extensions.
    HRESULT QueryOwnInterface(REFIID iid, void** object);
    /// True when the runtime refuses this query before it is looked at.
    bool QueryRefused(REFIID iid) const;

private:
    friend class hostsim::internal::LiveTable;

    /// The runtime's notes on a live component, kept in it so that making,
    /// handing out and releasing it touch no memory but its own. `call`,
    /// `step` and `released` index the runtime's names, 0 for none.
    struct LiveNotes {
        std::uint64_t serial : 40;  ///< its number in the order of making
        std::uint64_t call : 8;     ///< the host call that last handed it out
        std::uint64_t step : 8;     ///< the drag step running then, or when it was made
        std::uint64_t released : 8; ///< the last drag step that released it
    };

    ULONG _refCount;
    /// Its place among the runtime's live components.
    mutable std::uint32_t _liveSlot;
    ZORBaseUnknown* _impl;
    mutable LiveNotes _liveNotes;
};
