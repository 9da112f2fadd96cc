// Rounding, angle, rotation, text and file helpers used throughout the program.
#include "core/NumericLibrary.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>

namespace nvx {

namespace {

constexpr int kMaximumPlaces = 15;
constexpr double kPowersOfTen[kMaximumPlaces + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// 2^53: from here on a double cannot tell neighbouring integers apart.
constexpr double kExactIntegerLimit = 9007199254740992.0;
// 2^50: from here on to 2^53 a scaled value has 16 digits before the point.
constexpr double kSixteenDigits = 1125899906842624.0;

// The shortest decimal that reads back as a positive finite double: d1.d2d3... * 10^exponent.
struct DecimalForm {
  std::string digits;
  int exponent = 0;
};

DecimalForm ShortestDecimal(double magnitude) {
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
  const std::string_view form(text, static_cast<std::size_t>(written.ptr - text));
  const std::size_t e = form.find('e');  // "d[.ddd]e+xx"
  DecimalForm decimal;
  decimal.digits = form.front();
  if (e > 1) decimal.digits.append(form.substr(2, e - 2));
  std::size_t sign = e + 1;
  if (form[sign] == '+') ++sign;
  std::from_chars(form.data() + sign, form.data() + form.size(), decimal.exponent);
  return decimal;
}

}  // namespace

double PBABOUT(int /*unused*/) { return 1.3; }

// Rounds the value as it reads in decimal, so a value entered as 0.15 goes to 0.2 although the
// double nearest to 0.15 lies a little below it.
double RoundByShortestDecimal(double value, int places) {
  if (!std::isfinite(value)) return value;
  places = std::clamp(places, 0, kMaximumPlaces);
  const double magnitude = std::abs(value);
  if (magnitude == 0.0) return 0.0;
  const DecimalForm decimal = ShortestDecimal(magnitude);
  // Number of leading digits that lie at or above the last kept decimal place.
  const int keep = decimal.exponent + places + 1;
  if (keep >= static_cast<int>(decimal.digits.size())) return value;
  if (keep < 0) return 0.0;
  std::uint64_t kept = 0;
  for (int i = 0; i < keep; ++i) {
    kept = kept * 10 + static_cast<std::uint64_t>(decimal.digits[i] - '0');
  }
  if (decimal.digits[keep] >= '5') ++kept;
  if (kept == 0) return 0.0;
  // kept * 10^-places, read back in one correctly rounded step.
  const std::string text = std::to_string(kept) + "e-" + std::to_string(places);
  double rounded = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return value < 0.0 ? -rounded : rounded;
}

namespace {

// RoundByShortestDecimal's rule with the digits kept in a buffer and the result read back by
// one division: PBROUND's long road, taken by values near a decimal half. Out of line, so that
// PBROUND's short road needs no stack frame.
[[gnu::noinline]] double RoundDecimalDigits(double value, int places) {
  const double magnitude = std::abs(value);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
  const char* const e = std::find(text, written.ptr, 'e');  // "d[.ddd]e+xx"
  char digits[24];
  int count = 0;
  digits[count++] = text[0];
  for (const char* p = text + 2; p < e; ++p) digits[count++] = *p;
  const char* exponentStart = e + 1;
  if (*exponentStart == '+') ++exponentStart;
  int exponent = 0;
  std::from_chars(exponentStart, written.ptr, exponent);
  const int keep = exponent + places + 1;
  if (keep >= count) return value;
  if (keep < 0) return 0.0;
  std::uint64_t kept = 0;
  for (int i = 0; i < keep; ++i) kept = kept * 10 + static_cast<std::uint64_t>(digits[i] - '0');
  if (digits[keep] >= '5') ++kept;
  if (kept == 0) return 0.0;
  // Up to 2^53 both kept and 10^places are exact, and the division rounds correctly, as
  // reading the decimal back does; beyond it the decimal is read back.
  if (kept > static_cast<std::uint64_t>(kExactIntegerLimit)) return RoundByShortestDecimal(value, places);
  const double rounded = static_cast<double>(kept) / kPowersOfTen[places];
  return value < 0.0 ? -rounded : rounded;
}

// Exact products of a 53-bit mantissa and a power of five up to 5^16, and ten times those.
__extension__ using Wide = unsigned __int128;

constexpr std::uint64_t kPowersOfFive[kMaximumPlaces + 1] = {
    1ULL,         5ULL,          25ULL,          125ULL,          625ULL,           3125ULL,
    15625ULL,     78125ULL,      390625ULL,      1953125ULL,      9765625ULL,       48828125ULL,
    244140625ULL, 1220703125ULL, 6103515625ULL,  30517578125ULL};

// From 2^50 on, `scaled` leaves no room for the margin of the short road, but the decimal form
// is known to have 16 digits up to the last place kept (2^50 to 2^53 lies within 10^15 to
// 10^16): either a 16-digit decimal reads back as the value, and the value stays, or the form
// has 17 digits, the 17-digit decimal nearest to the value, and its last digit decides. Both are
// found exactly in integers: magnitude * 10^places = m * 5^places * 2^(e + places). False for an
// exact tie between two 17-digit decimals, which the decimal form itself settles.
bool RoundSixteenDigits(double value, double magnitude, int places, double& result) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exponent = static_cast<int>(bits >> 52) - 1075;  // magnitude = mantissa * 2^exponent
  const int shift = -(exponent + places);                    // not negative below 2^53
  if (shift <= 0 || shift >= 120) return false;
  const double power = kPowersOfTen[places];
  const Wide scaledExactly = Wide{mantissa} * kPowersOfFive[places];  // * 2^-shift
  const auto below = static_cast<std::uint64_t>(scaledExactly >> shift);
  // Only the two integers about magnitude * 10^places lie within half a unit in the last place.
  if (static_cast<double>(below) / power == magnitude || static_cast<double>(below + 1) / power == magnitude) {
    result = value;
    return true;
  }
  const Wide tenfold = scaledExactly * 10;
  const Wide rest = tenfold & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  if (rest == half) return false;
  const auto digits = static_cast<std::uint64_t>(tenfold >> shift) + (rest > half ? 1 : 0);
  const std::uint64_t kept = digits / 10 + (digits % 10 >= 5 ? 1 : 0);
  if (kept > static_cast<std::uint64_t>(kExactIntegerLimit)) return false;
  const double rounded = static_cast<double>(kept) / power;
  result = value < 0.0 ? -rounded : rounded;
  return true;
}

}  // namespace

// The same answer as RoundByShortestDecimal, found without writing the decimal form where it
// cannot matter: the store rounds every coordinate it keeps, so this runs millions of times.
double PBROUND(double value, int places) {
  const double magnitude = std::abs(value);
  if (magnitude == 0.0) return 0.0;
  places = std::clamp(places, 0, kMaximumPlaces);
  const double power = kPowersOfTen[places];
  const double scaled = magnitude * power;
  // Too large to carry that many decimals, infinite or NaN: as it is.
  if (!(scaled < kExactIntegerLimit)) return value;
  // Below 2^53 truncation is exact, so the whole part, the fraction and the nearest integer
  // (ties to even, as nearbyint has it) come without a call into the maths library.
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double below = static_cast<double>(whole);
  const double fraction = scaled - below;  // exact: both lie within a factor of two
  const bool up = fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0);
  const double nearest = up ? below + 1 : below;
  // kept / 10^places is one correctly rounded division of exact numbers, as the decimal
  // read-back is.
  const double rounded = nearest / power;
  // A value that is already the double nearest to a decimal with at most `places` decimals has
  // no more decimals to drop, which is what the decimal form would find.
  if (rounded == magnitude) return value;
  // Away from a tie, the value and its shortest decimal form (which differ by less than half a
  // unit in the last place) round the same way; `scaled` itself is off by at most one rounding.
  // The margin covers both, so only values within a few units in the last place of a half go
  // on (and, from 2^50 on, every value that is not a short decimal already: those are settled
  // in integers).
  if (std::fabs(fraction - 0.5) > scaled * 0x1p-51 + 0x1p-60) {
    if (nearest == 0) return 0.0;
    return value < 0.0 ? -rounded : rounded;
  }
  double sixteenDigits = 0;
  if (scaled >= kSixteenDigits && RoundSixteenDigits(value, magnitude, places, sixteenDigits)) return sixteenDigits;
  return RoundDecimalDigits(value, places);
}

double PBDEGTORAD(double degrees) { return degrees * kPi / 180.0; }

double PBRADTODEG(double radians) { return radians * 180.0 / kPi; }

double PBANG(double dx, double dy) {
  double angle = std::atan2(dy, dx);
  if (std::isnan(angle)) return 0.0;
  if (angle < 0.0) angle += 2.0 * kPi;
  // A tiny negative angle plus 2*pi rounds to 2*pi itself; -0 counts as 0 too.
  if (angle >= 2.0 * kPi || angle == 0.0) return 0.0;
  return angle;
}

double PBRAD(double dx, double dy) { return std::hypot(dx, dy); }

double PBMOD(double x, double m) {
  if (m == 0.0) return x;
  return std::fmod(x, m);
}

std::string PBREMOVE(std::string_view text, char c) {
  std::string result(text);
  result.erase(std::remove(result.begin(), result.end(), c), result.end());
  return result;
}

void PBDOROTATE(double& x, double& y, double& z, double a, double b) {
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const double x1 = x * cosA - y * sinA;
  const double y1 = x * sinA + y * cosA;
  // Tilting by b brings +Z up the screen and turns +Y away from the viewer.
  const double cosB = std::cos(b);
  const double sinB = std::sin(b);
  x = x1;
  y = y1 * cosB + z * sinB;
  z = z * cosB - y1 * sinB;
}

bool PBEXIST(const std::string& path) {
  // The operating system would read a name with a NUL in it only up to the NUL.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  try {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace nvx
