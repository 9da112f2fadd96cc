#include "toolpath/ToolpathRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/TextNumbers.h"

namespace nvx {

namespace {

// A double keeps 15 significant decimal digits through any round trip, so 15 digits write
// every value a record needs and drop the noise of binary fractions (0.1 + 0.2 is "0.3").
constexpr int kSignificantDigits = 15;

// Characters a value may not carry: the separator and the line ends of the record.
bool IsRemovedFromValue(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::string FormatRecordNumber(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0";
  // "d.dddddddddddddde±x": the digits rounded to 15 places, and where the point belongs.
  char scientific[40];
  const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::abs(value),
                                     std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(scientific, static_cast<std::size_t>(written.ptr - scientific));
  const std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  if (e > 2) digits.append(text.substr(2, e - 2));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  std::string result = value < 0 ? "-" : "";
  const long long integerDigits = static_cast<long long>(exponent) + 1;
  const auto digitCount = static_cast<long long>(digits.size());
  if (integerDigits <= 0) {
    result += "0.";
    result.append(static_cast<std::size_t>(-integerDigits), '0');
    result += digits;
  } else if (integerDigits >= digitCount) {
    result += digits;
    result.append(static_cast<std::size_t>(integerDigits - digitCount), '0');
  } else {
    result.append(digits, 0, static_cast<std::size_t>(integerDigits));
    result += '.';
    result.append(digits, static_cast<std::size_t>(integerDigits));
  }
  return result;
}

std::string BuildValueLine(std::span<const RecordValue> values) {
  std::string line;
  for (const RecordValue& value : values) {
    std::string text = value.Text();
    std::erase_if(text, IsRemovedFromValue);
    if (text.empty()) continue;
    if (!line.empty()) line += ' ';
    line += text;
  }
  return line;
}

int ParseRecordCode(std::string_view line) {
  const double value = std::trunc(NumericPrefix(line).value_or(0.0));
  // Clamped first: converting a double outside the range of int is undefined.
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

int ParseValueLine(std::string_view line, std::array<double, kMaximumRecordValues>& values) {
  values.fill(0.0);
  int count = 0;
  std::size_t position = 0;
  while (count < kMaximumRecordValues) {
    position = line.find_first_not_of(' ', position);
    if (position == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', position), line.size());
    values[static_cast<std::size_t>(count++)] = NumericPrefix(line.substr(position, end - position)).value_or(0.0);
    position = end;
  }
  return count;
}

}  // namespace nvx
