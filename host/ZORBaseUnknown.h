// The component base: reference counting, interface query and class-level
// allocation for every component of the runtime.
#pragma once

#include <cstddef>

#include "ZORCom.h"
#include "ZORHostExport.h"

class ZORMetaClass;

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
    ZORBaseUnknown& operator=(const ZORBaseUnknown& other);

    /// Success gives the interface with one reference for the caller; failure
    /// leaves *object null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    /// The interface of that class name, with one reference for the caller, or null.
    virtual ZORBaseUnknown* QueryInterface(const char* interfaceName);

    virtual ~ZORBaseUnknown();

    virtual ZORMetaClass* GetMetaObject() const;
    virtual const char* IsA() const;
    virtual int IsAKindOf(const char* className) const;

    /// The object an extension implements its interface for, or null.
    virtual ZORBaseUnknown* GetImpl(int level = 0) const;
    /// Links an extension to the object it serves; the link holds a reference.
    virtual void SetImpl(ZORBaseUnknown* impl, int level = 0);
    virtual int IsNull() const;
    virtual int IsEqual(const ZORBaseUnknown* other) const;
    virtual void ChangeComponentState(int from, int to, int flags = 0);

    static ZORMetaClass* MetaObject();

    /// Class-level allocation. May yield null, in which case `new` constructs nothing.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* storage);

protected:
    /// Answers `iid` from this object's own class chain, without extensions.
    HRESULT QueryOwnInterface(REFIID iid, void** object);
    /// True when the runtime refuses this query before it is looked at.
    bool QueryRefused(REFIID iid) const;

private:
    ULONG _refCount;
    ZORBaseUnknown* _impl;
};
