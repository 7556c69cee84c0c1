// What the module exports, read from its file: the dynamic symbol table of
// the shared library on Linux, the export directory of the DLL on Windows.
// The two frame classes are exported whole, the approval's creation function
// under its undecorated name, and nothing else: nothing of the approval class.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian integer of `size` bytes at `offset`; 0 outside the file.
std::uint64_t Read(const Bytes& file, std::uint64_t offset, int size)
{
    std::uint64_t value = 0;
    if (offset + size > file.size())
        return 0;
    // Goes from the last byte down, so that the first ends up lowest: the bytes 34 12 give 0x12,
    // then 0x1234.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | file[offset + i];
    return value;
}

// Reads up to a zero byte or the end of the file; an offset at or beyond the end gives an empty
// string.
std::string TextAt(const Bytes& file, std::uint64_t offset)
{
    std::string text;
    while (offset < file.size() && file[offset])
        text += static_cast<char>(file[offset++]);
    return text;
}

// The defined global symbols of an ELF64 file's dynamic symbol table.
std::vector<std::string> ElfExports(const Bytes& file)
{
    // The ELF64 header holds the file offset of the section header table here, and the size and
    // number of its entries in the two fields read next.
    const std::uint64_t sections = Read(file, 0x28, 8);
    const std::uint64_t sectionSize = Read(file, 0x3A, 2);
    const std::uint64_t count = Read(file, 0x3C, 2);
    const int DynamicSymbols = 11;
    std::vector<std::string> names;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t section = sections + i * sectionSize;
        if (Read(file, section + 4, 4) != DynamicSymbols)
            continue;
        // The field at 40 is the index of the linked string table's section, and the field at 24
        // in that section's header is where its text starts in the file.
        std::uint64_t strings =
            Read(file, sections + Read(file, section + 40, 4) * sectionSize + 24, 8);
        std::uint64_t table = Read(file, section + 24, 8);
        std::uint64_t size = Read(file, section + 32, 8);
        // A symbol entry takes 24 bytes; the condition leaves out an incomplete one at the end.
        for (std::uint64_t symbol = table; symbol + 24 <= table + size; symbol += 24) {
            // The upper four bits are the binding and the lower four the type, so 0x12 is binding
            // 1, a global.
            int binding = static_cast<int>(Read(file, symbol + 4, 1) >> 4);
            // Section index 0 marks a symbol that the module imports, not one it defines.
            bool defined = Read(file, symbol + 6, 2) != 0;
            if (defined && (binding == 1 || binding == 2 || binding == 10)) // global, weak, unique
                names.push_back(TextAt(file, strings + Read(file, symbol, 4)));
        }
    }
    return names;
}

// The names of a PE32+ file's export directory.
std::vector<std::string> PeExports(const Bytes& file)
{
    const std::uint64_t pe = Read(file, 0x3C, 4);
    const std::uint64_t sectionCount = Read(file, pe + 6, 2);
    // The optional header follows the 4-byte signature and the 20-byte file header; its own size,
    // read next, leads to the section table.
    const std::uint64_t optional = pe + 24;
    const std::uint64_t sectionTable = optional + Read(file, pe + 20, 2);
    // Turns an address in the loaded image into a file offset. With a section at address 0x1000
    // whose data starts at 0x400 in the file, 0x1010 becomes 0x410.
    auto offsetOf = [&](std::uint64_t rva) -> std::uint64_t {
        for (std::uint64_t i = 0; i < sectionCount; ++i) {
            std::uint64_t section = sectionTable + i * 40;
            std::uint64_t address = Read(file, section + 12, 4);
            // The size in memory and the size in the file can differ, so the larger one bounds the
            // section.
            std::uint64_t extent =
                std::max(Read(file, section + 8, 4), Read(file, section + 16, 4));
            if (rva >= address && rva < address + extent)
                return rva - address + Read(file, section + 20, 4);
        }
        // The end of the file stands for an address in no section: Read then gives 0 and TextAt an
        // empty string, so a missing export directory yields no names.
        return file.size();
    };
    std::vector<std::string> names;
    // The 32-bit format keeps its data directories at another offset, so the 112 below would be
    // wrong for it.
    if (Read(file, optional, 2) != 0x20B) // PE32+ only
        return names;
    std::uint64_t directory = offsetOf(Read(file, optional + 112, 4));
    // This is the number of names, not of functions, so an export by ordinal alone does not show
    // up.
    std::uint64_t count = Read(file, directory + 24, 4);
    std::uint64_t nameTable = offsetOf(Read(file, directory + 32, 4));
    for (std::uint64_t i = 0; i < count; ++i)
        names.push_back(TextAt(file, offsetOf(Read(file, nameTable + 4 * i, 4))));
    return names;
}

// A name that does not demangle is returned as it is, which is how the creation function keeps its
// undecorated name. Different symbols can give the same text, as the variants of a constructor do.
std::string Demangled(const std::string& name)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : name;
    // The demangler allocates its result with malloc; after a failure the pointer is null, which
    // free accepts.
    std::free(demangled);
    return result;
}

std::string ModuleFile()
{
#if defined(_WIN32)
    // Beside the test executable.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    // Keeps the directory with its separator. If there is none, npos + 1 wraps to 0 and the module
    // path is used alone.
    return directory.substr(0, directory.find_last_of("\\/") + 1) + ZOR_MODULE_PATH;
#else
    return ZOR_MODULE_PATH;
#endif
}

#if defined(_WIN32)
// A string literal, so that it joins the pieces of text on either side of it in the list below.
#define ZOR_POINTL "_POINTL" // the Windows headers name it by its structure tag
#else
#define ZOR_POINTL "POINTL"
#endif

// The exported operations, by class; constructors and destructors appear once
// for all their variants.
std::set<std::string> ExpectedExports()
{
    // Entries are compared as text, so spacing and the place of const have to be exactly what the
    // demangler prints.
    std::set<std::string> expected = {
        "CreateBOAPLMIEditorCCPDragInteractionPLMENavCCPApproval",

        "ZORPLMNavDropSource::ZORPLMNavDropSource(ZORFrmEditor*)",
        "ZORPLMNavDropSource::ZORPLMNavDropSource(ZORPLMNavDropSource const&)",
        "ZORPLMNavDropSource::operator=(ZORPLMNavDropSource const&)",
        "ZORPLMNavDropSource::~ZORPLMNavDropSource()",
        "ZORPLMNavDropSource::ClassId()",
        "ZORPLMNavDropSource::ClassName()",
        "ZORPLMNavDropSource::MetaObject()",
        "ZORPLMNavDropSource::CreateItself()",
        "ZORPLMNavDropSource::GetMetaObject() const",
        "ZORPLMNavDropSource::IsA() const",
        "ZORPLMNavDropSource::IsAKindOf(char const*) const",
        "ZORPLMNavDropSource::meta_object",
        "ZORPLMNavDropSource::StartDrag()",
        "ZORPLMNavDropSource::EndDrop(unsigned long)",
        "ZORPLMNavDropSource::CancelDrag()",
        "ZORPLMNavDropSource::IsDragged()",
        "ZORPLMNavDropSource::GetSelectedObjects(ZORListPtr<ZORIPLMComponent>&)",
        "ZORPLMNavDropSource::CanDrag(ZORListPtr<ZORIPLMComponent>&, unsigned long&)",
        "ZORPLMNavDropSource::UpdateAfterDrop(unsigned long)",
        "ZORPLMNavDropSource::GetEditorCCPDragLatetype(ZORString&)",
        "ZORPLMNavDropSource::__Reset()",
        "ZORPLMNavDropSource::__GetEditorCCPDragItf()",
        "ZORPLMNavDropSource::__PutBackToDropTargetWindow()",
        "ZORPLMNavDropSource::__CheckEditability(ZORListPtr<ZORIPLMComponent>&)",
        "vtable for ZORPLMNavDropSource",
        "typeinfo for ZORPLMNavDropSource",

        "ZORPLMNavDropTarget::ZORPLMNavDropTarget(ZORFrmEditor*)",
        "ZORPLMNavDropTarget::~ZORPLMNavDropTarget()",
        "ZORPLMNavDropTarget::ClassId()",
        "ZORPLMNavDropTarget::ClassName()",
        "ZORPLMNavDropTarget::MetaObject()",
        "ZORPLMNavDropTarget::CreateItself()",
        "ZORPLMNavDropTarget::GetMetaObject() const",
        "ZORPLMNavDropTarget::IsA() const",
        "ZORPLMNavDropTarget::IsAKindOf(char const*) const",
        "ZORPLMNavDropTarget::meta_object",
        "ZORPLMNavDropTarget::DragEnter(ZORDialog*, unsigned long, " ZOR_POINTL
        ", unsigned long, unsigned long&)",
        "ZORPLMNavDropTarget::DragOver(ZORDialog*, unsigned long, " ZOR_POINTL
        ", unsigned long, unsigned long&)",
        "ZORPLMNavDropTarget::Drop(ZORDialog*, unsigned long, " ZOR_POINTL
        ", unsigned long, unsigned long&)",
        "ZORPLMNavDropTarget::DragLeave(ZORDialog*)",
        "ZORPLMNavDropTarget::DragOverRep(ZORDialog*, unsigned long, ZORPathElement*, "
        "unsigned long, unsigned long&)",
        "ZORPLMNavDropTarget::DropOverRep(ZORDialog*, unsigned long, ZORPathElement*, "
        "unsigned long, unsigned long&)",
        "ZORPLMNavDropTarget::HandleDrop(ZORDialog*, unsigned long, ZORPathElement*, "
        "unsigned long, unsigned long&)",
        "ZORPLMNavDropTarget::HandlePaste(ZORInterface_var<ZORIPLMNavOccurrence>&, "
        "ZORListPtr<ZORIPLMComponent>&, unsigned long&, unsigned long&)",
        "ZORPLMNavDropTarget::GetEditorCCPDragLatetype(ZORString&)",
        "ZORPLMNavDropTarget::__GetEditorCCPDragItf()",
        "ZORPLMNavDropTarget::__GetTargetOccurence(ZORPathElement*, "
        "ZORInterface_var<ZORIPLMNavOccurrence>&)",
        "ZORPLMNavDropTarget::__CheckKeyModifier(ZORPathElement*, unsigned long, unsigned long, "
        "unsigned long&)",
        "ZORPLMNavDropTarget::__DropAvailableCheck(ZORPathElement*, unsigned long, unsigned long&)",
        "vtable for ZORPLMNavDropTarget",
        "typeinfo for ZORPLMNavDropTarget",
    };
#if !defined(_WIN32)
    // MinGW exports a class's type information but not the text of its name,
    // which every user of the type emits for itself.
    expected.insert("typeinfo name for ZORPLMNavDropSource");
    // The type's name text is a symbol of its own, apart from the typeinfo entry in the common
    // list.
    expected.insert("typeinfo name for ZORPLMNavDropTarget");
#endif
    return expected;
}

std::string Listed(const std::set<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += "\n  " + name;
    return list;
}

// Compares in both directions: a name that is expected but absent and one that is present but not
// listed each fail the test, so a new exported member needs an entry in ExpectedExports.
TEST(ExportTest, ModuleExportsTheTwoFrameClassesWholeAndTheCreationFunctionOnly)
{
    std::ifstream in(ModuleFile(), std::ios::binary);
    ASSERT_TRUE(in) << ModuleFile();
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Both formats begin with a header of at least 64 bytes, and the comparisons below read the
    // first four without a check of their own.
    ASSERT_GE(file.size(), 0x40u);
    // The literal is in two parts because the E would otherwise be read as another digit of the
    // hexadecimal escape.
    bool elf = std::memcmp(file.data(),
                           "\x7f"
                           "ELF",
                           4) == 0;
    ASSERT_TRUE(elf || std::memcmp(file.data(), "MZ", 2) == 0) << "neither ELF nor PE";

    // A set, so that symbols with the same demangled text count once.
    std::set<std::string> exported;
    for (const std::string& name : elf ? ElfExports(file) : PeExports(file))
        exported.insert(Demangled(name));

    const std::set<std::string> expected = ExpectedExports();
    std::set<std::string> missing;
    for (const std::string& name : expected)
        if (!exported.count(name))
            missing.insert(name);
    std::set<std::string> unexpected;
    for (const std::string& name : exported)
        if (!expected.count(name))
            unexpected.insert(name);
    // Neither check ends the test, so one run reports both lists.
    EXPECT_TRUE(missing.empty()) << "not exported:" << Listed(missing);
    EXPECT_TRUE(unexpected.empty()) << "exported beyond the list:" << Listed(unexpected);
}

} // namespace
