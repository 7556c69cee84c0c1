/*
 * Keeps one copy of each distinct text and one class description per class name in the Dictionary
 * singleton, so that repeated requests get the same pointer back.
 */
#include "internal/Dictionary.h"

namespace hostsim::internal {

const char* Intern(const char* text)
{
    std::set<std::string, std::less<>>& texts = Dictionary::Instance().texts;
    // Null shares the entry of the empty text. A set does not move its elements, so the pointer
    // stays good while the entry remains.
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
    Dictionary& dictionary = Dictionary::Instance();
    auto found = dictionary.metaClasses.find(className);
    // The first request for a name wins; later ones get its description, whatever their other
    // arguments.
    if (found != dictionary.metaClasses.end())
        return found->second;
    // The counter moves on for each new class, even when `id` is given and the number goes unused.
    GUID numbered = {0x5A4F5200U + dictionary.nextClassNumber++,
                     0x1D0F,
                     0x4E11,
                     {0x80, 0x50, 0x4C, 0x4D, 0x48, 0x4F, 0x53, 0x54}};
    ZORMetaClass* meta =
        new ZORMetaClass(className, kind, parent, lateType, framework, size, id ? *id : numbered);
    dictionary.metaClasses[className] = meta;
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

} // namespace hostsim::internal
