/*
 * Keeps a record of each component from its construction until its storage is freed, so that leaks
 * and surplus Releases can be reported with a class, a node and a drag step. NoteMade opens an
 * entry in the live table, and later notes stamp it with the call and step. When the last
 * reference goes, NoteDying copies the entry to the dying stack, and Quarantine moves that record,
 * with the storage, to a ring where RecordReleaseOfDestroyed can find it. The control functions
 * read the same LiveRegistry to count, list and describe what is alive.
 */
#include "control/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "Component.h"
#include "Object.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "ZORBaseUnknown.h"
#include "internal/LibraryHooks.h"
#include "internal/LiveRegistry.h"

namespace hostsim::internal {

namespace {

LiveRegistry& R()
{
    return LiveRegistry::Instance();
}

/// The node a component of the runtime's own classes stands for, in two
/// parts that "/" joins: an occurrence's parent component and instance
/// ("plant", "frozen-line"; an editor's root by the path it shows alone), a
/// path element's by its leaf occurrence, a component's or a plain object's
/// name. Nulls when the object cannot say. Its exact type decides, not its
/// meta-class: asking a module's class for that might make it journal.
struct NodeParts {
    const std::string* parent = nullptr;
    const std::string* name = nullptr;
};

// Returns pointers into strings that the object or its neighbours own, so a caller must copy the
// text while they live.
NodeParts NodeOf(const ZORBaseUnknown* object)
{
    const std::type_info& type = typeid(*object);
    if (type == typeid(PathElement)) {
        object = static_cast<const PathElement*>(object)->Leaf();
        if (!object || typeid(*object) != typeid(Occurrence))
            return {};
    }
    if (typeid(*object) == typeid(Occurrence)) {
        const auto* occurrence = static_cast<const Occurrence*>(object);
        return {occurrence->Parent() ? &occurrence->Parent()->Name() : nullptr,
                &occurrence->Name()};
    }
    if (type == typeid(Component))
        return {nullptr, &static_cast<const Component*>(object)->Name()};
    if (type == typeid(Object))
        return {nullptr, &static_cast<const Object*>(object)->Name()};
    return {};
}

std::string Joined(const NodeParts& node)
{
    if (!node.name)
        return "";
    return node.parent ? *node.parent + "/" + *node.name : *node.name;
}

/// Copies `text` after the `used` characters of `out`, cut with "..." where
/// it does not fit; `out` stays terminated.
void Append(char* out, std::size_t size, std::size_t& used, const std::string& text)
{
    // One byte is kept for the terminator. With size 8, "xx" already written and "abcdefg" to add,
    // room is 5, so "abcde" is copied and its last three characters become dots: "xxab...". The
    // dots can also cover earlier text, and size must be at least 4.
    const std::size_t room = size - 1 - used;
    if (text.size() <= room) {
        std::memcpy(out + used, text.data(), text.size());
        used += text.size();
    } else {
        std::memcpy(out + used, text.data(), room);
        used = size - 1;
        std::memcpy(out + used - 3, "...", 3);
    }
    out[used] = '\0';
}

const char* Name(std::uint8_t index)
{
    return R().names[index];
}

std::string During(std::uint8_t step)
{
    // Index 0 stands for no step, which is why NameIndex searches from 1.
    return step ? std::string("during ") + Name(step) : "outside a drag";
}

/// Who handed out a component's references, from its live entry's indexes.
std::string HandedOut(std::uint8_t call, std::uint8_t step)
{
    return call ? std::string("returned by ") + Name(call) + " " + During(step)
                : "made " + During(step);
}

/// "hostsim::Occurrence of plant/frozen-line", or the class alone.
std::string Named(const std::string& className, const std::string& node)
{
    return node.empty() ? className : className + " of " + node;
}

std::string Demangled(const std::type_info& type)
{
    int status = 0;
    // With no buffer given, __cxa_demangle allocates the result with malloc, so it must go back
    // through std::free. If it fails, the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace

std::uint8_t LiveRegistry::NameIndex(const char* name)
{
    // Comparing pointers first finds a name used before from the same place without reading its
    // text; the second pass catches equal text at another address.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<std::uint8_t>(i);
    for (std::size_t i = 1; i < names.size(); ++i)
        if (std::strcmp(names[i], name) == 0)
            return static_cast<std::uint8_t>(i);
    // An index must fit in 8 bits. Once names holds 256 slots, a new name gets 0 and reads as none
    // noted.
    if (names.size() > UINT8_MAX)
        return 0;
    // The pointer is stored, not the text, so the name must outlive the registry, as a string
    // literal does.
    names.push_back(name);
    return static_cast<std::uint8_t>(names.size() - 1);
}

void NoteMade(const ZORBaseUnknown* component, const ULONG* count)
{
    LiveRegistry& registry = R();
    // CountOf reads the count through this distance from the object's start, which is the same for
    // each component because both ends lie in the ZORBaseUnknown part.
    registry.countOffset =
        reinterpret_cast<const char*>(count) - reinterpret_cast<const char*>(component);
    LiveTable::Entry& entry = registry.live.Insert(component);
    entry.serial = registry.nextSerial++;
    entry.step = registry.step;
}

void NoteHandedOut(const ZORBaseUnknown* component, const char* call)
{
    LiveRegistry& registry = R();
    if (LiveTable::Entry* entry = registry.live.Find(component)) {
        entry->call = registry.NameIndex(call);
        entry->step = registry.step;
    }
}

void NoteReleasedInStep(const ZORBaseUnknown* component)
{
    LiveRegistry& registry = R();
    if (LiveTable::Entry* entry = registry.live.Find(component))
        entry->released = registry.step;
}

// Must run before the destructors: typeid and NodeOf need the whole object, and the live entry is
// erased in the base destructor.
void NoteDying(const ZORBaseUnknown* component)
{
    LiveRegistry& registry = R();
    // A stack is needed because destroying one component can release another for the last time
    // before the first one's storage reaches Quarantine.
    LiveRegistry::Destroyed& dying = registry.dying.emplace_back();
    // Quarantine matches this address with the one given to operator delete, so the ZORBaseUnknown
    // part must lie at the object's start.
    dying.storage = const_cast<ZORBaseUnknown*>(component);
    dying.type = &typeid(*component);
    dying.destroyedDuring = registry.step;
    if (const LiveTable::Entry* entry = registry.live.Find(component)) {
        dying.call = static_cast<std::uint8_t>(entry->call);
        dying.step = static_cast<std::uint8_t>(entry->step);
        dying.released = static_cast<std::uint8_t>(entry->released);
    }
    const NodeParts node = NodeOf(component);
    std::size_t used = 0;
    if (node.parent) {
        Append(dying.node, sizeof dying.node, used, *node.parent);
        Append(dying.node, sizeof dying.node, used, "/");
    }
    if (node.name)
        Append(dying.node, sizeof dying.node, used, *node.name);
}

void RecordReleaseOfDestroyed(const ZORBaseUnknown* component)
{
    LiveRegistry& registry = R();
    const auto& quarantine = registry.quarantine;
    // An address is in the quarantine at most once, because its storage is not freed, and so not
    // reused, while it is there.
    auto found = std::find_if(
        quarantine.begin(), quarantine.end(),
        [&](const LiveRegistry::Destroyed& destroyed) { return destroyed.storage == component; });
    std::string error;
    if (found == quarantine.end() || !found->type) {
        std::ostringstream address;
        address << static_cast<const void*>(component);
        error = "a component destroyed at " + address.str() + " (";
    } else {
        // Module code runs in drag steps: the last that released the
        // component is where to look for the Release too many.
        error = Named(Demangled(*found->type), found->node) + ", " +
                HandedOut(found->call, found->step) + ", released once too often" +
                (found->released ? " " + During(found->released) : "") + " (destroyed " +
                During(found->destroyedDuring) + ", ";
    }
    // Both branches leave the bracket open for this last part. A full report reads:
    // hostsim::Occurrence of plant/frozen-line, returned by ToCreateBOA during Drop, released once
    // too often during Drop (destroyed during Drop, released again outside a drag).
    registry.referenceErrors.push_back(error + "released again " + During(registry.step) + ")");
}

void Quarantine(void* storage)
{
    if (!storage)
        return;
    LiveRegistry& registry = R();
    LiveRegistry::Destroyed destroyed;
    destroyed.storage = storage;
    // What the last Release noted, unless the component was deleted without one.
    if (!registry.dying.empty() && registry.dying.back().storage == storage) {
        destroyed = registry.dying.back();
        registry.dying.pop_back();
    }
    std::vector<LiveRegistry::Destroyed>& quarantine = registry.quarantine;
    if (quarantine.size() < LiveRegistry::QuarantineSize) {
        quarantine.push_back(destroyed);
        return;
    }
    // Once full, the vector is used as a ring. With room for 4, the fifth storage frees slot 0 and
    // moves the start to 1, so the sixth frees slot 1, by then the oldest.
    LiveRegistry::Destroyed& oldest = quarantine[registry.quarantineStart];
    std::free(oldest.storage);
    oldest = destroyed;
    registry.quarantineStart = (registry.quarantineStart + 1) % LiveRegistry::QuarantineSize;
}

// Live entries, names and the serial counter are kept, so components still alive stay known and
// earlier marks stay valid.
void LiveRegistry::Reset()
{
    referenceErrors.clear();
    lateTypedObjects.clear();
    step = 0;
    for (const Destroyed& destroyed : quarantine)
        std::free(destroyed.storage);
    quarantine.clear();
    // The refilled vector starts again at slot 0, so the ring's start must go back with it.
    quarantineStart = 0;
}

void LiveRegistry::ForgetRecords()
{
    lateTypedObjects.clear();
}

// Steps do not nest: EndStep goes back to 0, not to an outer step.
void BeginStep(const char* callback)
{
    R().step = R().NameIndex(callback);
}

void EndStep()
{
    R().step = 0;
}

} // namespace hostsim::internal

namespace hostsim::control {

using internal::LiveRegistry;
using internal::LiveTable;

static LiveRegistry& R()
{
    return LiveRegistry::Instance();
}

static ULONG CountOf(const ZORBaseUnknown* object)
{
    return *reinterpret_cast<const ULONG*>(reinterpret_cast<const char*>(object) + R().countOffset);
}

int LiveCount()
{
    return static_cast<int>(R().live.Size());
}

int LiveCount(const std::string& className)
{
    int count = 0;
    R().live.ForEach([&](const ZORBaseUnknown* object, const LiveTable::Entry&) {
        if (className == object->IsA())
            ++count;
    });
    return count;
}

// The mark is the next serial to be given. If it is 8, LiveObjects(8) lists the components with
// serial 8 or higher; a mark of 0 lists all.
std::uint64_t LiveMark()
{
    return R().nextSerial;
}

std::vector<LiveObject> LiveObjects(std::uint64_t mark)
{
    using Made = std::pair<const ZORBaseUnknown*, const LiveTable::Entry*>;
    // The entry pointers lead into the live table, so no component may be made or destroyed until
    // the result is built.
    std::vector<Made> made;
    R().live.ForEach([&](const ZORBaseUnknown* object, const LiveTable::Entry& entry) {
        if (entry.serial >= mark)
            made.emplace_back(object, &entry);
    });
    std::sort(made.begin(), made.end(),
              [](const Made& a, const Made& b) { return a.second->serial < b.second->serial; });
    std::vector<LiveObject> objects;
    objects.reserve(made.size());
    for (const auto& [object, entry] : made)
        objects.push_back({object, object->IsA(), CountOf(object),
                           internal::Joined(internal::NodeOf(object)),
                           internal::HandedOut(static_cast<std::uint8_t>(entry->call),
                                               static_cast<std::uint8_t>(entry->step))});
    return objects;
}

bool IsAlive(const ZORBaseUnknown* object)
{
    return R().live.Contains(object);
}

unsigned long RefCount(const ZORBaseUnknown* object)
{
    return IsAlive(object) ? CountOf(object) : 0;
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

std::string Describe(const LiveObject& object)
{
    std::string text = internal::Named(object.className, object.node) + ", " + object.handedOut;
    return text + (object.refCount > 1
                       ? ", " + std::to_string(object.refCount) + " references never released"
                       : ", never released");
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
        // With 5 alive of one class, three are described and the line "and 2 more" follows.
        for (std::size_t i = 0; i < same.size() && i < Examples; ++i)
            out << "\n    " << Describe(*same[i]);
        if (same.size() > Examples)
            out << "\n    and " << same.size() - Examples << " more";
    }
    // Reference errors carry no serial, so those kept since the last Reset are reported whatever
    // the mark.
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
