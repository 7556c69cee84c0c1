#include "control/Registry.h"

#include <sstream>

#include "ZORBaseUnknown.h"
#include "control/Journal.h"
#include "internal/State.h"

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

int LiveCount(const std::string& className)
{
    int count = 0;
    for (const auto& entry : S().live)
        if (className == entry.first->IsA())
            ++count;
    return count;
}

std::vector<LiveObject> LiveObjects()
{
    std::vector<LiveObject> objects;
    for (const auto& entry : S().live)
        objects.push_back({entry.first, entry.first->IsA(), *entry.second});
    return objects;
}

bool IsAlive(const ZORBaseUnknown* object)
{
    return S().live.count(object) != 0;
}

unsigned long RefCount(const ZORBaseUnknown* object)
{
    auto found = S().live.find(object);
    return found == S().live.end() ? 0 : *found->second;
}

const std::vector<std::string>& ReferenceErrors()
{
    return S().referenceErrors;
}

const std::vector<std::string>& LateTypedObjects()
{
    return S().lateTypedObjects;
}

std::string Describe()
{
    std::ostringstream out;
    out << LiveCount() << " live object(s)";
    for (const LiveObject& object : LiveObjects())
        out << "\n  " << object.className << " at " << object.object << ", count "
            << object.refCount;
    for (const std::string& error : ReferenceErrors())
        out << "\n  error: " << error;
    return out.str();
}

} // namespace hostsim::control
