// The COM conventions the component base is built on: on Windows the SDK's
// own types and constants, elsewhere declarations of the same layout.
#include <gtest/gtest.h>

#include <cstddef>

#include "Component.h"
#include "HostTest.h"
#include "ZORCom.h"
#include "ZORIPLMComponent.h"
#include "ZORIPLMNavOccurrence.h"

#ifdef _WIN32
#include <oleidl.h>
#include <winuser.h>
#endif

// Pins at compile time the values and sizes that callers of the COM interfaces rely on, so a
// mismatch stops the build. The test then uses a component through a plain IUnknown pointer and
// follows its reference count from 1 at creation up to 3 and down to 0, where the component is
// gone.
static_assert(DROPEFFECT_COPY == 1 && DROPEFFECT_MOVE == 2 && DROPEFFECT_LINK == 4,
              "drop-effect bits");
static_assert(MK_CONTROL == 8, "the Control key bit");
static_assert(sizeof(GUID) == 16 && offsetof(GUID, Data4) == 8, "GUID layout");
static_assert(sizeof(HRESULT) == 4 && static_cast<HRESULT>(E_FAIL) < 0, "result codes");
static_assert(sizeof(POINTL) == 8, "POINTL layout");
#ifdef _WIN32
// Compiled against the SDK's own declarations.
static_assert(DROPEFFECT_COPY == 1 && DROPEFFECT_MOVE == 2 && DROPEFFECT_LINK == 4 &&
                  MK_CONTROL == 0x0008,
              "the SDK's values");
static_assert(sizeof(unsigned long) == 4, "unsigned long is 32-bit on Windows");
#endif

namespace {

class ComContractTest : public HostTest {};

TEST_F(ComContractTest, ComponentBehavesThroughAPlainIUnknown)
{
    hostsim::Component* component = new hostsim::Component("c");
    IUnknown* unknown = component;
    EXPECT_EQ(unknown->AddRef(), 2u);
    void* queried = nullptr;
    EXPECT_EQ(unknown->QueryInterface(IID_ZORIPLMComponent, &queried), S_OK);
    EXPECT_EQ(queried, static_cast<void*>(static_cast<ZORIPLMComponent*>(component)));
    EXPECT_EQ(hostsim::control::RefCount(component), 3u);
    // Starts non-null to show that a failed query clears the output.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(unknown->QueryInterface(IID_ZORIPLMNavOccurrence, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // Released through the queried interface, yet the same count drops, from 3 to 2.
    EXPECT_EQ(static_cast<IUnknown*>(queried)->Release(), 2u);
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(unknown->Release(), 0u);
    EXPECT_FALSE(hostsim::control::IsAlive(component));
}

} // namespace
