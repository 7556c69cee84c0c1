// The order of the virtual operations of the module's three classes. Other
// modules call these operations by slot, so the order is a contract. This is
// the one list that the slot checks of both C++ ABIs read: each entry is the
// operation as the compiler prints it, without its class.
#pragma once

#include <string>
#include <vector>

namespace expected_slots {

/// The entry that stands for the virtual destructor, which takes two slots
/// under the Itanium ABI (complete and deleting) and one under Microsoft's.
inline const std::string Destructor = "destructor";

/// The component base: COM's IDispatch set, then the runtime's own.
inline const std::vector<std::string> ComponentBase = {
    "HRESULT QueryInterface(const IID &, void **)",
    "ULONG AddRef()",
    "ULONG Release()",
    "HRESULT GetTypeInfoCount(UINT *)",
    "HRESULT GetTypeInfo(UINT, LCID, ITypeInfo **)",
    "HRESULT GetIDsOfNames(const IID &, LPOLESTR *, UINT, LCID, DISPID *)",
    "HRESULT Invoke(DISPID, const IID &, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *)",
    "ZORBaseUnknown *QueryInterface(const char *)",
    Destructor,
    "ZORMetaClass *GetMetaObject() const",
    "const char *IsA() const",
    "int IsAKindOf(const char *) const",
    "ZORBaseUnknown *GetImpl(int) const",
    "void SetImpl(ZORBaseUnknown *, int)",
    "int IsNull() const",
    "int IsEqual(const ZORBaseUnknown *) const",
    "void ChangeComponentState(int, int, int)",
};

/// The operations a class adds after the component base's, in their order.
struct ClassSlots {
    std::string className;
    std::vector<std::string> afterBase;
};

inline const ClassSlots DropSource = {
    "ZORPLMNavDropSource",
    {
        "void StartDrag()",
        "void EndDrop(unsigned long)",
        "void CancelDrag()",
        "int IsDragged()",
        "HRESULT GetSelectedObjects(ZORListPtrZORIPLMComponent &)",
        "ZORBoolean CanDrag(ZORListPtrZORIPLMComponent &, unsigned long &)",
        "void UpdateAfterDrop(unsigned long)",
        "HRESULT GetEditorCCPDragLatetype(ZORString &)",
    },
};

inline const ClassSlots DropTarget = {
    "ZORPLMNavDropTarget",
    {
        "void DragEnter(ZORDialog *, unsigned long, POINTL, unsigned long, unsigned long &)",
        "void DragOver(ZORDialog *, unsigned long, POINTL, unsigned long, unsigned long &)",
        "void Drop(ZORDialog *, unsigned long, POINTL, unsigned long, unsigned long &)",
        "void DragLeave(ZORDialog *)",
        // An entry too long for one line is two literals, joined.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "void DragOverRep(ZORDialog *, unsigned long, ZORPathElement *, unsigned long, unsigned "
        "long &)",
        "void DropOverRep(ZORDialog *, unsigned long, ZORPathElement *, unsigned long, unsigned "
        "long &)",
        "void Initialize(ZORDialog *, unsigned long, unsigned long, unsigned long &)",
        "int FatalErrorIssued()",
        "HRESULT HandleDrop(ZORDialog *, unsigned long, ZORPathElement *, unsigned long, unsigned "
        "long &)",
        "HRESULT HandlePaste(ZORIPLMNavOccurrence_var &, ZORListPtrZORIPLMComponent &, unsigned "
        "long &, unsigned long &)",
        "HRESULT GetEditorCCPDragLatetype(ZORString &)",
    },
};

inline const ClassSlots ApprovalExtension = {
    "PLMENavCCPApproval",
    {
        "HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence &, unsigned long &)",
        "HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence &)",
        "HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var &, ZORListPtrZORIPLMComponent &, "
        "unsigned long &, unsigned long &)",
        "HRESULT DoPaste(ZORIPLMNavOccurrence_var &, ZORListPtrZORIPLMComponent &, unsigned long "
        "&, unsigned long &)",
    },
};

inline const std::vector<const ClassSlots*> AllClasses = {&DropSource, &DropTarget,
                                                          &ApprovalExtension};

enum class Abi { Itanium, Microsoft };

/// The whole table of a class, one entry a slot: the component base's
/// operations, then the class's own.
inline std::vector<std::string> Table(const ClassSlots& cls, Abi abi)
{
    std::vector<std::string> table;
    for (const std::string& entry : ComponentBase) {
        table.push_back(entry);
        if (entry == Destructor && abi == Abi::Itanium)
            table.push_back(Destructor);
    }
    table.insert(table.end(), cls.afterBase.begin(), cls.afterBase.end());
    return table;
}

/// The slot of `operation` in the table of `cls`, or -1 when the list has no
/// such entry.
inline long SlotOf(const ClassSlots& cls, const std::string& operation, Abi abi)
{
    const std::vector<std::string> table = Table(cls, abi);
    for (std::size_t slot = 0; slot < table.size(); ++slot)
        if (table[slot] == operation)
            return static_cast<long>(slot);
    return -1;
}

} // namespace expected_slots
