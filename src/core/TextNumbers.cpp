/*
 * Reads and writes numbers as text without depending on the locale, through std::from_chars and
 * std::to_chars. NumberLength measures the number pattern at the start of a text; NumericPrefix
 * skips the leading blanks, uses that length and parses only that span. The two formatters work on
 * to_chars output: one puts a blank before non-negative values, the other trims the fixed-form
 * decimals.
 */
#include "core/TextNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace nvx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest number pattern at the start of `s` (after blanks), 0 when none.
std::size_t NumberLength(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // A sign or a point with no digit on either side is not a number: "-." gives 0.
  if (digits == 0) return 0;
  // The exponent counts only when a digit follows it, so "3e" and "3e+" are read as 3 with the
  // rest ignored.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

std::optional<double> NumericPrefix(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  std::string_view rest = text.substr(start);
  std::size_t length = NumberLength(rest);
  if (length == 0) return std::nullopt;
  // from_chars takes no leading '+'.
  std::string_view number = rest.substr(0, length);
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The parse must use exactly the scanned span, and an overflow such as "1e999" gives nullopt.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string FormatGeneral(double value, int significant) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, significant);
  std::string result(text, error == std::errc() ? end : text);
  // "-0" loses its sign, and the non-negative value 12.5 becomes " 12.5".
  if (result == "-0") result = "0";
  return value >= 0 || result.front() != '-' ? " " + result : result;
}

std::string FormatDecimals(double value, int minDecimals, int maxDecimals) {
  if (!std::isfinite(value)) return "0." + std::string(static_cast<std::size_t>(minDecimals), '0');
  char text[512];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, maxDecimals);
  if (error != std::errc()) return "0.0";
  std::string result(text, end);
  const std::size_t point = result.find('.');
  if (point == std::string::npos) {
    result += '.';
  }
  // With minDecimals 1 and maxDecimals 9, 1 prints as "1.000000000" and is trimmed back to "1.0".
  const std::size_t keep = result.find('.') + 1 + static_cast<std::size_t>(minDecimals);
  while (result.size() > keep && result.back() == '0') result.pop_back();
  // With minDecimals 0, a whole value such as "3." loses its point.
  if (result.back() == '.') result.pop_back();
  // A negative value that rounds to zero, such as -0.001 with two decimals ("-0.00"), loses its
  // sign.
  if (result.find_first_not_of("-0.") == std::string::npos && result.front() == '-') result.erase(0, 1);
  return result;
}

}  // namespace nvx
