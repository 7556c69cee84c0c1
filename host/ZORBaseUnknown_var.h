// Handles: a component pointer plus a reference of the handle's own.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORHostExport.h"

/// Holds a component with a reference of its own, given back when the handle
/// is reassigned or destroyed. Test it with operator! before use.
class ZOR_HOST_API ZORBaseUnknown_var {
public:
    ZORBaseUnknown_var(ZORBaseUnknown* component = nullptr);
    ZORBaseUnknown_var(const ZORBaseUnknown_var& other);
    /// Takes over the other's reference and leaves it null.
    ZORBaseUnknown_var(ZORBaseUnknown_var&& other) noexcept;
    ZORBaseUnknown_var& operator=(const ZORBaseUnknown_var& other);
    ZORBaseUnknown_var& operator=(ZORBaseUnknown* component);
    virtual ~ZORBaseUnknown_var();

    /// Non-zero when the handle holds nothing.
    int operator!() const;
    ZORBaseUnknown* operator->() const;
    operator ZORBaseUnknown*() const;

    /// The runtime's error for a handle used while null.
    [[noreturn]] static void ThrowErrorNullVar();

protected:
    /// Holds `component` queried for `iid`, or null when the query fails.
    void HoldQueried(IUnknown* component, REFIID iid);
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
    ZORInterface_var(ZORBaseUnknown* component = nullptr) { __CastTo(component); }
    ZORInterface_var(const ZORInterface_var& other) = default;
    ZORInterface_var& operator=(const ZORInterface_var& other) = default;
    ZORInterface_var& operator=(ZORBaseUnknown* component)
    {
        __CastTo(component);
        return *this;
    }

    I* operator->() const
    {
        if (!Get())
            ThrowErrorNullVar();
        return static_cast<I*>(Get());
    }
    operator I*() const { return static_cast<I*>(Get()); }

private:
    void __CastTo(IUnknown* component) { HoldQueried(component, I::InterfaceId()); }
};
