// The slots of the module's three classes under the Itanium C++ ABI (g++ and
// MinGW alike), where a pointer to a virtual member holds one plus the
// operation's byte offset in the table. The expected order is the shared list
// that the Microsoft-ABI check reads too; the members are paired with it as
// the conformance kit pairs them.
#include <gtest/gtest.h>

#include <vector>

#include "ExpectedSlots.h"
#include "PLMENavCCPApproval.h"
#include "SlotCheck.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

using conformance::MemberSlot;
using conformance::SlotOfMember;
using expected_slots::ClassSlots;

// Each member in the slot the list gives its operation.
void ExpectSlots(const ClassSlots& cls, const std::vector<MemberSlot>& members)
{
    for (const MemberSlot& member : members) {
        const long expected =
            expected_slots::SlotOf(cls, member.operation, expected_slots::Abi::Itanium);
        ASSERT_NE(expected, -1) << member.operation << " is not listed for " << cls.className;
        EXPECT_EQ(member.slot, expected) << cls.className << ": " << member.operation;
    }
}

// The identity operations and every operation a class adds are paired.
void ExpectEveryOwnSlot(const ClassSlots& cls, const std::vector<MemberSlot>& members)
{
    ASSERT_EQ(members.size(), 3 + cls.afterBase.size())
        << "an operation of the list is not checked here";
    ExpectSlots(cls, members);
}

// QueryInterface is overloaded, so its address is ambiguous until a cast to one of these types
// selects the overload.
typedef HRESULT (STDMETHODCALLTYPE ZORBaseUnknown::*QueryByIid)(REFIID, void**);
typedef ZORBaseUnknown* (ZORBaseUnknown::*QueryByName)(const char*);

// Every class shares the component base's slots; the destructor takes the two
// between QueryInterface by name and GetMetaObject.
TEST(SlotOrderTest, ComponentBase)
{
    const std::vector<std::string>& base = expected_slots::ComponentBase;
    ASSERT_EQ(base.size(), 17u) << "an operation of the list is not checked here";
    ASSERT_EQ(base[8], expected_slots::Destructor);
    typedef ZORBaseUnknown B;
    ExpectSlots(
        expected_slots::DropSource,
        {SlotOfMember(static_cast<QueryByIid>(&B::QueryInterface), base[0]),
         SlotOfMember(&B::AddRef, base[1]), SlotOfMember(&B::Release, base[2]),
         SlotOfMember(&B::GetTypeInfoCount, base[3]), SlotOfMember(&B::GetTypeInfo, base[4]),
         SlotOfMember(&B::GetIDsOfNames, base[5]), SlotOfMember(&B::Invoke, base[6]),
         SlotOfMember(static_cast<QueryByName>(&B::QueryInterface), base[7]),
         SlotOfMember(&B::GetMetaObject, base[9]), SlotOfMember(&B::IsA, base[10]),
         SlotOfMember(&B::IsAKindOf, base[11]), SlotOfMember(&B::GetImpl, base[12]),
         SlotOfMember(&B::SetImpl, base[13]), SlotOfMember(&B::IsNull, base[14]),
         SlotOfMember(&B::IsEqual, base[15]), SlotOfMember(&B::ChangeComponentState, base[16])});
}

TEST(SlotOrderTest, DragSource)
{
    ExpectEveryOwnSlot(expected_slots::DropSource, conformance::SourceSlots<ZORPLMNavDropSource>());
}

TEST(SlotOrderTest, DropTarget)
{
    ExpectEveryOwnSlot(expected_slots::DropTarget, conformance::TargetSlots<ZORPLMNavDropTarget>());
}

TEST(SlotOrderTest, ApprovalExtension)
{
    typedef PLMENavCCPApproval A;
    const ClassSlots& cls = expected_slots::ApprovalExtension;
    const std::vector<std::string>& own = cls.afterBase;
    std::vector<MemberSlot> members = conformance::IdentitySlots<A>();
    members.insert(members.end(), {SlotOfMember(&A::GetApprovedDragEffects, own[0]),
                                   SlotOfMember(&A::DoCut, own[1]),
                                   SlotOfMember(&A::GetApprovedDropEffects, own[2]),
                                   SlotOfMember(&A::DoPaste, own[3])});
    ExpectEveryOwnSlot(cls, members);
}

} // namespace
