// The fixture every component test derives from: a clean host before the
// test, and a reference-balance check after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "control/Faults.h"
#include "control/Journal.h"
#include "control/Panel.h"
#include "control/Registry.h"

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    /// Gives back what the test made (ReleaseAll), then checks that every
    /// component is gone and no reference was given back twice, naming only
    /// what this test left alive.
    void TearDown() override;
    /// Derived fixtures give back their models here.
    virtual void ReleaseAll() {}

    int baseline_ = 0;
    std::uint64_t mark_ = 0; ///< the registry's mark at the start of the test
};

/// Expects the live objects to number `baseline` and no reference error,
/// naming those made since `mark` otherwise.
void ExpectReferenceBalance(int baseline, std::uint64_t mark);
/// Resets the host (the drag clipboard gives back its references), then tells
/// what made since `mark` is still alive and the first references given back
/// twice, when the live objects do not number `baseline` or a reference was
/// given back twice; empty when every reference was given back exactly once.
std::string ResetAndFindImbalance(int baseline, std::uint64_t mark);

/// The lines written on the drag source's and on the drop target's channel.
std::vector<std::string> SourceLines();
std::vector<std::string> TargetLines();
/// The raw trace calls made on the drag source's and on the drop target's channel.
std::vector<hostsim::control::TraceCall> SourceCalls();
std::vector<hostsim::control::TraceCall> TargetCalls();
/// One call on the drag source's channel.
hostsim::control::TraceCall Put(const std::string& text);
hostsim::control::TraceCall PutLN(const std::string& text);
hostsim::control::TraceCall PutXLN(const std::string& text, long long value);
/// TraPutXLN on the drop target's channel with the drop target's address.
hostsim::control::TraceCall TargetXln(const std::string& text, const void* target);

namespace hostsim::control {
inline void PrintTo(const TraceCall& call, std::ostream* out)
{
    *out << call.operation << "(\"" << call.text << "\"";
    if (call.operation == "TraPutXLN")
        *out << ", " << call.value;
    *out << ") on \"" << call.tag << "\"";
}
} // namespace hostsim::control

/// The line TraPutXLN writes for `text` and `value`.
std::string Xln(const std::string& text, long long value);
std::string Xln(const std::string& text, const void* address);
