/// @file
/// The virtual slots of a module's classes against the navigation classes'.
/// The frame calls every operation by its slot; a derived class whose
/// operation lands in another slot (a new virtual that hides the frame's, a
/// header out of step with the module) is never called where the frame calls.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "ExpectedSlots.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

namespace conformance {

/// Whether this compiler lays out pointers to virtual members as the Itanium
/// C++ ABI does (g++ and MinGW alike): one plus the slot's byte offset.
inline constexpr bool ItaniumMemberPointers =
#if defined(_MSC_VER) && !defined(__clang__)
    false;
#else
    true;
#endif

/// The slot a pointer to a virtual member names, or -1 for a non-virtual one.
template <class Member>
long ItaniumSlot(Member member)
{
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof(raw));
    const auto word = static_cast<std::ptrdiff_t>(sizeof(void*));
    return raw[0] % word == 1 ? static_cast<long>((raw[0] - 1) / word) : -1;
}

/// An operation of the slot list and the slot a class's member for it takes.
struct MemberSlot {
    std::string operation; ///< as the slot list names it
    long slot;             ///< under the Itanium ABI; -1 when the member is not virtual
    bool frameCalls;       ///< the frame calls the operation by this slot
};

/// Pairs `member` with the list's `operation`.
template <class Member>
MemberSlot SlotOfMember(Member member, const std::string& operation, bool frameCalls = true)
{
    return {operation, ItaniumSlot(member), frameCalls};
}

/// The identity operations every class overrides, in the component base's slots.
template <class C>
std::vector<MemberSlot> IdentitySlots()
{
    const std::vector<std::string>& base = expected_slots::ComponentBase;
    return {SlotOfMember(&C::GetMetaObject, base[9]), SlotOfMember(&C::IsA, base[10]),
            SlotOfMember(&C::IsAKindOf, base[11])};
}

/// The drag source's identity and own operations, each with its member's slot.
template <class Source>
std::vector<MemberSlot> SourceSlots()
{
    const std::vector<std::string>& own = expected_slots::DropSource.afterBase;
    std::vector<MemberSlot> slots = IdentitySlots<Source>();
    slots.insert(
        slots.end(),
        {SlotOfMember(&Source::StartDrag, own[0]), SlotOfMember(&Source::EndDrop, own[1]),
         SlotOfMember(&Source::CancelDrag, own[2]), SlotOfMember(&Source::IsDragged, own[3]),
         SlotOfMember(&Source::GetSelectedObjects, own[4]), SlotOfMember(&Source::CanDrag, own[5]),
         SlotOfMember(&Source::UpdateAfterDrop, own[6]),
         SlotOfMember(&Source::GetEditorCCPDragLatetype, own[7])});
    return slots;
}

/// The drop target's identity and own operations, each with its member's slot.
template <class Target>
std::vector<MemberSlot> TargetSlots()
{
    const std::vector<std::string>& own = expected_slots::DropTarget.afterBase;
    std::vector<MemberSlot> slots = IdentitySlots<Target>();
    slots.insert(
        slots.end(),
        {SlotOfMember(&Target::DragEnter, own[0]), SlotOfMember(&Target::DragOver, own[1]),
         SlotOfMember(&Target::Drop, own[2]), SlotOfMember(&Target::DragLeave, own[3]),
         SlotOfMember(&Target::DragOverRep, own[4]), SlotOfMember(&Target::DropOverRep, own[5]),
         SlotOfMember(&Target::Initialize, own[6], false),
         SlotOfMember(&Target::FatalErrorIssued, own[7], false),
         SlotOfMember(&Target::HandleDrop, own[8]), SlotOfMember(&Target::HandlePaste, own[9]),
         SlotOfMember(&Target::GetEditorCCPDragLatetype, own[10])});
    return slots;
}

namespace detail {

/// Notes a problem for each operation the frame calls whose member is not in
/// the slot the list gives it.
inline void CheckSlots(std::vector<std::string>& problems, const expected_slots::ClassSlots& cls,
                       const char* role, const std::vector<MemberSlot>& members)
{
    for (const MemberSlot& member : members) {
        if (!member.frameCalls)
            continue;
        const long expected =
            expected_slots::SlotOf(cls, member.operation, expected_slots::Abi::Itanium);
        if (member.slot != expected)
            problems.push_back(std::string("the frame calls the ") + role + "'s " +
                               member.operation + " in slot " + std::to_string(expected) +
                               ", the class has it in slot " + std::to_string(member.slot));
    }
}

} // namespace detail

/// Every operation of `Source` and `Target` whose slot differs from the
/// navigation classes'; empty when all agree, and where this compiler's
/// member pointers cannot tell (then the check is the module's build's own).
template <class Source, class Target>
std::vector<std::string> SlotProblems()
{
    std::vector<std::string> problems;
    if constexpr (ItaniumMemberPointers) {
        detail::CheckSlots(problems, expected_slots::DropSource, "drag source",
                           SourceSlots<Source>());
        detail::CheckSlots(problems, expected_slots::DropTarget, "drop target",
                           TargetSlots<Target>());
    }
    return problems;
}

} // namespace conformance
