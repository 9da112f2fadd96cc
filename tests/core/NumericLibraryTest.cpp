// Tests of the rounding, angle, rotation, text and file helpers.
#include "core/NumericLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "support/TempFolder.h"

namespace nvx {
namespace {

struct RoundCase {
  double value;
  int places;
  double expected;
};

template <std::size_t N>
void ExpectAllRound(const RoundCase (&cases)[N]) {
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.places << " places");
    EXPECT_EQ(PBROUND(c.value, c.places), c.expected);
  }
}

// The shortcuts of PBROUND must give exactly what rounding the shortest decimal form gives:
// random magnitudes, values just beside decimal halves (where the two could part), and values
// that are decimals already, at every number of places the program uses.
TEST(RoundTest, ShortcutsAgreeWithRoundingTheDecimalForm) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (const int places : {0, 1, 3, 4, 5, 10, 14, 15}) {
    for (int i = 0; i < 20000; ++i) {
      const double unit = static_cast<double>(next() >> 11) / 9007199254740992.0;  // [0, 1)
      const double magnitude = std::pow(10.0, static_cast<double>(next() % 16) - 8.0);
      const double values[] = {
          unit * magnitude,
          // A half of the last kept place, nudged by a few units in the last place either way.
          std::nextafter((std::floor(unit * 1e6) + 0.5) / std::pow(10.0, places), 0.0),
          std::nextafter((std::floor(unit * 1e6) + 0.5) / std::pow(10.0, places), 1e300),
          (std::floor(unit * 1e6) + 0.5) / std::pow(10.0, places),
          std::floor(unit * 1e6) / 1e3,
      };
      for (double value : values) {
        for (const double signed_value : {value, -value}) {
          ASSERT_EQ(PBROUND(signed_value, places), RoundByShortestDecimal(signed_value, places))
              << std::hexfloat << signed_value << " to " << places << " places";
        }
      }
    }
  }
}

// From 2^50 to 2^53 (scaled by 10^places) a value has sixteen digits up to its last kept place:
// either it is a short decimal already (it stays) or its seventeenth digit decides. Random values
// there, short decimals there and their neighbours, and halves between two short decimals, at
// every number of places.
TEST(RoundTest, SixteenDigitValuesAgreeWithRoundingTheDecimalForm) {
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  constexpr double kFrom = 1125899906842624.0;  // 2^50
  for (int places = 0; places <= 15; ++places) {
    const double power = std::pow(10.0, places);
    for (int i = 0; i < 4000; ++i) {
      const double unit = static_cast<double>(next() >> 11) / 9007199254740992.0;  // [0, 1)
      const double whole = std::floor(kFrom * (1 + 7 * unit));                     // [2^50, 2^53)
      const double values[] = {kFrom * (1 + 7 * unit) / power, whole / power,
                               std::nextafter(whole / power, 0.0), std::nextafter(whole / power, 1e300),
                               (whole + 0.5) / power, std::nextafter((whole + 0.5) / power, 0.0)};
      for (double value : values) {
        for (const double signed_value : {value, -value}) {
          ASSERT_EQ(PBROUND(signed_value, places), RoundByShortestDecimal(signed_value, places))
              << std::hexfloat << signed_value << " to " << places << " places";
        }
      }
    }
  }
}

TEST(RoundTest, FourPlacesIsTheEqualPointTest) {
  const RoundCase cases[] = {
      {0.00004999, 4, 0.0},   {-0.00004999, 4, 0.0},   {1e-300, 4, 0.0},
      {0.00005, 4, 0.0001},   {-0.00005, 4, -0.0001},  {0.000051, 4, 0.0001},
      {12.34564999, 4, 12.3456}, {12.34565, 4, 12.3457},
  };
  ExpectAllRound(cases);
  EXPECT_FALSE(std::signbit(PBROUND(-0.00001, 4))) << "a rounded-away difference must not be -0";
}

TEST(RoundTest, FourteenPlacesKeepsStoredCoordinates) {
  const RoundCase cases[] = {
      {123456.789, 14, 123456.789},   {-123456.789, 14, -123456.789},
      {100000000.5, 14, 100000000.5}, {899999999.999, 14, 899999999.999},
      {0.1, 14, 0.1},                 {12.3456789, 14, 12.3456789},
      {1e-14, 14, 1e-14},             {-0.00012345678901, 14, -0.00012345678901},
  };
  ExpectAllRound(cases);
}

TEST(RoundTest, FourteenPlacesRemovesArithmeticNoise) {
  const RoundCase cases[] = {
      {0.1 + 0.2, 14, 0.3},           // 0.30000000000000004
      {2.0000000000000004, 14, 2.0},
      {0.999999999999999, 14, 1.0},   // fifteen nines
      {-7.1000000000000005, 14, -7.1},
      {1e-15, 14, 0.0},
  };
  ExpectAllRound(cases);
}

TEST(RoundTest, TiesAsWrittenGoAwayFromZero) {
  const RoundCase cases[] = {
      {2.5, 0, 3.0},     {-2.5, 0, -3.0},   {0.5, 0, 1.0},     {0.125, 2, 0.13},
      {-0.125, 2, -0.13}, {1.2345, 3, 1.235},
      // The nearest doubles to these lie just below the half, yet they read as a half.
      {0.15, 1, 0.2},    {2.675, 2, 2.68},  {1.005, 2, 1.01},  {-1.005, 2, -1.01},
      // Just below a half rounds down.
      {2.4999, 0, 2.0},  {2.6749, 2, 2.67}, {-2.6749, 2, -2.67},
  };
  ExpectAllRound(cases);
}

TEST(RoundTest, CarriesIntoHigherDigits) {
  const RoundCase cases[] = {
      {9.9999, 2, 10.0}, {99.95, 1, 100.0}, {0.0995, 2, 0.1}, {-999.5, 0, -1000.0},
  };
  ExpectAllRound(cases);
}

TEST(RoundTest, PlacesOutsideTheRangeAreClamped) {
  const RoundCase cases[] = {
      {2.5, -1, 3.0},          // as 0 places, not tens
      {1.23456789, -1000, 1.0},
      {0.1 + 0.2, 40, 0.3},    // as 15 places
  };
  ExpectAllRound(cases);
}

TEST(RoundTest, ValuesTooLargeForThePlacesAreUnchanged) {
  const RoundCase cases[] = {
      {1e300, 2, 1e300},
      {4503599627370497.0, 0, 4503599627370497.0},  // 2^52 + 1
      {-1e20, 5, -1e20},
      {9.5123456789012345, 15, 9.5123456789012345},  // 9.5e15 at 15 places
  };
  ExpectAllRound(cases);
}

TEST(RoundTest, NonFiniteValuesPassThrough) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(PBROUND(std::numeric_limits<double>::quiet_NaN(), 4)));
  EXPECT_EQ(PBROUND(inf, 4), inf);
  EXPECT_EQ(PBROUND(-inf, 14), -inf);
}

TEST(AngleTest, PolarAngleInEveryQuadrantAndOnTheAxes) {
  struct {
    double dx, dy, expected;
  } const cases[] = {
      {1, 0, 0},                {1, 1, kPi / 4},      {0, 1, kPi / 2},
      {-1, 1, 3 * kPi / 4},     {-1, 0, kPi},         {-1, -1, 5 * kPi / 4},
      {0, -1, 3 * kPi / 2},     {1, -1, 7 * kPi / 4}, {0, 0, 0},
      {-2, -0.0, kPi},          {3, -0.0, 0},         {0.5, -0.5 * std::sqrt(3.0), 5 * kPi / 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ")");
    EXPECT_NEAR(PBANG(c.dx, c.dy), c.expected, 1e-12);
  }
}

TEST(AngleTest, StaysBelowAFullTurn) {
  // atan2 gives -1e-300 here, and -1e-300 + 2*pi rounds to 2*pi.
  for (double dy : {-1e-300, -0.0, -1e-17}) {
    const double angle = PBANG(1.0, dy);
    EXPECT_GE(angle, 0.0) << dy;
    EXPECT_LT(angle, 2 * kPi) << dy;
    EXPECT_FALSE(std::signbit(angle)) << dy;
  }
}

TEST(AngleTest, DegreesAndRadians) {
  EXPECT_NEAR(PBDEGTORAD(180), kPi, 1e-15);
  EXPECT_NEAR(PBDEGTORAD(-90), -kPi / 2, 1e-15);
  EXPECT_NEAR(PBRADTODEG(kPi / 4), 45, 1e-12);
  EXPECT_NEAR(PBRADTODEG(3 * kPi), 540, 1e-12);
}

TEST(DistanceTest, LengthOfAVector) {
  EXPECT_EQ(PBRAD(3, 4), 5);
  EXPECT_EQ(PBRAD(-3, -4), 5);
  EXPECT_EQ(PBRAD(0, 0), 0);
  // Squaring 1e200 would overflow.
  EXPECT_NEAR(PBRAD(1e200, 1e200) / 1e200, std::sqrt(2.0), 1e-15);
}

TEST(ModTest, RemainderKeepsTheSignOfTheValue) {
  struct {
    double x, m, expected;
  } const cases[] = {
      {370, 360, 10}, {725.5, 360, 5.5}, {720, 360, 0},  {-370, 360, -10},
      {-30, 360, -30}, {30, -360, 30},    {5, 0, 5},      {-5, 0, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " mod " << c.m);
    EXPECT_EQ(PBMOD(c.x, c.m), c.expected);
  }
}

TEST(RemoveTest, DropsEveryOccurrence) {
  struct {
    std::string_view text;
    char c;
    std::string expected;
  } const cases[] = {
      {"(10, 20, 0)", ' ', "(10,20,0)"},
      {"((1)+(2))", '(', "1)+2))"},
      {"C:\\parts\\a.nvx", '\\', "C:partsa.nvx"},
      {"   ", ' ', ""},
      {"", 'x', ""},
      {"abc", 'x', "abc"},
      {std::string_view("a\0b\0", 4), '\0', "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(PBREMOVE(c.text, c.c), c.expected);
  }
}

TEST(RotateTest, PresetViews) {
  struct {
    double aDegrees, bDegrees;
    double horizontal, vertical, depth;
  } const cases[] = {
      {0, 90, 1, 3, -2},    // front: X across, Z up
      {270, 90, 2, 3, 1},   // side: Y across, Z up
      {90, 0, -2, 1, 3},    // top, turned a quarter anticlockwise
      {180, 0, -1, -2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.aDegrees << ", b " << c.bDegrees);
    double x = 1, y = 2, z = 3;
    PBDOROTATE(x, y, z, PBDEGTORAD(c.aDegrees), PBDEGTORAD(c.bDegrees));
    EXPECT_NEAR(x, c.horizontal, 1e-12);
    EXPECT_NEAR(y, c.vertical, 1e-12);
    EXPECT_NEAR(z, c.depth, 1e-12);
  }
}

TEST(RotateTest, NoRotationLeavesThePointExactly) {
  double x = 123456.789, y = -0.001, z = 42.5;
  PBDOROTATE(x, y, z, 0, 0);
  EXPECT_EQ(x, 123456.789);
  EXPECT_EQ(y, -0.001);
  EXPECT_EQ(z, 42.5);
}

TEST(ExistTest, OnlyExistingRegularFiles) {
  test::TempFolder folder;
  const std::string file = folder.Write("part.nvx", "geometry").string();
  EXPECT_TRUE(PBEXIST(file));
  EXPECT_FALSE(PBEXIST((folder / "missing.nvx").string()));
  EXPECT_FALSE(PBEXIST(folder.path().string())) << "a folder is not a file";
  EXPECT_FALSE(PBEXIST(""));
  EXPECT_FALSE(PBEXIST(file + std::string(1, '\0') + "x")) << "the name must not end at a NUL";
  EXPECT_FALSE(PBEXIST((folder / "missing" / "deeper" / "part.nvx").string()));
}

TEST(VersionTest, MeetsTheStartUpMinimum) { EXPECT_GE(PBABOUT(0), 1.2); }

}  // namespace
}  // namespace nvx
