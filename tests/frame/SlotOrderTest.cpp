// The order of the virtual operations of the module's three classes. Other
// modules call these operations by slot, so the order is a contract. Under the
// Itanium C++ ABI (g++ and MinGW alike) a pointer to a virtual member holds
// one plus the operation's byte offset in the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "PLMENavCCPApproval.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace {

template <class Member>
std::ptrdiff_t Slot(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof(raw));
    EXPECT_EQ(raw[0] % static_cast<std::ptrdiff_t>(sizeof(void*)), 1) << "not virtual";
    return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

typedef HRESULT (STDMETHODCALLTYPE ZORBaseUnknown::*QueryByIid)(REFIID, void**);
typedef ZORBaseUnknown* (ZORBaseUnknown::*QueryByName)(const char*);

// The component base: the COM IDispatch set, then the runtime's own; the
// destructor takes two slots between QueryInterface by name and GetMetaObject.
TEST(SlotOrderTest, ComponentBase)
{
    EXPECT_EQ(Slot(static_cast<QueryByIid>(&ZORBaseUnknown::QueryInterface)), 0);
    EXPECT_EQ(Slot(&ZORBaseUnknown::AddRef), 1);
    EXPECT_EQ(Slot(&ZORBaseUnknown::Release), 2);
    EXPECT_EQ(Slot(&ZORBaseUnknown::GetTypeInfoCount), 3);
    EXPECT_EQ(Slot(&ZORBaseUnknown::GetTypeInfo), 4);
    EXPECT_EQ(Slot(&ZORBaseUnknown::GetIDsOfNames), 5);
    EXPECT_EQ(Slot(&ZORBaseUnknown::Invoke), 6);
    EXPECT_EQ(Slot(static_cast<QueryByName>(&ZORBaseUnknown::QueryInterface)), 7);
    EXPECT_EQ(Slot(&ZORBaseUnknown::GetMetaObject), 10);
    EXPECT_EQ(Slot(&ZORBaseUnknown::IsA), 11);
    EXPECT_EQ(Slot(&ZORBaseUnknown::IsAKindOf), 12);
    EXPECT_EQ(Slot(&ZORBaseUnknown::GetImpl), 13);
    EXPECT_EQ(Slot(&ZORBaseUnknown::SetImpl), 14);
    EXPECT_EQ(Slot(&ZORBaseUnknown::IsNull), 15);
    EXPECT_EQ(Slot(&ZORBaseUnknown::IsEqual), 16);
    EXPECT_EQ(Slot(&ZORBaseUnknown::ChangeComponentState), 17);
}

const std::ptrdiff_t FirstAfterBase = 18;

TEST(SlotOrderTest, DragSource)
{
    typedef ZORPLMNavDropSource S;
    EXPECT_EQ(Slot(&S::GetMetaObject), 10);
    EXPECT_EQ(Slot(&S::IsA), 11);
    EXPECT_EQ(Slot(&S::IsAKindOf), 12);
    EXPECT_EQ(Slot(&S::StartDrag), FirstAfterBase);
    EXPECT_EQ(Slot(&S::EndDrop), FirstAfterBase + 1);
    EXPECT_EQ(Slot(&S::CancelDrag), FirstAfterBase + 2);
    EXPECT_EQ(Slot(&S::IsDragged), FirstAfterBase + 3);
    EXPECT_EQ(Slot(&S::GetSelectedObjects), FirstAfterBase + 4);
    EXPECT_EQ(Slot(&S::CanDrag), FirstAfterBase + 5);
    EXPECT_EQ(Slot(&S::UpdateAfterDrop), FirstAfterBase + 6);
    EXPECT_EQ(Slot(&S::GetEditorCCPDragLatetype), FirstAfterBase + 7);
}

TEST(SlotOrderTest, DropTarget)
{
    typedef ZORPLMNavDropTarget T;
    EXPECT_EQ(Slot(&T::GetMetaObject), 10);
    EXPECT_EQ(Slot(&T::IsA), 11);
    EXPECT_EQ(Slot(&T::IsAKindOf), 12);
    EXPECT_EQ(Slot(&T::DragEnter), FirstAfterBase);
    EXPECT_EQ(Slot(&T::DragOver), FirstAfterBase + 1);
    EXPECT_EQ(Slot(&T::Drop), FirstAfterBase + 2);
    EXPECT_EQ(Slot(&T::DragLeave), FirstAfterBase + 3);
    EXPECT_EQ(Slot(&T::DragOverRep), FirstAfterBase + 4);
    EXPECT_EQ(Slot(&T::DropOverRep), FirstAfterBase + 5);
    EXPECT_EQ(Slot(&T::Initialize), FirstAfterBase + 6);
    EXPECT_EQ(Slot(&T::FatalErrorIssued), FirstAfterBase + 7);
    EXPECT_EQ(Slot(&T::HandleDrop), FirstAfterBase + 8);
    EXPECT_EQ(Slot(&T::HandlePaste), FirstAfterBase + 9);
    EXPECT_EQ(Slot(&T::GetEditorCCPDragLatetype), FirstAfterBase + 10);
}

TEST(SlotOrderTest, ApprovalExtension)
{
    typedef PLMENavCCPApproval A;
    EXPECT_EQ(Slot(&A::GetMetaObject), 10);
    EXPECT_EQ(Slot(&A::IsA), 11);
    EXPECT_EQ(Slot(&A::IsAKindOf), 12);
    EXPECT_EQ(Slot(&A::GetApprovedDragEffects), FirstAfterBase);
    EXPECT_EQ(Slot(&A::DoCut), FirstAfterBase + 1);
    EXPECT_EQ(Slot(&A::GetApprovedDropEffects), FirstAfterBase + 2);
    EXPECT_EQ(Slot(&A::DoPaste), FirstAfterBase + 3);
}

} // namespace
