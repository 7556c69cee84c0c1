// The module's classes under the Microsoft C++ ABI, the host's own: the
// virtual tables and record layouts that clang prints for the Microsoft
// target, held against the shared list of expected slots and against the
// sizes the Windows build's compiler gives; and the creation function's
// symbol, which must stay undecorated.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectedSlots.h"

namespace {

using expected_slots::Abi;
using expected_slots::ClassSlots;

std::vector<std::string> ReadLines(const char* path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::vector<std::string>& DumpLines()
{
    static const std::vector<std::string> lines = ReadLines(ZOR_MSABI_DUMP);
    return lines;
}

/// An entry as the list writes it: without its class, "destructor" for the
/// destructor, without the mark of a pure operation.
std::string Normalised(std::string entry)
{
    if (entry.find("::~") != std::string::npos)
        return expected_slots::Destructor;
    entry = std::regex_replace(entry, std::regex(" \\[pure\\]$"), "");
    return std::regex_replace(entry, std::regex("(\\w+::)+(?=\\w+\\()"), "");
}

/// The table dumped for the class itself (the last name of its chain), one
/// entry a slot; empty when none was dumped.
std::vector<std::string> DumpedTable(const std::string& className)
{
    const std::regex head("^VFTable for .*'" + className + "' \\(\\d+ entries\\)\\.$");
    const std::regex entry("^ *(\\d+) \\| (.*)$");
    const std::vector<std::string>& lines = DumpLines();
    std::vector<std::string> table;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!std::regex_match(lines[i], head))
            continue;
        std::smatch m;
        for (++i; i < lines.size() && std::regex_match(lines[i], m, entry); ++i)
            if (m[1] != "0") // the first line names the run-time type information
                table.push_back(Normalised(m[2]));
        break;
    }
    return table;
}

std::string Diff(const std::vector<std::string>& expected, const std::vector<std::string>& dumped)
{
    std::ostringstream out;
    for (std::size_t slot = 0; slot < std::max(expected.size(), dumped.size()); ++slot) {
        const std::string e = slot < expected.size() ? expected[slot] : "(none)";
        const std::string d = slot < dumped.size() ? dumped[slot] : "(none)";
        out << (e == d ? "   " : " ! ") << "slot " << slot << ": expected " << e;
        if (e != d)
            out << "\n              dumped   " << d;
        out << "\n";
    }
    return out.str();
}

class MicrosoftSlots : public testing::TestWithParam<const ClassSlots*> {};

TEST_P(MicrosoftSlots, TableHoldsTheExpectedOrderWithOneDestructorSlot)
{
    const ClassSlots& cls = *GetParam();
    const std::vector<std::string> expected = expected_slots::Table(cls, Abi::Microsoft);
    const std::vector<std::string> dumped = DumpedTable(cls.className);
    ASSERT_FALSE(dumped.empty()) << "no virtual table dumped for " << cls.className;
    EXPECT_TRUE(expected == dumped) << cls.className << ", slots that moved marked !:\n"
                                    << Diff(expected, dumped);
}

INSTANTIATE_TEST_SUITE_P(ModuleClasses, MicrosoftSlots,
                         testing::ValuesIn(expected_slots::AllClasses),
                         [](const testing::TestParamInfo<const ClassSlots*>& param) {
                             return param.param->className;
                         });

struct RecordLayout {
    long size = -1;
    long firstTablePointer = -1; ///< offset of the first virtual-table pointer
};

RecordLayout DumpedLayout(const std::string& className)
{
    const std::regex head("^ *0 \\| class " + className + "$");
    const std::regex pointer("^ *(\\d+) \\| +\\(\\w+ vftable pointer\\)$");
    const std::regex size("^ *\\| \\[sizeof=(\\d+),.*$");
    const std::vector<std::string>& lines = DumpLines();
    RecordLayout layout;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!std::regex_match(lines[i], head))
            continue;
        std::smatch m;
        for (++i; i < lines.size() && !lines[i].empty(); ++i) {
            if (layout.firstTablePointer < 0 && std::regex_match(lines[i], m, pointer))
                layout.firstTablePointer = std::stol(m[1]);
            else if (std::regex_match(lines[i], m, size))
                layout.size = std::stol(m[1]);
        }
        break;
    }
    return layout;
}

/// The sizes the Windows build's compiler gives, from the probe's assembly.
std::vector<long> WindowsBuildSizes()
{
    const std::vector<std::string> lines = ReadLines(ZOR_MINGW_SIZES);
    const std::regex quad("^\\s*\\.quad\\s+(\\d+)$");
    std::vector<long> sizes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "zorClassSizes:")
            continue;
        std::smatch m;
        for (++i; i < lines.size() && std::regex_match(lines[i], m, quad); ++i)
            sizes.push_back(std::stol(m[1]));
    }
    return sizes;
}

// Both ABIs put the virtual-table pointer first, which COM callers rely on, and
// give the classes the same size.
TEST(MicrosoftLayout, SizesAndTablePointerAgreeWithTheWindowsBuild)
{
    const std::vector<long> windows = WindowsBuildSizes();
    ASSERT_EQ(windows.size(), expected_slots::AllClasses.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const std::string& name = expected_slots::AllClasses[i]->className;
        const RecordLayout layout = DumpedLayout(name);
        EXPECT_EQ(layout.firstTablePointer, 0) << name;
        EXPECT_EQ(layout.size, windows[i]) << name << ": Microsoft ABI against the Windows build";
    }
}

// The host finds the creation function by its plain name.
TEST(MicrosoftNames, CreationFunctionIsUndecorated)
{
    const std::string name = "CreateBOAPLMIEditorCCPDragInteractionPLMENavCCPApproval";
    std::map<std::string, std::string> kinds; // symbol -> llvm-nm's kind letter
    const std::regex symbol("^(?:[0-9a-f]+ | +)(\\w) (.*)$");
    for (const std::string& line : ReadLines(ZOR_MSABI_SYMBOLS)) {
        std::smatch m;
        if (std::regex_match(line, m, symbol))
            kinds[m[2]] = m[1];
    }
    ASSERT_EQ(kinds.count(name), 1u) << "no symbol " << name;
    EXPECT_EQ(kinds[name], "T") << "not defined as code";
    for (const auto& entry : kinds) {
        if (entry.first == name)
            continue;
        EXPECT_EQ(entry.first.find(name), std::string::npos) << "decorated: " << entry.first;
    }
}

} // namespace
