/*
 * Answers questions about the components now alive and about reference errors, from the state that
 * the component base updates as objects are made, destroyed and released. A serial number per
 * component lets a caller take a mark and later list only what was made since. Describe turns such
 * a list into a short report.
 */
#include "control/Registry.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "ZORBaseUnknown.h"
#include "control/Journal.h"
#include "internal/State.h"

// Only the address is recorded, since a destroyed component can no longer be asked for its class.
void hostsim::internal::RecordReleaseOfDestroyed(const ZORBaseUnknown* component)
{
    S().referenceErrors.push_back(
        control::Call("Release of a destroyed component", static_cast<const void*>(component)));
}

namespace hostsim::control {

using internal::S;

int LiveCount()
{
    return static_cast<int>(S().live.size());
}

// Counts exact class names only; objects of derived classes are left out.
int LiveCount(const std::string& className)
{
    int count = 0;
    for (const auto& entry : S().live)
        if (className == entry.first->IsA())
            ++count;
    return count;
}

// This is the serial the next component will get, so a mark of 8 selects serials 8 and up.
std::uint64_t LiveMark()
{
    return S().nextSerial;
}

std::vector<LiveObject> LiveObjects(std::uint64_t mark)
{
    std::vector<std::pair<std::uint64_t, LiveObject>> made;
    for (const auto& entry : S().live)
        if (entry.second.serial >= mark)
            made.push_back(
                {entry.second.serial, {entry.first, entry.first->IsA(), *entry.second.count}});
    // Sorted by serial, to give the order of creation.
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LiveObject> objects;
    objects.reserve(made.size());
    for (auto& object : made)
        objects.push_back(std::move(object.second));
    return objects;
}

// The pointer is only looked up and not followed, so it may belong to a destroyed object.
bool IsAlive(const ZORBaseUnknown* object)
{
    return S().live.count(object) != 0;
}

// Returns 0 for an object that is not alive.
unsigned long RefCount(const ZORBaseUnknown* object)
{
    auto found = S().live.find(object);
    return found == S().live.end() ? 0 : *found->second.count;
}

const std::vector<std::string>& ReferenceErrors()
{
    return S().referenceErrors;
}

std::size_t QuarantinedCount()
{
    return S().quarantine.size();
}

std::size_t QuarantineCapacity()
{
    return internal::State::QuarantineSize;
}

// Enough to find the fault from; a leak in a loop can leave thousands alive.
static const std::size_t Examples = 3;

std::string Describe(std::uint64_t mark)
{
    std::vector<LiveObject> objects = LiveObjects(mark);
    // By class, in the order each class was first met.
    std::vector<std::string> classes;
    // Points into `objects`, which must stay unchanged until the report is written.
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
        // Five objects of a class print as a count of 5, three examples and ", ...".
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
