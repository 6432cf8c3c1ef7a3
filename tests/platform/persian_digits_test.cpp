// Numbers in Persian digits: every digit mapped, the sign kept, the extremes whole.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/persian_digits.h"

namespace {

struct DigitsCase {
  const char* name;
  long long value;
  const char* text;
};

class PersianDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(PersianDigitsTest, WritesTheNumber) {
  EXPECT_EQ(platform::PersianDigits(GetParam().value), GetParam().text);
}

// EveryDigit runs from 1 to 9 and then 0, so each digit's character is checked once, from 0 as
// U+06F0 to 9 as U+06F9. Smallest is there because -LLONG_MIN does not fit in a long long, so
// negating the value before taking its digits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersianDigitsTest,
    ::testing::Values(DigitsCase{"Zero", 0, "\u06F0"}, DigitsCase{"EveryDigit", 1234567890, "\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9\u06F0"},
                      DigitsCase{"Negative", -305, "-\u06F3\u06F0\u06F5"},
                      DigitsCase{"Smallest", LLONG_MIN, "-\u06F9\u06F2\u06F2\u06F3\u06F3\u06F7\u06F2\u06F0\u06F3\u06F6\u06F8\u06F5\u06F4\u06F7\u06F7\u06F5\u06F8\u06F0\u06F8"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
