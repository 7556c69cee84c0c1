// The component runtime: meta-classes, the component base, handles,
// late-typed objects, the interface dictionary and interface adapters.
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "PLMIEditorCCPDragInteraction.h"
#include "ToCreateBOA.h"
#include "ZORBaseUnknown.h"
#include "ZORBaseUnknown_var.h"
#include "ZORFillDictionary.h"
#include "ZORIPLMComponent.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORMetaClass.h"
#include "ZORObject.h"
#include "ZORPathElement.h"
#include "control/Faults.h"
#include "control/Journal.h"
#include "internal/Dictionary.h"
#include "internal/FaultPlan.h"
#include "internal/Interactions.h"
#include "internal/LiveRegistry.h"
#include "internal/MetaObject.h"

using hostsim::control::Labelled;
using hostsim::control::Op;
using hostsim::control::RecordCall;
using hostsim::control::ShouldFail;
using hostsim::internal::Dictionary;
using hostsim::internal::FaultPlan;
using hostsim::internal::LiveRegistry;
using hostsim::internal::NameOf;

#ifndef _WIN32
extern "C" const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
#endif
// Queries and dictionary entries compare these ids by value, so a module must be built with the
// same ones to be answered.
extern "C" const IID IID_ZORIPLMComponent = {
    0x7A0C1E01, 0x5C3B, 0x4A10, {0x9E, 0x21, 0x50, 0x4C, 0x4D, 0x43, 0x4F, 0x4D}};
extern "C" const IID IID_ZORIPLMNavOccurrence = {
    0x7A0C1E02, 0x5C3B, 0x4A10, {0x9E, 0x21, 0x4E, 0x41, 0x56, 0x4F, 0x43, 0x43}};
extern "C" const IID IID_PLMIEditorCCPDragInteraction = {
    0x7A0C1E03, 0x5C3B, 0x4A10, {0x9E, 0x21, 0x43, 0x43, 0x50, 0x44, 0x52, 0x47}};

// ---- meta-classes

ZORMetaClass::ZORMetaClass(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                           const char* lateType, const char* framework, long size, const GUID& id)
    : _className(hostsim::internal::Intern(className)),
      _kind(kind),
      _parent(parent),
      _lateType(hostsim::internal::Intern(lateType)),
      _framework(hostsim::internal::Intern(framework)),
      _size(size),
      _id(id)
{
}

const GUID& ZORMetaClass::GetId() const
{
    return _id;
}
const char* ZORMetaClass::GetName() const
{
    return _className;
}
ZORMetaClass* ZORMetaClass::GetParent() const
{
    return _parent;
}
ENUMTypeOfClass ZORMetaClass::GetKind() const
{
    return _kind;
}
const char* ZORMetaClass::GetLateType() const
{
    return _lateType;
}
const char* ZORMetaClass::GetFramework() const
{
    return _framework;
}
long ZORMetaClass::GetSize() const
{
    return _size;
}

// A class counts as a kind of itself. A null argument gives 0, as the walk stops before it
// compares null.
int ZORMetaClass::IsAKindOf(const ZORMetaClass* other) const
{
    for (const ZORMetaClass* meta = this; meta; meta = meta->_parent)
        if (meta == other)
            return 1;
    return 0;
}

int ZORMetaClass::IsAKindOf(const char* className) const
{
    if (!className)
        return 0;
    for (const ZORMetaClass* meta = this; meta; meta = meta->_parent)
        if (std::strcmp(meta->_className, className) == 0)
            return 1;
    return 0;
}

ZORMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                     ZORMetaClass* parent, const char* lateType,
                                     const char* framework, long size)
{
    RecordCall("fct_RetrieveMetaObject", className, static_cast<int>(kind), NameOf(parent),
               lateType, framework, size);
    return hostsim::internal::FindOrCreateMeta(className, kind, parent, lateType, framework, size,
                                               nullptr);
}

// ---- the component base

ZORBaseUnknown::ZORBaseUnknown()
    : _refCount(1),
      _liveSlot(0),
      _impl(nullptr),
      _liveNotes{0, 0, 0, 0}
{
    // The count starts at 1, which is the creator's own reference. The count's address goes along
    // so that the registry can read it later.
    hostsim::internal::NoteMade(this, &_refCount);
}

// A copy is a component of its own: it starts with a count of 1, no implementation link and its
// own live entry.
ZORBaseUnknown::ZORBaseUnknown(const ZORBaseUnknown&) : ZORBaseUnknown() {}

// A component's count and implementation link are its own: assignment copies
// neither, so assigning a component to itself changes nothing.
// cppcheck-suppress operatorEqVarError
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
ZORBaseUnknown& ZORBaseUnknown::operator=(const ZORBaseUnknown&)
{
    return *this;
}

// The count a destroyed component is left with. Its storage stays in the
// quarantine for a while, so a later Release finds the mark rather than freed
// memory.
static const ULONG DestroyedMark = 0xDEADDEADU;

ZORBaseUnknown::~ZORBaseUnknown()
{
    if (_impl)
        _impl->Release();
    // Done here and not in Release, so that a component deleted directly also leaves the live
    // table.
    LiveRegistry::Instance().live.Erase(this);
    // Volatile: the store must survive although the object ends here.
    *static_cast<volatile ULONG*>(&_refCount) = DestroyedMark;
}

bool ZORBaseUnknown::QueryRefused(REFIID iid) const
{
    for (const auto& refused : FaultPlan::Instance().refusedQueries)
        if (refused.first == this && refused.second == iid)
            return true;
    return ShouldFail(Op::Query);
}

HRESULT ZORBaseUnknown::QueryOwnInterface(REFIID iid, void** object)
{
    bool answers = iid == IID_IUnknown;
    // A component answers for the id of its own class and of each class above it; IUnknown needs
    // no match.
    for (const ZORMetaClass* meta = GetMetaObject(); meta && !answers; meta = meta->GetParent())
        answers = meta->GetId() == iid;
    if (!answers)
        return E_NOINTERFACE;
    AddRef();
    *object = this;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ZORBaseUnknown::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (QueryRefused(iid))
        return E_NOINTERFACE;
    HRESULT rc = QueryOwnInterface(iid, object);
    // What the component does not answer itself goes to its implementation, if it has one. An
    // adapter made by ToCreateBOA thus answers for the object it extends.
    if (FAILED(rc) && _impl)
        rc = _impl->QueryInterface(iid, object);
    return SUCCEEDED(rc) ? hostsim::control::SuccessCode(Op::Query) : rc;
}

// Looks at the class chain alone: neither the implementation nor the planned refusals are asked.
// The caller owns the reference added.
ZORBaseUnknown* ZORBaseUnknown::QueryInterface(const char* interfaceName)
{
    if (!GetMetaObject()->IsAKindOf(interfaceName))
        return nullptr;
    AddRef();
    return this;
}

ULONG STDMETHODCALLTYPE ZORBaseUnknown::AddRef()
{
    return ++_refCount;
}

ULONG STDMETHODCALLTYPE ZORBaseUnknown::Release()
{
    // Comes before the count is touched: a decrement would change the mark, and the next surplus
    // Release would not be recognised.
    if (_refCount == DestroyedMark) {
        hostsim::internal::RecordReleaseOfDestroyed(this);
        return 0;
    }
    hostsim::internal::NoteReleased(this);
    if (--_refCount == 0) {
        // NoteDying reads the class and the node's name, so it must come before the delete starts
        // taking the object apart.
        hostsim::internal::NoteDying(this);
        delete this;
        // A constant, because the member can no longer be read as a count: the destructor has left
        // the mark in it.
        return 0;
    }
    return _refCount;
}

// No type information is offered, so the count is 0 and the three calls below return E_NOTIMPL.
HRESULT STDMETHODCALLTYPE ZORBaseUnknown::GetTypeInfoCount(UINT* count)
{
    if (count)
        *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ZORBaseUnknown::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ZORBaseUnknown::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ZORBaseUnknown::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                                 EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// The root of the class chain: its null parent ends the walks up through GetParent.
HOSTSIM_META_OBJECT(ZORBaseUnknown, Implementation, nullptr)

const char* ZORBaseUnknown::IsA() const
{
    return GetMetaObject()->GetName();
}
int ZORBaseUnknown::IsAKindOf(const char* className) const
{
    return GetMetaObject()->IsAKindOf(className);
}

ZORBaseUnknown* ZORBaseUnknown::GetImpl(int) const
{
    return _impl;
}

void ZORBaseUnknown::SetImpl(ZORBaseUnknown* impl, int)
{
    // The new implementation gets its reference before the old one loses its own, so setting the
    // same one again does not destroy it. Null removes the link.
    if (impl)
        impl->AddRef();
    if (_impl)
        _impl->Release();
    _impl = impl;
}

int ZORBaseUnknown::IsNull() const
{
    return 0;
}
int ZORBaseUnknown::IsEqual(const ZORBaseUnknown* other) const
{
    return other == this;
}
void ZORBaseUnknown::ChangeComponentState(int, int, int) {}

// Being noexcept, it may return null; the new expression then skips the constructor and yields
// null, which callers must test. The storage comes from malloc because the quarantine gives it
// back with free.
void* ZORBaseUnknown::operator new(std::size_t size) noexcept
{
    FaultPlan& s = FaultPlan::Instance();
    bool fails = ShouldFail(Op::Allocation);
    if (s.failedAllocationSize == size)
        fails = true;
    // Counts allocations while ToCreateBOA builds the named extension. With nth at 2, the first
    // passes, the second fails and the third passes. The increment stands last so that other
    // extensions do not add to the count.
    if (!s.creating.empty() && s.creationFault && s.creationFault->extension == s.creating &&
        ++s.creationAllocations == s.creationFault->nth)
        fails = true;
    return fails ? nullptr : std::malloc(size);
}

void ZORBaseUnknown::operator delete(void* storage)
{
    hostsim::internal::Quarantine(storage);
}

// ---- handles

ZORBaseUnknown_var::ZORBaseUnknown_var(ZORBaseUnknown* component) : _component(nullptr)
{
    // Hold releases what _component points to, so it must be null before this first call.
    Hold(component);
}

ZORBaseUnknown_var::ZORBaseUnknown_var(const ZORBaseUnknown_var& other) : _component(nullptr)
{
    Hold(other._component);
}

ZORBaseUnknown_var::ZORBaseUnknown_var(ZORBaseUnknown_var&& other) noexcept
    : _component(other._component)
{
    // The reference moves over with the count unchanged; emptying the source keeps its destructor
    // from releasing it.
    other._component = nullptr;
}

// Hold takes the new reference before it gives back the old one, so a handle
// assigned to itself keeps its component.
// cppcheck-suppress operatorEqVarError
// NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
ZORBaseUnknown_var& ZORBaseUnknown_var::operator=(const ZORBaseUnknown_var& other)
{
    Hold(other._component);
    return *this;
}

ZORBaseUnknown_var& ZORBaseUnknown_var::operator=(ZORBaseUnknown* component)
{
    Hold(component);
    return *this;
}

ZORBaseUnknown_var::~ZORBaseUnknown_var()
{
    Hold(nullptr);
}

void ZORBaseUnknown_var::Hold(ZORBaseUnknown* component)
{
    if (component)
        component->AddRef();
    if (_component)
        _component->Release();
    _component = component;
}

// Replaces the held component with what the query yields. A null component or a refused query
// leaves the handle empty.
void ZORBaseUnknown_var::HoldQueried(IUnknown* component, REFIID iid)
{
    void* queried = nullptr;
    if (component)
        component->QueryInterface(iid, &queried);
    // The old component is let go after the query, because it may be the very one queried and this
    // handle may hold its last reference.
    if (_component)
        _component->Release();
    // The query's reference becomes the handle's own.
    _component = static_cast<ZORBaseUnknown*>(queried);
}

int ZORBaseUnknown_var::operator!() const
{
    return _component == nullptr;
}

ZORBaseUnknown* ZORBaseUnknown_var::operator->() const
{
    if (!_component)
        ThrowErrorNullVar();
    return _component;
}

// Lends the pointer without adding a reference, so it must not be used once the last reference is
// gone.
ZORBaseUnknown_var::operator ZORBaseUnknown*() const
{
    return _component;
}
ZORBaseUnknown* ZORBaseUnknown_var::Get() const
{
    return _component;
}

void ZORBaseUnknown_var::ThrowErrorNullVar()
{
    throw std::logic_error("ZORBaseUnknown_var: null handle used");
}

// ---- late-typed objects, the dictionary and adapters

ZORObject::ZORObject(const char* lateType, const char* reserved)
    : _lateType(hostsim::internal::Intern(lateType))
{
    // Kept in a list of its own, and only while journaling. A null late type is shown as "", a
    // null `reserved` as null.
    if (hostsim::control::IsJournaling())
        LiveRegistry::Instance().lateTypedObjects.push_back(
            hostsim::control::Call("ZORObject", '"' + std::string(lateType ? lateType : "") + '"',
                                   reserved ? '"' + std::string(reserved) + '"' : "null"));
}

ZORObject::~ZORObject() = default;

const char* ZORObject::GetLateType() const
{
    return _lateType;
}

HOSTSIM_META_OBJECT(ZORObject, Implementation, ZORBaseUnknown::MetaObject())

HRESULT STDMETHODCALLTYPE ZORObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (QueryRefused(iid))
        return E_NOINTERFACE;
    if (SUCCEEDED(QueryOwnInterface(iid, object)))
        return hostsim::control::SuccessCode(Op::Query);
    const auto& dictionary = Dictionary::Instance().entries;
    // Only what the object does not answer itself is looked up. Walking backwards makes the latest
    // entry for a late type and interface win.
    for (auto entry = dictionary.rbegin(); entry != dictionary.rend(); ++entry) {
        if (entry->lateType != _lateType || entry->iid != iid)
            continue;
        IUnknown* adapter = entry->creation(this, nullptr);
        // A failed creation ends the search; an older matching entry is not tried instead.
        if (!adapter)
            return E_NOINTERFACE;
        *object = iid == IID_PLMIEditorCCPDragInteraction
                      ? hostsim::internal::Watched(adapter, _lateType)
                      : adapter;
        hostsim::internal::NoteHandedOut(static_cast<ZORBaseUnknown*>(*object),
                                         "ZORObject::QueryInterface");
        return hostsim::control::SuccessCode(Op::Query);
    }
    return E_NOINTERFACE;
}

// The constructor's whole work is to journal the call and add one dictionary entry. `creation`
// arrives as a plain pointer and must point to a function of type CreationFunction, as
// ZORObject::QueryInterface calls it.
ZORFillDictionary::ZORFillDictionary(const ZORMetaClass* extension, const ZORMetaClass* itf,
                                     void* creation, void* reserved, int flags)
{
    RecordCall("ZORFillDictionary", NameOf(extension), NameOf(itf), creation, reserved, flags);
    if (!extension || !itf || !creation)
        return;
    Dictionary::Instance().entries.push_back(
        {hostsim::internal::Intern(extension->GetLateType()), itf->GetId(),
         reinterpret_cast<hostsim::internal::CreationFunction>(creation)});
}

// Makes an adapter with `create` and links it to `object`; `second` and `iid` go to the journal
// alone. The caller owns the adapter's first reference.
IUnknown* ToCreateBOA(ZORBaseUnknown* object, ZORBaseUnknown* second, ZORMetaClass* extension,
                      const GUID& iid, ZORBaseUnknown* (*create)())
{
    RecordCall("ToCreateBOA", Labelled("object", static_cast<void*>(object)),
               Labelled("second", static_cast<void*>(second)),
               Labelled("extension", NameOf(extension)),
               Labelled("interface", iid == IID_PLMIEditorCCPDragInteraction
                                         ? "IID_PLMIEditorCCPDragInteraction"
                                         : "other IID"));
    // Saved and restored: an extension's constructor may create another one.
    FaultPlan& s = FaultPlan::Instance();
    std::string outer = std::exchange(s.creating, NameOf(extension));
    // The count starts at 0 for this extension. If an outer one had made 2 allocations, it goes on
    // from 2 after the inner one is done.
    int outerAllocations = std::exchange(s.creationAllocations, 0);
    ZORBaseUnknown* adapter = create ? create() : nullptr;
    // Restored before the null test, so that a failed creation does not leave its name behind for
    // later allocations.
    s.creating = std::move(outer);
    s.creationAllocations = outerAllocations;
    if (!adapter)
        return nullptr;
    // SetImpl takes a reference, so the object stays alive while the adapter that answers for it
    // is linked to it.
    adapter->SetImpl(object);
    hostsim::internal::NoteHandedOut(adapter, "ToCreateBOA");
    return adapter;
}

// ---- host interfaces

HOSTSIM_META_OBJECT(ZORIPLMComponent, Interface, ZORBaseUnknown::MetaObject(),
                    &IID_ZORIPLMComponent)
HOSTSIM_META_OBJECT(ZORIPLMNavOccurrence, Interface, ZORBaseUnknown::MetaObject(),
                    &IID_ZORIPLMNavOccurrence)

HOSTSIM_META_FUNCTION(hostsim::internal::InteractionMeta, "PLMIEditorCCPDragInteraction", Interface,
                      ZORBaseUnknown::MetaObject(), &IID_PLMIEditorCCPDragInteraction)
HOSTSIM_JOURNALED_META_OBJECT(PLMIEditorCCPDragInteraction, hostsim::internal::InteractionMeta)

HOSTSIM_META_FUNCTION(hostsim::internal::PathElementMeta, "ZORPathElement", Implementation,
                      ZORBaseUnknown::MetaObject())
HOSTSIM_JOURNALED_META_OBJECT(ZORPathElement, hostsim::internal::PathElementMeta)
