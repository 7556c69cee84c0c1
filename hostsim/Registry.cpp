#include "control/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "ZORBaseUnknown.h"
#include "control/Journal.h"
#include "internal/LiveRegistry.h"

namespace hostsim::internal {

void RecordReleaseOfDestroyed(const ZORBaseUnknown* component)
{
    LiveRegistry::Instance().referenceErrors.push_back(
        control::Call("Release of a destroyed component", static_cast<const void*>(component)));
}

void Quarantine(void* storage)
{
    if (!storage)
        return;
    std::deque<void*>& quarantine = LiveRegistry::Instance().quarantine;
    quarantine.push_back(storage);
    if (quarantine.size() > LiveRegistry::QuarantineSize) {
        std::free(quarantine.front());
        quarantine.pop_front();
    }
}

void LiveRegistry::Reset()
{
    referenceErrors.clear();
    lateTypedObjects.clear();
    for (void* storage : quarantine)
        std::free(storage);
    quarantine.clear();
}

void LiveRegistry::ForgetRecords()
{
    lateTypedObjects.clear();
}

} // namespace hostsim::internal

namespace hostsim::control {

using internal::LiveRegistry;

static LiveRegistry& R()
{
    return LiveRegistry::Instance();
}

int LiveCount()
{
    return static_cast<int>(R().live.size());
}

int LiveCount(const std::string& className)
{
    int count = 0;
    for (const auto& entry : R().live)
        if (className == entry.first->IsA())
            ++count;
    return count;
}

std::uint64_t LiveMark()
{
    return R().nextSerial;
}

std::vector<LiveObject> LiveObjects(std::uint64_t mark)
{
    std::vector<std::pair<std::uint64_t, LiveObject>> made;
    for (const auto& entry : R().live)
        if (entry.second.serial >= mark)
            made.push_back(
                {entry.second.serial, {entry.first, entry.first->IsA(), *entry.second.count}});
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LiveObject> objects;
    objects.reserve(made.size());
    for (auto& object : made)
        objects.push_back(std::move(object.second));
    return objects;
}

bool IsAlive(const ZORBaseUnknown* object)
{
    return R().live.count(object) != 0;
}

unsigned long RefCount(const ZORBaseUnknown* object)
{
    auto found = R().live.find(object);
    return found == R().live.end() ? 0 : *found->second.count;
}

const std::vector<std::string>& ReferenceErrors()
{
    return R().referenceErrors;
}

const std::vector<std::string>& LateTypedObjects()
{
    return R().lateTypedObjects;
}

std::size_t QuarantinedCount()
{
    return R().quarantine.size();
}

std::size_t QuarantineCapacity()
{
    return LiveRegistry::QuarantineSize;
}

// Enough to find the fault from; a leak in a loop can leave thousands alive.
static const std::size_t Examples = 3;

std::string Describe(std::uint64_t mark)
{
    std::vector<LiveObject> objects = LiveObjects(mark);
    // By class, in the order each class was first met.
    std::vector<std::string> classes;
    std::map<std::string, std::vector<const LiveObject*>> byClass;
    for (const LiveObject& object : objects) {
        std::vector<const LiveObject*>& same = byClass[object.className];
        if (same.empty())
            classes.push_back(object.className);
        same.push_back(&object);
    }
    std::ostringstream out;
    out << objects.size() << " live object(s)" << (mark > 0 ? " made since the mark" : "");
    for (const std::string& name : classes) {
        const std::vector<const LiveObject*>& same = byClass[name];
        out << "\n  " << same.size() << " " << name << ":";
        for (std::size_t i = 0; i < same.size() && i < Examples; ++i)
            out << (i ? "," : "") << " at " << same[i]->object << " count " << same[i]->refCount;
        if (same.size() > Examples)
            out << ", ...";
    }
    const std::vector<std::string>& errors = ReferenceErrors();
    if (!errors.empty())
        out << "\n  " << errors.size() << " reference error(s)";
    for (std::size_t i = 0; i < errors.size() && i < Examples; ++i)
        out << "\n  error: " << errors[i];
    if (errors.size() > Examples)
        out << "\n  ...";
    return out.str();
}

} // namespace hostsim::control
