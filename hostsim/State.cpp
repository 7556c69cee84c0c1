/*
 * Works on one shared State, reached through S(), that holds interned texts, metaclasses, trace
 * records, the frame's settings and the drag clipboard. The internal functions fill it as the host
 * runs, and the control functions change its settings or hand back what was noted. ForgetRecords
 * drops only notes, while Reset also puts settings back and empties the clipboard. Interned texts
 * and metaclasses outlast both, so pointers to them stay good.
 */
#include "internal/State.h"

#include <cstdlib>

#include "ZORMetaClass.h"
#include "control/DocumentApproval.h"
#include "control/Journal.h"
#include "control/Panel.h"

namespace hostsim::internal {

// Equal texts yield the same pointer, and null counts as "". The set's nodes don't move when
// others are inserted, so the returned pointer stays good while its text remains in the set.
const char* Intern(const char* text)
{
    std::set<std::string, std::less<>>& texts = S().texts;
    const char* key = text ? text : "";
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts.insert(key).first;
    return found->c_str();
}

// The class name alone decides a match: a second call with the same name returns the first
// metaclass and ignores its other arguments.
ZORMetaClass* FindOrCreateMeta(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                               const char* lateType, const char* framework, long size,
                               const GUID* id)
{
    State& s = S();
    auto found = s.metaClasses.find(className);
    if (found != s.metaClasses.end())
        return found->second;
    // Gives a class without its own id a distinct one: with nextClassNumber at 3, the first field
    // becomes 0x5A4F5203. The counter advances for each new class, even when `id` is given and
    // this value goes unused.
    GUID numbered = {0x5A4F5200U + s.nextClassNumber++,
                     0x1D0F,
                     0x4E11,
                     {0x80, 0x50, 0x4C, 0x4D, 0x48, 0x4F, 0x53, 0x54}};
    ZORMetaClass* meta =
        new ZORMetaClass(className, kind, parent, lateType, framework, size, id ? *id : numbered);
    s.metaClasses[className] = meta;
    return meta;
}

ZORMetaClass* HostMeta(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                       const GUID* id)
{
    return FindOrCreateMeta(className, kind, parent, "ZORNull", "ZORHost", 0, id);
}

const char* NameOf(const ZORMetaClass* meta)
{
    return meta ? meta->GetName() : "0";
}

void RecordTrace(const std::string& tag, const std::string& text)
{
    if (!control::IsJournaling())
        return;
    S().traceLines.push_back({tag, text});
    control::RecordLine(JournalEntry::Kind::Trace, text);
}

} // namespace hostsim::internal

namespace hostsim::control {

using internal::S;

// Empties the script's lists in place rather than assigning a fresh script, so the answers chosen
// for the approval stay in force.
void ForgetRecords()
{
    S().performed.clear();
    S().interactionCalls.clear();
    S().lateTypedObjects.clear();
    DocumentApprovalScript& asked = DocumentApproval();
    asked.requested.clear();
    asked.approvedOnEntry.clear();
    asked.approvedAtPaste.clear();
    asked.effectAtPaste.clear();
    asked.targetHandles.clear();
    asked.componentLists.clear();
    asked.requestedAddresses.clear();
    asked.approvedAddresses.clear();
    asked.effectAddresses.clear();
    asked.targets.clear();
    asked.componentCounts.clear();
    asked.dragAnswers.clear();
    asked.cutAnswers.clear();
    asked.dropAnswers.clear();
    asked.pasteAnswers.clear();
}

const std::vector<TraceLine>& TraceLines()
{
    return S().traceLines;
}

const std::vector<TraceCall>& TraceCalls()
{
    return S().traceCalls;
}

std::vector<TraceCall> TraceCallsTagged(const std::string& tag)
{
    std::vector<TraceCall> calls;
    for (const TraceCall& call : S().traceCalls)
        if (call.tag == tag)
            calls.push_back(call);
    return calls;
}

std::vector<std::string> TraceLinesTagged(const std::string& tag)
{
    std::vector<std::string> lines;
    for (const TraceLine& line : S().traceLines)
        if (line.tag == tag)
            lines.push_back(line.text);
    return lines;
}

void SetTraceEcho(bool on)
{
    S().traceEcho = on;
}
void SetTraceDestination(const std::string& destination)
{
    S().traceDestination = destination;
    internal::CloseTraceFiles();
}

void SetCurrentEditor(ZORFrmEditor* editor)
{
    S().currentEditor = editor;
}
void SetCurrentLayout(ZORFrmLayout* layout)
{
    S().currentLayout = layout;
}

void SetBaseEffect(unsigned long effect)
{
    S().baseEffect = effect;
}
void SetBasePath(ZORPathElement* path)
{
    // The flag tells a path deliberately set to null from no path set at all.
    S().basePathSet = true;
    S().basePath = path;
}
void ClearBaseActions()
{
    S().baseEffect.reset();
    S().basePathSet = false;
    S().basePath = nullptr;
}

// The pointers are borrowed: the references stay with the handles, so a pointer may dangle once
// the clipboard is emptied. Nulls and order are kept.
static std::vector<ZORBaseUnknown*> Pointers(const std::vector<ZORBaseUnknown_var>& handles)
{
    std::vector<ZORBaseUnknown*> pointers;
    pointers.reserve(handles.size());
    for (const ZORBaseUnknown_var& handle : handles)
        pointers.push_back(handle);
    return pointers;
}

std::vector<ZORBaseUnknown*> ClipboardComponents()
{
    return Pointers(S().clipboardComponents);
}
std::vector<ZORBaseUnknown*> ClipboardPaths()
{
    return Pointers(S().clipboardPaths);
}
std::optional<unsigned long> LastUIDragEffects()
{
    return S().lastUIDragEffects;
}
void SetStartUIDragHook(std::function<void()> hook)
{
    S().startUIDragHook = std::move(hook);
}

void Reset()
{
    internal::State& s = S();
    s.clipboardComponents.clear();
    s.clipboardPaths.clear();
    s.lastUIDragEffects.reset();
    s.startUIDragHook = nullptr;
    s.watchedLateTypes.clear();
    s.interactionCalls.clear();
    DocumentApproval() = DocumentApprovalScript();
    s.currentEditor = nullptr;
    s.currentLayout = nullptr;
    ClearBaseActions();
    ClearFaults();
    s.referenceErrors.clear();
    s.lateTypedObjects.clear();
    // The list is emptied right after this loop, so that a second Reset doesn't free the same
    // storage again.
    for (void* storage : s.quarantine)
        std::free(storage);
    s.quarantine.clear();
    SetJournaling(true);
    ClearJournal();
    SetTraceDestination("");
}

} // namespace hostsim::control
