// The recording wrapper around a watched late type's approval objects.
#include <cstdlib>

#include "PLMIEditorCCPDragInteraction.h"
#include "control/Interactions.h"
#include "control/Journal.h"
#include "internal/Interactions.h"
#include "internal/LibraryHooks.h"
#include "internal/LiveRegistry.h"
#include "internal/MetaObject.h"

namespace hostsim {

namespace {

HOSTSIM_META_FUNCTION(WatchMeta, "hostsim::WatchedInteraction", Implementation,
                      internal::InteractionMeta())

/// Holds the served object's one reference and forwards every call to it.
class WatchedInteraction : public PLMIEditorCCPDragInteraction {
public:
    // Takes over the caller's reference without adding one; the destructor gives it back. The late
    // type's text is kept as a bare pointer and must outlive the wrapper.
    WatchedInteraction(PLMIEditorCCPDragInteraction* inner, const char* lateType)
        : _inner(inner),
          _lateType(lateType)
    {
    }
    ~WatchedInteraction() override { _inner->Release(); }
    // A copy would release the same inner reference a second time.
    WatchedInteraction(const WatchedInteraction&) = delete;
    WatchedInteraction& operator=(const WatchedInteraction&) = delete;

    // Not fallible: the host's own bookkeeping must not shift a fault sweep.
    // Given back through the components' delete, whose quarantine lets a
    // Release on a destroyed wrapper be caught rather than read freed memory.
    static void* operator new(std::size_t size) noexcept { return std::malloc(size); }
    static void operator delete(void* storage) { internal::Quarantine(storage); }

    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence& occurrences,
                                   unsigned long& effects) override
    {
        // The inner call runs first, as an argument, so Note sees its finished result. The lists
        // and effects are passed by reference, so what the inner object writes reaches the caller
        // directly.
        return Note("GetApprovedDragEffects", _inner->GetApprovedDragEffects(occurrences, effects));
    }
    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence& occurrences) override
    {
        return Note("DoCut", _inner->DoCut(occurrences));
    }
    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var& target,
                                   ZORListPtrZORIPLMComponent& components, unsigned long& requested,
                                   unsigned long& approved) override
    {
        return Note("GetApprovedDropEffects",
                    _inner->GetApprovedDropEffects(target, components, requested, approved));
    }
    HRESULT DoPaste(ZORIPLMNavOccurrence_var& target, ZORListPtrZORIPLMComponent& components,
                    unsigned long& approved, unsigned long& effect) override
    {
        return Note("DoPaste", _inner->DoPaste(target, components, approved, effect));
    }

    ZORMetaClass* GetMetaObject() const override { return WatchMeta(); }

private:
    HRESULT Note(const char* operation, HRESULT result)
    {
        if (control::IsJournaling())
            internal::Interactions::Instance().calls.push_back({_lateType, operation, result});
        return result;
    }

    PLMIEditorCCPDragInteraction* _inner;
    const char* _lateType;
};

} // namespace

IUnknown* internal::Watched(IUnknown* adapter, const char* lateType)
{
    if (!Interactions::Instance().watchedLateTypes.count(lateType))
        return adapter;
    auto* inner = static_cast<PLMIEditorCCPDragInteraction*>(static_cast<ZORBaseUnknown*>(adapter));
    auto* watched = new WatchedInteraction(inner, lateType);
    if (!watched) {
        inner->Release();
        return nullptr;
    }
    return watched;
}

void control::WatchInteractions(const std::string& lateType)
{
    internal::Interactions::Instance().watchedLateTypes.insert(lateType);
}

const std::vector<control::InteractionCall>& control::InteractionCalls()
{
    return internal::Interactions::Instance().calls;
}

void internal::Interactions::Reset()
{
    watchedLateTypes.clear();
    calls.clear();
}

void internal::NoteDropAnswer(HRESULT answer)
{
    Interactions& interactions = Interactions::Instance();
    ++interactions.dropAnswers;
    interactions.lastDropAnswer = answer;
}
std::size_t internal::DropAnswerCount()
{
    return Interactions::Instance().dropAnswers;
}
HRESULT internal::LastDropAnswer()
{
    return Interactions::Instance().lastDropAnswer;
}

} // namespace hostsim
