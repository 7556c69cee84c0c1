// Comparison of two lists of lines (or of any printable items) that, on a
// difference, shows where the lists part: the index of the first differing
// item, the expected and the actual item side by side with their neighbours,
// and for two texts the first differing character.
//
//   EXPECT_PRED_FORMAT2(SameLines, SourceLines(), expected);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace same_lines {

/// Lines shown before and after the first difference.
constexpr std::size_t Neighbours = 2;

inline std::string Printed(const std::string& line)
{
    return line;
}
template <class Item>
std::string Printed(const Item& item)
{
    return ::testing::PrintToString(item);
}

inline std::size_t FirstDifference(const std::string& a, const std::string& b)
{
    return static_cast<std::size_t>(
        std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
        a.begin());
}

template <class Item>
void ShowRow(std::ostream& out, const char* mark, std::size_t index, const std::vector<Item>& items)
{
    out << "\n  " << mark << ' ' << index << ": ";
    if (index < items.size())
        out << Printed(items[index]);
    else
        out << "(none: the list ends here)";
}

} // namespace same_lines

template <class Item>
::testing::AssertionResult SameLines(const char* actualText, const char* expectedText,
                                     const std::vector<Item>& actual,
                                     const std::vector<Item>& expected)
{
    using namespace same_lines;
    auto parted = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (parted.first == actual.end() && parted.second == expected.end())
        return ::testing::AssertionSuccess();
    const std::size_t at = static_cast<std::size_t>(parted.first - actual.begin());

    std::ostringstream out;
    out << actualText << " differs from " << expectedText << " at index " << at << " ("
        << actual.size() << " items, " << expected.size() << " expected):";
    for (std::size_t i = at >= Neighbours ? at - Neighbours : 0; i < at; ++i)
        ShowRow(out, " ", i, actual);
    ShowRow(out, "-", at, expected);
    ShowRow(out, "+", at, actual);
    if (at < actual.size() && at < expected.size()) {
        const std::string want = Printed(expected[at]), got = Printed(actual[at]);
        out << "\n    (first difference at character " << FirstDifference(want, got) << ")";
    }
    for (std::size_t i = at + 1; i <= at + Neighbours && i < actual.size(); ++i)
        ShowRow(out, " ", i, actual);
    out << "\n  (- expected, + actual)";
    return ::testing::AssertionFailure() << out.str();
}
