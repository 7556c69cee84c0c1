// The slots of the module's three classes under the Itanium C++ ABI (g++ and
// MinGW alike), where a pointer to a virtual member holds one plus the
// operation's byte offset in the table. The expected order is the shared list
// that the Microsoft-ABI check reads too.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "ExpectedSlots.h"
#include "PLMENavCCPApproval.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

using expected_slots::Abi;
using expected_slots::ClassSlots;

// Gives the table slot of a virtual member by reading the bits of its member pointer. With 8-byte
// pointers, a first word of 81 means byte offset 80 and so slot 80 / 8 = 10.
template <class Member>
long Slot(Member member)
{
    // The pointer is two words, the function part and the adjustment of the object's address. Only
    // the first is used; another size would mean that this decoding does not apply.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw[2];
    // The bytes are copied because the language has no cast from a member pointer to an integer.
    std::memcpy(raw, &member, sizeof(raw));
    // Table offsets are multiples of the pointer size, so adding one leaves a remainder of 1. A
    // failure here is recorded, but the function still returns a number.
    EXPECT_EQ(raw[0] % static_cast<std::ptrdiff_t>(sizeof(void*)), 1) << "not virtual";
    return static_cast<long>((raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

// Holds the compiler's slot for one operation against the listed one. The assertion leaves only
// this helper, so the calling test goes on to its next operation.
template <class Member>
void ExpectSlot(const ClassSlots& cls, Member member, const std::string& operation)
{
    const long expected = expected_slots::SlotOf(cls, operation, Abi::Itanium);
    ASSERT_NE(expected, -1) << operation << " is not listed for " << cls.className;
    EXPECT_EQ(Slot(member), expected) << cls.className << ": " << operation;
}

// QueryInterface is overloaded, so its address is ambiguous until a cast to one of these types
// selects the overload.
typedef HRESULT (STDMETHODCALLTYPE ZORBaseUnknown::*QueryByIid)(REFIID, void**);
typedef ZORBaseUnknown* (ZORBaseUnknown::*QueryByName)(const char*);

// Every class shares the component base's slots; the destructor takes the two
// between QueryInterface by name and GetMetaObject.
TEST(SlotOrderTest, ComponentBase)
{
    // Any of the three classes would do for the shared slots; this one supplies the list to search
    // and the name in the messages.
    const ClassSlots& any = expected_slots::DropSource;
    const std::vector<std::string>& base = expected_slots::ComponentBase;
    // Stops the test before the fixed indices 0 to 16 could read past a shorter list, and makes a
    // longer list fail until its new entry is checked below.
    ASSERT_EQ(base.size(), 17u) << "an operation of the list is not checked here";
    typedef ZORBaseUnknown B;
    ExpectSlot(any, static_cast<QueryByIid>(&B::QueryInterface), base[0]);
    ExpectSlot(any, &B::AddRef, base[1]);
    ExpectSlot(any, &B::Release, base[2]);
    ExpectSlot(any, &B::GetTypeInfoCount, base[3]);
    ExpectSlot(any, &B::GetTypeInfo, base[4]);
    ExpectSlot(any, &B::GetIDsOfNames, base[5]);
    ExpectSlot(any, &B::Invoke, base[6]);
    ExpectSlot(any, static_cast<QueryByName>(&B::QueryInterface), base[7]);
    // No pointer to a destructor can be formed, so only its place in the list is checked. It fills
    // slots 8 and 9, which puts base[9] in slot 10 and base[16] in slot 17.
    ASSERT_EQ(base[8], expected_slots::Destructor);
    ExpectSlot(any, &B::GetMetaObject, base[9]);
    ExpectSlot(any, &B::IsA, base[10]);
    ExpectSlot(any, &B::IsAKindOf, base[11]);
    ExpectSlot(any, &B::GetImpl, base[12]);
    ExpectSlot(any, &B::SetImpl, base[13]);
    ExpectSlot(any, &B::IsNull, base[14]);
    ExpectSlot(any, &B::IsEqual, base[15]);
    ExpectSlot(any, &B::ChangeComponentState, base[16]);
}

// The identity operations each class overrides stay in the base's slots.
template <class C>
void ExpectIdentitySlots(const ClassSlots& cls)
{
    // Indices 9 to 11 are the same entries that the ComponentBase test checks, so inserting an
    // operation before them means changing both places.
    const std::vector<std::string>& base = expected_slots::ComponentBase;
    ASSERT_GT(base.size(), 11u);
    ExpectSlot(cls, &C::GetMetaObject, base[9]);
    ExpectSlot(cls, &C::IsA, base[10]);
    ExpectSlot(cls, &C::IsAKindOf, base[11]);
}

TEST(SlotOrderTest, DragSource)
{
    typedef ZORPLMNavDropSource S;
    const ClassSlots& cls = expected_slots::DropSource;
    ExpectIdentitySlots<S>(cls);
    const std::vector<std::string>& own = cls.afterBase;
    // The count guards the indices below in both directions: a shorter list would be read past its
    // end, a longer one would hold an unchecked operation.
    ASSERT_EQ(own.size(), 8u) << "an operation of the list is not checked here";
    ExpectSlot(cls, &S::StartDrag, own[0]);
    ExpectSlot(cls, &S::EndDrop, own[1]);
    ExpectSlot(cls, &S::CancelDrag, own[2]);
    ExpectSlot(cls, &S::IsDragged, own[3]);
    ExpectSlot(cls, &S::GetSelectedObjects, own[4]);
    ExpectSlot(cls, &S::CanDrag, own[5]);
    ExpectSlot(cls, &S::UpdateAfterDrop, own[6]);
    ExpectSlot(cls, &S::GetEditorCCPDragLatetype, own[7]);
}

TEST(SlotOrderTest, DropTarget)
{
    typedef ZORPLMNavDropTarget T;
    const ClassSlots& cls = expected_slots::DropTarget;
    ExpectIdentitySlots<T>(cls);
    const std::vector<std::string>& own = cls.afterBase;
    // Adding an operation to the list needs a new line below and a new count here; otherwise the
    // test stops at this point.
    ASSERT_EQ(own.size(), 11u) << "an operation of the list is not checked here";
    ExpectSlot(cls, &T::DragEnter, own[0]);
    ExpectSlot(cls, &T::DragOver, own[1]);
    ExpectSlot(cls, &T::Drop, own[2]);
    ExpectSlot(cls, &T::DragLeave, own[3]);
    ExpectSlot(cls, &T::DragOverRep, own[4]);
    ExpectSlot(cls, &T::DropOverRep, own[5]);
    ExpectSlot(cls, &T::Initialize, own[6]);
    ExpectSlot(cls, &T::FatalErrorIssued, own[7]);
    ExpectSlot(cls, &T::HandleDrop, own[8]);
    ExpectSlot(cls, &T::HandlePaste, own[9]);
    ExpectSlot(cls, &T::GetEditorCCPDragLatetype, own[10]);
}

TEST(SlotOrderTest, ApprovalExtension)
{
    typedef PLMENavCCPApproval A;
    const ClassSlots& cls = expected_slots::ApprovalExtension;
    ExpectIdentitySlots<A>(cls);
    const std::vector<std::string>& own = cls.afterBase;
    // Only the approval's own four operations are counted; the inherited ones are covered through
    // the base list.
    ASSERT_EQ(own.size(), 4u) << "an operation of the list is not checked here";
    ExpectSlot(cls, &A::GetApprovedDragEffects, own[0]);
    ExpectSlot(cls, &A::DoCut, own[1]);
    ExpectSlot(cls, &A::GetApprovedDropEffects, own[2]);
    ExpectSlot(cls, &A::DoPaste, own[3]);
}

} // namespace
