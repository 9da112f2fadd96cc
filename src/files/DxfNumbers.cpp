// Plain decimals read in one pass; everything else goes to NumericPrefix.
#include "files/DxfNumbers.h"

#include <cstdint>

#include "core/TextNumbers.h"

namespace nvx {

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
// Integers up to 2^53 are exact in a double.
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;
// More digits than this could overflow the 64-bit mantissa.
constexpr int kMaxDigits = 19;

// Adds the digits from `p` on to `mantissa` (which may wrap past 19 digits; the caller refuses
// those); returns where the digits end.
inline const char* TakeDigits(const char* p, const char* end, std::uint64_t& mantissa) {
  std::uint64_t m = mantissa;
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit > 9) break;
    m = m * 10 + digit;
  }
  mantissa = m;
  return p;
}

// [sign] digits [. digits] with no exponent, the digits forming an integer m up to 2^53 and
// at most 22 of them after the point: m and 10^decimals are then exact, and one division gives
// the correctly rounded value, the same double the full reader finds. False for anything else.
bool ReadPlainDecimal(std::string_view value, double& number) {
  const char* p = value.data();
  const char* const end = p + value.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  const char* const integerStart = p;
  p = TakeDigits(p, end, mantissa);
  const auto integerDigits = static_cast<int>(p - integerStart);
  int decimals = 0;
  if (p != end && *p == '.') {
    const char* const fractionStart = ++p;
    p = TakeDigits(p, end, mantissa);
    decimals = static_cast<int>(p - fractionStart);
  }
  const int digits = integerDigits + decimals;
  if (digits == 0 || digits > kMaxDigits || decimals > kMaxExactPower || mantissa > kMaxExactInteger) return false;
  if (p != end && (*p == 'e' || *p == 'E')) return false;
  // Within 2^53 the mantissa converts as a signed integer, the shorter conversion.
  const double magnitude = static_cast<double>(static_cast<std::int64_t>(mantissa)) / kExactPowersOfTen[decimals];
  number = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

std::optional<double> DxfNumberValue(std::string_view value) {
  double number = 0;
  if (ReadPlainDecimal(value, number)) return number;
  return NumericPrefix(value);
}

}  // namespace nvx
