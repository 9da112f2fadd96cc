// Rounding, angle, rotation, text and file helpers used throughout the program.
#include "core/NumericLibrary.h"

#include <algorithm>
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

// The same answer as RoundByShortestDecimal, found without writing the decimal form where it
// cannot matter: the store rounds every coordinate it keeps, so this runs millions of times.
double PBROUND(double value, int places) {
  if (!std::isfinite(value)) return value;
  places = std::clamp(places, 0, kMaximumPlaces);
  const double magnitude = std::abs(value);
  if (magnitude == 0.0) return 0.0;
  const double scaled = magnitude * kPowersOfTen[places];
  if (scaled >= kExactIntegerLimit) return value;
  // A value that is already the double nearest to a decimal with at most `places` decimals has
  // no more decimals to drop, which is what the decimal form would find.
  if (std::nearbyint(scaled) / kPowersOfTen[places] == magnitude) return value;
  // Away from a tie, the value and its shortest decimal form (which differ by less than half a
  // unit in the last place) round the same way; `scaled` itself is off by at most one rounding.
  // The margin covers both, so only values within a few units in the last place of a half go
  // the long way. kept / 10^places is one correctly rounded division of exact numbers, as the
  // decimal read-back is.
  const double below = std::floor(scaled);
  const double fraction = scaled - below;  // exact: both lie within a factor of two
  if (std::fabs(fraction - 0.5) > scaled * 0x1p-51 + 0x1p-60) {
    const double kept = fraction > 0.5 ? below + 1 : below;
    if (kept == 0) return 0.0;
    const double rounded = kept / kPowersOfTen[places];
    return value < 0.0 ? -rounded : rounded;
  }
  return RoundByShortestDecimal(value, places);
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
