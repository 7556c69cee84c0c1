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

namespace detail {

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

/// Notes a problem when `member` is not in the slot the list gives `operation`.
template <class Member>
void CheckSlot(std::vector<std::string>& problems, const expected_slots::ClassSlots& cls,
               const char* role, Member member, const std::string& operation)
{
    const long expected = expected_slots::SlotOf(cls, operation, expected_slots::Abi::Itanium);
    const long slot = ItaniumSlot(member);
    if (slot != expected)
        problems.push_back(std::string("the frame calls the ") + role + "'s " + operation +
                           " in slot " + std::to_string(expected) + ", the class has it in slot " +
                           std::to_string(slot));
}

} // namespace detail

/// Every operation of `Source` and `Target` whose slot differs from the
/// navigation classes'; empty when all agree, and where this compiler's
/// member pointers cannot tell (then the check is the module's build's own).
template <class Source, class Target>
std::vector<std::string> SlotProblems()
{
    std::vector<std::string> problems;
    if constexpr (detail::ItaniumMemberPointers) {
        using detail::CheckSlot;
        const expected_slots::ClassSlots& s = expected_slots::DropSource;
        const std::vector<std::string>& base = expected_slots::ComponentBase;
        const char* const source = "drag source";
        CheckSlot(problems, s, source, &Source::GetMetaObject, base[9]);
        CheckSlot(problems, s, source, &Source::IsA, base[10]);
        CheckSlot(problems, s, source, &Source::IsAKindOf, base[11]);
        CheckSlot(problems, s, source, &Source::StartDrag, s.afterBase[0]);
        CheckSlot(problems, s, source, &Source::EndDrop, s.afterBase[1]);
        CheckSlot(problems, s, source, &Source::CancelDrag, s.afterBase[2]);
        CheckSlot(problems, s, source, &Source::IsDragged, s.afterBase[3]);
        CheckSlot(problems, s, source, &Source::GetSelectedObjects, s.afterBase[4]);
        CheckSlot(problems, s, source, &Source::CanDrag, s.afterBase[5]);
        CheckSlot(problems, s, source, &Source::UpdateAfterDrop, s.afterBase[6]);
        CheckSlot(problems, s, source, &Source::GetEditorCCPDragLatetype, s.afterBase[7]);

        const expected_slots::ClassSlots& t = expected_slots::DropTarget;
        const char* const target = "drop target";
        CheckSlot(problems, t, target, &Target::GetMetaObject, base[9]);
        CheckSlot(problems, t, target, &Target::IsA, base[10]);
        CheckSlot(problems, t, target, &Target::IsAKindOf, base[11]);
        CheckSlot(problems, t, target, &Target::DragEnter, t.afterBase[0]);
        CheckSlot(problems, t, target, &Target::DragOver, t.afterBase[1]);
        CheckSlot(problems, t, target, &Target::Drop, t.afterBase[2]);
        CheckSlot(problems, t, target, &Target::DragLeave, t.afterBase[3]);
        CheckSlot(problems, t, target, &Target::DragOverRep, t.afterBase[4]);
        CheckSlot(problems, t, target, &Target::DropOverRep, t.afterBase[5]);
        CheckSlot(problems, t, target, &Target::HandleDrop, t.afterBase[8]);
        CheckSlot(problems, t, target, &Target::HandlePaste, t.afterBase[9]);
        CheckSlot(problems, t, target, &Target::GetEditorCCPDragLatetype, t.afterBase[10]);
    }
    return problems;
}

} // namespace conformance
