/*
 * Surrounds each test with a reset of the simulated host and a check that its live objects return
 * to their starting count without reference errors. SetUp records the count and a mark, and
 * TearDown compares against them after the derived fixture's ReleaseAll. The free functions offer
 * the same check to other callers, and build or fetch trace entries for comparison.
 */
#include "HostTest.h"

#include <cstdint>

using namespace hostsim;

static const char* const SourceTag = "PLMDragAndDrop";
static const char* const TargetTag = "";

void HostTest::SetUp()
{
    control::Reset();
    control::SetTraceEcho(false);
    // Counted after the reset, so that leftovers from an earlier test do not enter the baseline.
    baseline_ = control::LiveCount();
    mark_ = control::LiveMark();
}

void HostTest::TearDown()
{
    ReleaseAll();
    control::ClearFaults();
    // The clipboard gives back its references at the reset, which also
    // forgets reference errors: read them first.
    std::vector<std::string> errors = control::ReferenceErrors();
    control::Reset();
    EXPECT_EQ(control::LiveCount(), baseline_) << control::Describe(mark_);
    // The streamed operands are evaluated only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.size()
                                << " reference error(s), first: " << errors.front();
}

// Checks without resetting, so references the host still holds, such as the clipboard's, count as
// live here.
void ExpectReferenceBalance(int baseline, std::uint64_t mark)
{
    EXPECT_EQ(control::LiveCount(), baseline) << control::Describe(mark);
    EXPECT_TRUE(control::ReferenceErrors().empty()) << control::Describe(mark);
}

std::string ResetAndFindImbalance(int baseline, std::uint64_t mark)
{
    // The reset forgets the reference errors: read them first.
    std::vector<std::string> errors = control::ReferenceErrors();
    control::Reset();
    // An empty string means balanced; otherwise the text describes what was found.
    if (control::LiveCount() == baseline && errors.empty())
        return "";
    std::string text = control::Describe(mark);
    if (!errors.empty())
        text += "\n  " + std::to_string(errors.size()) +
                " reference error(s), first: " + errors.front();
    return text;
}

std::vector<std::string> SourceLines()
{
    return control::TraceLinesTagged(SourceTag);
}
std::vector<std::string> TargetLines()
{
    return control::TraceLinesTagged(TargetTag);
}

std::vector<control::TraceCall> SourceCalls()
{
    return control::TraceCallsTagged(SourceTag);
}
std::vector<control::TraceCall> TargetCalls()
{
    return control::TraceCallsTagged(TargetTag);
}

control::TraceCall Put(const std::string& text)
{
    return {SourceTag, "TraPut", text, 0};
}
control::TraceCall PutLN(const std::string& text)
{
    return {SourceTag, "TraPutLN", text, 0};
}
control::TraceCall PutXLN(const std::string& text, long long value)
{
    return {SourceTag, "TraPutXLN", text, value};
}
control::TraceCall TargetXln(const std::string& text, const void* target)
{
    return {TargetTag, "TraPutXLN", text,
            static_cast<long long>(reinterpret_cast<std::intptr_t>(target))};
}

std::string Xln(const std::string& text, long long value)
{
    // Adds a space only when the text does not already end in one: "size =" with 3 gives "size =
    // 3", "window = " gets no second space, and an empty text gives just "3".
    std::string line = text;
    if (!line.empty() && line.back() != ' ')
        line += ' ';
    return line + std::to_string(value);
}

std::string Xln(const std::string& text, const void* address)
{
    // The address is written as a decimal number, converted the same way as in TargetXln.
    return Xln(text, static_cast<long long>(reinterpret_cast<std::intptr_t>(address)));
}
