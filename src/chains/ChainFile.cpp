#include "chains/ChainFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/TextNumbers.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kMaxDecimals = 12;
constexpr std::size_t kNameDigits = 5;
constexpr int kMaxRecordValues = 10;  // an arc record's; fields after these are ignored

// The decimal digits of |value| as the shortest text that reads back as the same double, and
// the number of those digits that stand before the decimal point (0 or less: leading zeros
// after the point). Rounding starts from this text, not from the exact binary value, so that
// 2.5e-12 rounds up to 0.000000000003 as a written 2.5e-12 would.
struct DecimalDigits {
  std::string digits;
  int pointAt = 0;
};

DecimalDigits ShortestDigits(double magnitude) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
  const std::string_view written(text, error == std::errc() ? end : text);
  DecimalDigits result;
  const std::size_t e = written.find('e');
  for (char c : written.substr(0, e)) {
    if (c != '.') result.digits += c;
  }
  int exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view power = written.substr(e + 1);
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
  }
  if (result.digits.empty()) result.digits = "0";
  result.pointAt = exponent + 1;
  return result;
}

// Adds one unit in the last place of a string of decimal digits; true when it carried out
// of the first digit (all nines became zeros).
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

bool AllZeros(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

// Colour and layer are written without a sign; an element never has a negative one.
std::string UnsignedInteger(int value) { return std::to_string(std::max(value, 0)); }

void AppendRecord(Workspace& ws, const std::string& record) {
  if (std::string* held = ws.chains.building.heldText) {
    *held += record;
    *held += "\r\n";
    return;
  }
  std::FILE* file = ws.chains.building.file.get();
  if (file == nullptr) return;
  // A failed write loses this record only; the next one is tried all the same.
  std::fputs(record.c_str(), file);
  std::fputs("\r\n", file);
}

}  // namespace

std::string ChainFileName(int number) {
  const std::string digits = std::to_string(std::abs(static_cast<long long>(number)));
  const std::string padding(digits.size() < kNameDigits ? kNameDigits - digits.size() : 0, '0');
  return (number < 0 ? "-" : "") + padding + digits + ".CB$";
}

std::string ChainFilePath(const Workspace& ws, int number) {
  const std::filesystem::path folder =
      ws.options.TemporaryDirectory.empty() ? ws.paths.programFolder : std::filesystem::path(ws.options.TemporaryDirectory);
  return (folder / ChainFileName(number)).string();
}

std::string FormatChainNumber(double value) {
  // The pattern has no form for these; they can only come from corrupt input.
  if (!std::isfinite(value)) return "0.0";
  const DecimalDigits decimal = ShortestDigits(std::fabs(value));
  std::string whole;
  std::string fraction;
  const auto count = static_cast<int>(decimal.digits.size());
  if (decimal.pointAt < -kMaxDecimals) {
    // Below 1e-13: the thirteenth decimal is 0, so it rounds to zero whatever the digits.
    return "0.0";
  } else if (decimal.pointAt <= 0) {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-decimal.pointAt), '0') + decimal.digits;
  } else if (decimal.pointAt >= count) {
    whole = decimal.digits + std::string(static_cast<std::size_t>(decimal.pointAt - count), '0');
  } else {
    whole = decimal.digits.substr(0, static_cast<std::size_t>(decimal.pointAt));
    fraction = decimal.digits.substr(static_cast<std::size_t>(decimal.pointAt));
  }
  if (fraction.size() > kMaxDecimals) {
    // Half away from zero: the magnitude is rounded, the sign comes back afterwards.
    const bool up = fraction[kMaxDecimals] >= '5';
    fraction.resize(kMaxDecimals);
    if (up) {
      std::string all = whole + fraction;
      const bool carried = IncrementDigits(all);
      if (carried) all.insert(all.begin(), '1');
      whole = all.substr(0, all.size() - kMaxDecimals);
      fraction = all.substr(all.size() - kMaxDecimals);
    }
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (fraction.empty()) fraction = "0";
  const bool negative = value < 0 && !(AllZeros(whole) && AllZeros(fraction));
  return (negative ? "-" : "") + whole + "." + fraction;
}

std::string ChainPointRecord(int kind, Point3 point, int colour, int layer) {
  return std::to_string(kind) + "," + FormatChainNumber(point.x) + "," + FormatChainNumber(point.y) + "," +
         FormatChainNumber(point.z) + "," + UnsignedInteger(colour) + "," + UnsignedInteger(layer);
}

std::string ChainArcRecord(Point2 reached, Point3 centre, double radius, double a1, double a2, int colour, int layer) {
  return std::to_string(chain_record::kArc) + "," + FormatChainNumber(reached.x) + "," + FormatChainNumber(reached.y) +
         "," + FormatChainNumber(centre.x) + "," + FormatChainNumber(centre.y) + "," + FormatChainNumber(centre.z) + "," +
         FormatChainNumber(radius) + "," + FormatChainNumber(a1) + "," + FormatChainNumber(a2) + "," +
         UnsignedInteger(colour) + "," + UnsignedInteger(layer);
}

void WriteLineRecord(Workspace& ws, int kind, Point3 point, int colour, int layer) {
  AppendRecord(ws, ChainPointRecord(kind, point, colour, layer));
}

void WriteArcRecord(Workspace& ws, Point2 reached, Point3 centre, double radius, double a1, double a2, int colour,
                    int layer) {
  AppendRecord(ws, ChainArcRecord(reached, centre, radius, a1, a2, colour, layer));
}

std::optional<ChainRecordFields> ParseChainRecord(std::string_view line) {
  if (line.empty()) return std::nullopt;
  ChainRecordFields record;
  switch (line.front()) {
    case '9': record.kind = chain_record::kStart; break;
    case '1': record.kind = chain_record::kLine; break;
    case '2': record.kind = chain_record::kArc; break;
    case '0': record.kind = chain_record::kPoint; break;
    default: return std::nullopt;
  }
  // The kind's field runs to the first comma; the values follow it by position.
  std::size_t comma = line.find(',');
  for (int n = 1; n <= kMaxRecordValues && comma != std::string_view::npos; ++n) {
    const std::size_t start = comma + 1;
    comma = line.find(',', start);
    const std::string_view field = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
    record.value[static_cast<std::size_t>(n)] = NumericPrefix(field).value_or(0.0);
  }
  return record;
}

}  // namespace nvx
