// The numbered user texts and the reading of the text file that overrides them.
#include "core/MessageTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace nvx {
namespace {

constexpr int kLastFirst = MessageTable::kFirstTableSize - 1;  // 1499
constexpr int kFirstSecond = MessageTable::kSecondTableBase;   // 2000
constexpr int kLastSecond = MessageTable::kSecondTableBase + MessageTable::kSecondTableSize - 1;
constexpr int kLastSecondReread = 2436;   // re-reading the second table stops above this
constexpr int kLastSecondDefault = 2437;  // built-in second-table texts run 2001..2437

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Order of magnitude of the decimal mantissa `m` (digits with at most one point) times 10^exp10,
// saturated; only used to tell an overflow from an underflow.
std::int64_t DecimalOrder(std::string_view m, std::int64_t exp10) {
  const std::size_t point = std::min(m.find('.'), m.size());
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '.' || m[i] == '0') continue;
    const auto pos = static_cast<std::int64_t>(i);
    const auto pt = static_cast<std::int64_t>(point);
    return (i < point ? pt - pos - 1 : pt - pos) + exp10;
  }
  return std::numeric_limits<std::int64_t>::min();  // all zeros
}

// The number at the start of a line: blanks or tabs, an optional sign, digits with an optional
// decimal point, an optional exponent; rounded half away from zero. A line that does not start
// with a number gives 0. Too large a magnitude gives an infinity of its sign (so a huge positive
// number counts as above every table and ends the reading); "nan" and "inf" are not numbers.
double LineNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';

  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < line.size() && IsDigit(line[i])) ++i, ++digits;
  if (i < line.size() && line[i] == '.') {
    ++i;
    while (i < line.size() && IsDigit(line[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  const std::size_t mantissa_end = i;

  std::int64_t exp10 = 0;
  if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < line.size() && (line[j] == '+' || line[j] == '-')) exp_negative = line[j++] == '-';
    if (j < line.size() && IsDigit(line[j])) {
      for (; j < line.size() && IsDigit(line[j]); ++j)
        if (exp10 < 1'000'000'000) exp10 = exp10 * 10 + (line[j] - '0');
      if (exp_negative) exp10 = -exp10;
      i = j;
    }
  }

  double value = 0.0;
  const auto [end, ec] = std::from_chars(line.data() + start, line.data() + i, value);
  if (ec == std::errc::result_out_of_range) {
    const std::string_view mantissa = line.substr(start, mantissa_end - start);
    value = DecimalOrder(mantissa, exp10) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc() || end != line.data() + i) {
    return 0.0;
  }
  value = std::round(value);
  return negative ? -value : value;
}

// The text of a line by the quote rule: what follows the first double quote once trailing blanks
// are removed, minus its last character. Empty optional for a line without a double quote;
// `part_empty` tells whether nothing at all followed the quote.
std::optional<std::string_view> QuotedText(std::string_view line, bool& part_empty) {
  const std::size_t quote = line.find('"');
  if (quote == std::string_view::npos) return std::nullopt;
  std::size_t end = line.size();
  while (end > quote + 1 && line[end - 1] == ' ') --end;
  const std::string_view part = line.substr(quote + 1, end - quote - 1);
  part_empty = part.empty();
  return part_empty ? part : part.substr(0, part.size() - 1);
}

// Calls `visit` with every line of `bytes` (LF ends a line, a CR before it is dropped) until it
// returns false. A last line without LF counts too.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!visit(line)) return;
    begin = next;
  }
}

std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

const std::string& MessageTable::operator()(int n) const {
  static const std::string kNone;
  if (n >= 0 && n <= kLastFirst) return first_[static_cast<std::size_t>(n)];
  if (n >= kFirstSecond && n <= kLastSecond)
    return second_[static_cast<std::size_t>(n - kFirstSecond)];
  return kNone;
}

void MessageTable::Set(int n, std::string text) {
  if (n >= 0 && n <= kLastFirst)
    first_[static_cast<std::size_t>(n)] = std::move(text);
  else if (n >= kFirstSecond && n <= kLastSecond)
    second_[static_cast<std::size_t>(n - kFirstSecond)] = std::move(text);
}

void MessageTable::SetFirstDefaults() {
  for (int n = 0; n <= kLastFirst; ++n) first_[static_cast<std::size_t>(n)] = BuiltinDefault(n);
}

bool MessageTable::ReadTextFile(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = ReadBytes(file);
  if (!bytes) return false;
  ForEachLine(*bytes, [this](std::string_view line) {
    if (line.find(',') == std::string_view::npos) return true;
    const double number = LineNumber(line);
    // Above 2499 (an overflowing number included) ends the file, with or without a quote.
    if (number > kLastSecond) return false;
    bool part_empty = false;
    const std::optional<std::string_view> text = QuotedText(line, part_empty);
    if (!text || !(number >= 0.0)) return true;
    const int n = static_cast<int>(number);
    if (n < 1 && !line.starts_with("  0,")) return true;
    if (n <= kLastFirst) {
      if (!part_empty) Set(n, std::string(*text));
    } else if (n >= kFirstSecond) {
      Set(n, std::string(*text));
    }
    return true;
  });
  return true;
}

void LoadMessageTexts(MessageTable& table, const std::filesystem::path& file) {
  table.SetFirstDefaults();
  table.TextFileLoaded = table.ReadTextFile(file);
}

void LoadSecondTexts(MessageTable& table, const std::filesystem::path& file) {
  const std::optional<std::string> bytes =
      table.TextFileLoaded ? ReadBytes(file) : std::optional<std::string>();
  if (!bytes) {
    for (int n = kFirstSecond + 1; n <= kLastSecondDefault; ++n)
      table.Set(n, MessageTable::BuiltinDefault(n));
    return;
  }
  // The second table starts empty and takes only 2001..2436 from the file, by the same lines.
  for (int n = kFirstSecond; n <= kLastSecond; ++n) table.Set(n, std::string());
  ForEachLine(*bytes, [&table](std::string_view line) {
    if (line.find(',') == std::string_view::npos) return true;
    const double number = LineNumber(line);
    if (number > kLastSecondReread) return false;
    bool part_empty = false;
    const std::optional<std::string_view> text = QuotedText(line, part_empty);
    if (text && number > kFirstSecond) table.Set(static_cast<int>(number), std::string(*text));
    return true;
  });
}

}  // namespace nvx
