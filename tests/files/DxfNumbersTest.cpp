// DXF number values: plain decimals read directly come out exactly as the shared number rule
// reads them, and everything else still follows that rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core/TextNumbers.h"
#include "files/DxfNumbers.h"

namespace nvx {
namespace {

// Same value and same sign of zero, or both empty.
bool Identical(std::optional<double> a, std::optional<double> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::memcmp(&*a, &*b, sizeof(double)) == 0;
}

struct NumberCase {
  const char* name;
  const char* text;
  std::optional<double> expected;  // the compiler's own reading of the same decimal
};

const NumberCase kCases[] = {
    {"integer", "42", 42.0},
    {"coordinate", "1234.5678", 1234.5678},
    {"negative", "-0.0625", -0.0625},
    {"plus_sign", "+3.5", 3.5},
    {"point_first", ".5", 0.5},
    {"point_last", "5.", 5.0},
    {"negative_zero", "-0", -0.0},
    {"seventeen_digits", "0.30000000000000004", 0.30000000000000004},
    {"nineteen_digits", "1234567890123456789", 1234567890123456789.0},
    {"twenty_digits", "12345678901234567890", 12345678901234567890.0},
    // 2^53 + 1 is not a double: the tie goes to the even neighbour, 2^53.
    {"just_beyond_two_to_53", "9007199254740993", 9007199254740993.0},
    {"twenty_two_decimals", "0.0000000000000000000001", 1e-22},
    {"twenty_three_decimals", "0.00000000000000000000001", 1e-23},
    {"leading_zeros", "000000000000000000000001.5", 1.5},
    {"exponent", "1.5E3", 1500.0},
    {"negative_exponent", "-25e-1", -2.5},
    {"exponent_without_digits", "2.5e", 2.5},
    {"trailing_text", "12.5mm", 12.5},
    {"second_point", "1.2.3", 1.2},
    {"not_a_number", "abc", std::nullopt},
    {"sign_only", "-", std::nullopt},
    {"point_only", ".", std::nullopt},
    {"empty", "", std::nullopt},
    {"beyond_double", "1e400", std::nullopt},
    {"nan", "nan", std::nullopt},
};

class DxfNumbersTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DxfNumbersTest, ReadsAsTheSharedRuleDoes) {
  const NumberCase& c = GetParam();
  EXPECT_TRUE(Identical(DxfNumberValue(c.text), c.expected)) << c.text;
  EXPECT_TRUE(Identical(DxfNumberValue(c.text), NumericPrefix(c.text))) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Values, DxfNumbersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Decimals as writers print them, with every count of digits before and after the point that
// the direct reading takes and some it leaves to the shared rule: the two never differ.
TEST(DxfNumbersSweepTest, EveryDigitCountReadsAsTheSharedRuleDoes) {
  std::mt19937_64 random(20240611);
  for (int integerDigits = 0; integerDigits <= 20; ++integerDigits) {
    for (int decimals = 0; decimals <= 24; ++decimals) {
      for (int sample = 0; sample < 40; ++sample) {
        std::string text = sample % 2 ? "-" : "";
        for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + random() % 10);
        if (decimals > 0 || sample % 3 == 0) text += '.';
        for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + random() % 10);
        ASSERT_TRUE(Identical(DxfNumberValue(text), NumericPrefix(text))) << text;
      }
    }
  }
}

// Values read ahead, a word at a time, as they lie in a file: the first byte that is not a digit,
// at the latest the line end after the value (before the digits of the next line), stops the
// reading, whatever the counts of digits on either side of the point (eight and more leave the
// short road).
TEST(DxfNumbersSweepTest, ValuesReadAheadStopAtTheirLineEnd) {
  std::mt19937_64 random(20240612);
  for (int integerDigits = 0; integerDigits <= 9; ++integerDigits) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      for (int sample = 0; sample < 24; ++sample) {
        std::string text = sample % 3 == 0 ? "-" : sample % 3 == 1 ? "+" : "";
        for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + random() % 10);
        if (decimals > 0 || sample % 2 == 0) text += '.';
        for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + random() % 10);
        if (sample % 5 == 0) text += "e2";
        if (sample % 7 == 0) text += "mm";
        // The bytes just above '9' and just below '0' end the digits too.
        if (sample % 4 == 1) text += sample % 8 == 1 ? ":5" : "/5";
        const std::string file = text + (sample % 2 ? "\n" : "\r\n") + " 20\n123456789012345678\n";
        ASSERT_GE(file.size(), text.size() + kNumberReadAhead);
        const std::string_view value(file.data(), text.size());
        ASSERT_TRUE(Identical(DxfNumberValue(value, true), NumericPrefix(text))) << text;
      }
    }
  }
}

}  // namespace
}  // namespace nvx
