/// @file
/// Handles: a component pointer plus a reference of the handle's own.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

/// Holds a component with a reference of its own, given back when the handle
/// is reassigned or destroyed. Test it with operator! before use.
class ZOR_HOST_API ZORBaseUnknown_var {
public:
    /// Holds `component`, which may be null, with a reference of its own.
    ZORBaseUnknown_var(ZORBaseUnknown* component = nullptr);
    /// Holds the other's component with a reference of its own.
    ZORBaseUnknown_var(const ZORBaseUnknown_var& other);
    /// Takes over the other's reference and leaves it null.
    ZORBaseUnknown_var(ZORBaseUnknown_var&& other) noexcept;
    /// Takes a reference to the new component, then gives back the old one's.
    ///@{
    ZORBaseUnknown_var& operator=(const ZORBaseUnknown_var& other);
    ZORBaseUnknown_var& operator=(ZORBaseUnknown* component);
    ///@}
    /// Gives back the handle's reference.
    virtual ~ZORBaseUnknown_var();

    /// Non-zero when the handle holds nothing.
    int operator!() const;
    /// The component; ThrowErrorNullVar when the handle is null.
    ZORBaseUnknown* operator->() const;
    /// The component, or null; borrowed: no reference for the caller.
    operator ZORBaseUnknown*() const;

    /// The runtime's error for a handle used while null.
    [[noreturn]] static void ThrowErrorNullVar();

protected:
    /// Holds `component` queried for `iid`, or null when the query fails.
    void HoldQueried(IUnknown* component, REFIID iid);
    /// The component, or null; borrowed.
    ZORBaseUnknown* Get() const;

private:
    void Hold(ZORBaseUnknown* component);

    ZORBaseUnknown* _component;
};

/// A handle to interface I: assigning a component pointer queries it for I.
/// I names its identifier through the static InterfaceId().
template <class I>
class ZORInterface_var : public ZORBaseUnknown_var {
public:
    /// Holds `component` queried for I, or null when it is null or the query
    /// fails; the query's reference is the handle's own.
    ZORInterface_var(ZORBaseUnknown* component = nullptr) { __CastTo(component); }
    /// Holds the other's interface with a reference of its own.
    ZORInterface_var(const ZORInterface_var& other) = default;
    /// Takes a reference to the other's interface, then gives back its own.
    ZORInterface_var& operator=(const ZORInterface_var& other) = default;
    /// Gives back what it held and holds `component` queried for I, or null.
    ZORInterface_var& operator=(ZORBaseUnknown* component)
    {
        __CastTo(component);
        return *this;
    }

    /// The interface; ThrowErrorNullVar when the handle is null.
    I* operator->() const
    {
        if (!Get())
            ThrowErrorNullVar();
        return static_cast<I*>(Get());
    }
    /// The interface, or null; borrowed: no reference for the caller.
    operator I*() const { return static_cast<I*>(Get()); }

private:
    void __CastTo(IUnknown* component) { HoldQueried(component, I::InterfaceId()); }
};
