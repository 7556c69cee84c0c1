#include "internal/State.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ZORMetaClass.h"
#include "control/DocumentApproval.h"
#include "control/Journal.h"
#include "control/Panel.h"

namespace hostsim::internal {

const char* Intern(const char* text)
{
    std::set<std::string, std::less<>>& texts = S().texts;
    const char* key = text ? text : "";
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts.insert(key).first;
    return found->c_str();
}

ZORMetaClass* FindOrCreateMeta(const char* className, ENUMTypeOfClass kind, ZORMetaClass* parent,
                               const char* lateType, const char* framework, long size,
                               const GUID* id)
{
    State& s = S();
    auto found = s.metaClasses.find(className);
    if (found != s.metaClasses.end())
        return found->second;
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
    if (!S().journaling)
        return;
    S().traceLines.push_back({tag, text});
    control::Record("trace: " + text);
}

} // namespace hostsim::internal

namespace hostsim::control {

using internal::S;

const std::vector<std::string>& Journal()
{
    return S().journal;
}
void ClearJournal()
{
    S().journal.clear();
    S().traceLines.clear();
    S().traceCalls.clear();
}
void SetJournaling(bool on)
{
    S().journaling = on;
}
bool IsJournaling()
{
    return S().journaling;
}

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

void Record(const std::string& entry)
{
    if (S().journaling)
        S().journal.push_back(entry);
}

std::string ResultName(HRESULT result)
{
    switch (result) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_POINTER: return "E_POINTER";
    case E_FAIL: return "E_FAIL";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    case static_cast<HRESULT>(0x80070005L): return "E_ACCESSDENIED";
    default: break;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(result)));
    return hex;
}

HRESULT RecordAnswer(HRESULT result, const char* label, unsigned long written)
{
    if (!S().journaling)
        return result;
    std::string entry = answerPrefix;
    if (label)
        entry += std::string(label) + "=" + std::to_string(written) + ", ";
    Record(entry + ResultName(result));
    return result;
}

void RecordWritten(const char* label, unsigned long written)
{
    if (S().journaling)
        Record(answerPrefix + std::string(label) + "=" + std::to_string(written));
}

int CountCalls(const std::string& prefix)
{
    int count = 0;
    for (const std::string& entry : S().journal)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

int FindCall(const std::string& prefix, int from)
{
    const std::vector<std::string>& journal = S().journal;
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(journal.size()); ++i)
        if (journal[i].compare(0, prefix.size(), prefix) == 0)
            return i;
    return -1;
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
    S().basePathSet = true;
    S().basePath = path;
}
void ClearBaseActions()
{
    S().baseEffect.reset();
    S().basePathSet = false;
    S().basePath = nullptr;
}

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
    for (void* storage : s.quarantine)
        std::free(storage);
    s.quarantine.clear();
    s.journaling = true;
    s.journal.clear();
    s.traceLines.clear();
    s.traceCalls.clear();
    SetTraceDestination("");
}

} // namespace hostsim::control
