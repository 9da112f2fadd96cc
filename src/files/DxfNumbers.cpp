// Plain decimals read in one pass; everything else goes to NumericPrefix.
#include "files/DxfNumbers.h"

#include <bit>
#include <cstdint>
#include <cstring>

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
// Whole powers of ten for up to seven digits read in one word.
constexpr std::uint64_t kTenPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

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

// How many of the bytes of `word` (the first in the lowest byte) are decimal digits before the
// first that is not. Bytes below '0' wrap round when '0' is taken away and bytes above '9' pass
// 0x80 when 0x76 is added; neither carries into an earlier byte, so the lowest mark is the first
// byte that is not a digit.
int LeadingDigits(std::uint64_t word) {
  const std::uint64_t values = word - 0x3030303030303030ULL;
  const std::uint64_t marks = (values | (values + 0x7676767676767676ULL)) & 0x8080808080808080ULL;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

// The number that the first `count` (1 to 8) digits of `word` form: moved to the top of the word
// behind zeros, then joined in pairs, fours and eights.
std::uint64_t DigitsValue(std::uint64_t word, int count) {
  std::uint64_t v = (word - 0x3030303030303030ULL) << (8 * (8 - count));
  v = ((v & 0x0F0F0F0F0F0F0F0FULL) * (10 * 256 + 1)) >> 8;
  v = ((v & 0x00FF00FF00FF00FFULL) * (100 * 65536 + 1)) >> 16;
  v = ((v & 0x0000FFFF0000FFFFULL) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
  return v;
}

std::uint64_t Word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// ReadPlainDecimal for a value that is read ahead, with up to seven digits before the point and
// seven after it (a sign, seven, a point and seven stay within the bytes read ahead): a word
// for each part. False for anything else, which ReadPlainDecimal then reads.
bool ReadShortDecimal(std::string_view value, double& number) {
  const char* p = value.data();
  const char* const end = p + value.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t word = Word(p);
  const int integerDigits = LeadingDigits(word);
  if (integerDigits == 8) return false;
  std::uint64_t mantissa = integerDigits > 0 ? DigitsValue(word, integerDigits) : 0;
  p += integerDigits;
  int decimals = 0;
  if (p < end && *p == '.') {
    ++p;
    word = Word(p);
    decimals = LeadingDigits(word);
    if (decimals == 8) return false;
    if (decimals > 0) mantissa = mantissa * kTenPowers[decimals] + DigitsValue(word, decimals);
    p += decimals;
  }
  // The digits stop at the byte after the value at the latest.
  if (integerDigits + decimals == 0 || p > end) return false;
  if (p != end && (*p == 'e' || *p == 'E')) return false;
  // At most fourteen digits: the mantissa is exact, as is 10^decimals.
  const double magnitude = static_cast<double>(static_cast<std::int64_t>(mantissa)) / kExactPowersOfTen[decimals];
  number = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

std::optional<double> DxfNumberValue(std::string_view value, bool readAhead) {
  double number = 0;
  if (readAhead && ReadShortDecimal(value, number)) return number;
  if (ReadPlainDecimal(value, number)) return number;
  return NumericPrefix(value);
}

}  // namespace nvx
