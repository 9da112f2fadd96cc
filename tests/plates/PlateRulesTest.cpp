// The register's rules: weight, shown values, material entries, the next free number, corner
// cut-outs, the limits of stored values, and the search criteria.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/MessageTable.h"
#include "plates/PlateRecord.h"
#include "plates/PlateRules.h"
#include "plates/PlateSearch.h"

namespace nvx {
namespace {

// Every plate is numbered 1; the tests that need distinct numbers set them afterwards.
PlateRecord Plate(double length, double width, double thickness, double sg = kDefaultSpecificGravity) {
  PlateRecord plate;
  plate.number = 1;
  plate.length = length;
  plate.width = width;
  plate.thickness = thickness;
  plate.sg = sg;
  return plate;
}

TEST(PlateWeightTest, IsCubicMetresTimesSpecificGravity) {
  // 2 m x 1 m x 0.01 m = 0.02 cubic metres; x 7.85 = 0.157.
  EXPECT_NEAR(PlateWeight(Plate(2000, 1000, 10, 7.85)), 0.157, 1e-12);
  EXPECT_EQ(PlateWeight(Plate(2000, 1000, 0)), 0);
  // Shown with one to four decimals.
  EXPECT_EQ(FormatWeight(0.157), "0.157");
  // At least one decimal is shown, so a whole weight still shows its point.
  EXPECT_EQ(FormatWeight(12), "12.0");
  // At most four decimals, rounded: 0.123456 shows as 0.1235.
  EXPECT_EQ(FormatWeight(0.123456), "0.1235");
}

TEST(PlateValuesTest, ShownAsShortestTextAndLengthRoundedHalvesToEven) {
  EXPECT_EQ(FormatPlateValue(2000), "2000");
  EXPECT_EQ(FormatPlateValue(7.85), "7.85");
  // As a double, 0.1 + 0.2 is not exactly 0.3, yet it is shown as "0.3".
  EXPECT_EQ(FormatPlateValue(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatPlateValue(-12.5), "-12.5");
  EXPECT_EQ(FormatRoundedLength(1200.4), "1200");
  // Halves go to the even neighbour: 1200.5 rounds down to 1200, while 1201.5 rounds up to 1202.
  EXPECT_EQ(FormatRoundedLength(1200.5), "1200");
  EXPECT_EQ(FormatRoundedLength(1201.5), "1202");
  EXPECT_EQ(FormatRoundedLength(0.4), "0") << "no '-0' or blank";
}

TEST(PlateValuesTest, StatusAndCornerAsShown) {
  MessageTable texts;
  // The texts are loaded with an empty argument; these checks rely only on the two status names.
  LoadSecondTexts(texts, "");
  EXPECT_EQ(StatusText(texts, 0), "Plate");
  EXPECT_EQ(StatusText(texts, 1), "Remnant");
  EXPECT_EQ(StatusText(texts, -3), "Remnant") << "anything but 0 is a remnant";
  EXPECT_EQ(ShownCorner(4), 4);
  // Only corners 1 to 4 are shown as they are; any other code, above or below, shows as 0.
  EXPECT_EQ(ShownCorner(5), 0);
  EXPECT_EQ(ShownCorner(-1), 0);
}

struct MaterialCase {
  const char* entry;
  const char* material;
  double sg;
  // Whether a number after the semicolon was read; when it is false, sg holds 7.9 in every case
  // below.
  bool sgGiven;
};

TEST(SplitMaterialTest, NameBeforeTheFirstSemicolonAndSgAfterIt) {
  const MaterialCase cases[] = {
      {"S275;7.85", "S275", 7.85, true},
      {"Mild Steel", "Mild Steel", 7.9, false},  // no ";": all material, steel's SG
      {"Alu;2.7;x", "Alu", 2.7, true},           // split at the first ";" only
      // Without a number after ";" the whole entry is the material: nothing typed is lost.
      {"Odd;", "Odd;", 7.9, false},
      {"Odd;abc", "Odd;abc", 7.9, false},
      {"S355; note", "S355; note", 7.9, false},
      {";8", "", 8, true},
      {"", "", 7.9, false},
  };
  for (const MaterialCase& c : cases) {
    const MaterialEntry split = SplitMaterial(c.entry);
    EXPECT_EQ(split.material, c.material) << c.entry;
    EXPECT_EQ(split.sg, c.sg) << c.entry;
    EXPECT_EQ(split.sgGiven, c.sgGiven) << c.entry;
  }
}

TEST(NextFreeNumberTest, SmallestNumberNoRecordHolds) {
  EXPECT_EQ(NextFreeNumber({}), 1);
  // Returns the smallest number from 1 up that no record holds, whatever the order of the list or
  // any repeats in it.
  EXPECT_EQ(NextFreeNumber({1, 2, 4}), 3);
  EXPECT_EQ(NextFreeNumber({4, 2, 1}), 3) << "in any order";
  EXPECT_EQ(NextFreeNumber({2, 3}), 1);
  EXPECT_EQ(NextFreeNumber({1, 1, 2, 2}), 3) << "duplicates";
  EXPECT_EQ(NextFreeNumber({-5, 0, 1}), 2) << "numbers below 1 are no plates";
}

TEST(CornerRulesTest, CutOutMustLeavePlateAndNeedsBothSizes) {
  // A cut-out must be strictly shorter and strictly narrower than the plate; no cut-out at all (0
  // by 0) always fits.
  EXPECT_TRUE(CornerFits(2000, 1000, 1999, 999));
  EXPECT_FALSE(CornerFits(2000, 1000, 2000, 10)) << "as long as the plate";
  EXPECT_FALSE(CornerFits(2000, 1000, 10, 1000)) << "as wide as the plate";
  EXPECT_TRUE(CornerFits(2000, 1000, 0, 0));
  // A corner is stored only when both cut-out sizes are non-zero.
  EXPECT_EQ(StoredCorner(2, 300, 0), 0);
  EXPECT_EQ(StoredCorner(2, 0, 300), 0);
  EXPECT_EQ(StoredCorner(2, 300, 200), 2);

  PlateRecord plate = Plate(2000, 1000, 10);
  EXPECT_FALSE(CutCorner(plate, 3, 2000, 100));
  EXPECT_EQ(plate.status, 0) << "a refused cut-out leaves the plate as it was";
  EXPECT_EQ(plate.cornerLength, 0);
  ASSERT_TRUE(CutCorner(plate, 3, 300, 0));
  EXPECT_EQ(plate.corner, 0) << "no notch without a width";
  EXPECT_EQ(plate.status, 1) << "but a remnant all the same";
  EXPECT_EQ(plate.cornerLength, 300);
  // A plate already cut may be cut again, and the new corner replaces the old one.
  ASSERT_TRUE(CutCorner(plate, 4, 300, 250));
  EXPECT_EQ(plate.corner, 4);
}

TEST(PlateProblemTest, RefusesWhatCannotBeStoredWhole) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    void (*spoil)(PlateRecord&);
    const char* problem;  // nullptr: accepted
  };
  // Each case spoils one field of an otherwise valid 2000 by 1000 by 10 plate; zero sizes and a
  // width of exactly 1000000 are still accepted.
  const Case cases[] = {
      {"valid", [](PlateRecord&) {}, nullptr},
      {"zero sizes", [](PlateRecord& p) { p.length = p.width = 0; }, nullptr},
      {"negative length", [](PlateRecord& p) { p.length = -1; }, "The length may not be negative."},
      {"huge width", [](PlateRecord& p) { p.width = 1e7; }, "The width may be at most 1000000."},
      {"largest width", [](PlateRecord& p) { p.width = 1e6; }, nullptr},
      {"thickness not a number", [](PlateRecord& p) { p.thickness = std::numeric_limits<double>::infinity(); },
       "The thickness must be a number."},
      {"negative corner length", [](PlateRecord& p) { p.cornerLength = -5; }, "The corner length may not be negative."},
      {"zero sg", [](PlateRecord& p) { p.sg = 0; }, "The specific gravity must lie above 0 and at most 100."},
      {"corner 5", [](PlateRecord& p) { p.corner = 5; }, "The corner must be 0 (none) or 1 to 4."},
      {"material of 40", [](PlateRecord& p) { p.material = std::string(40, 'M'); }, nullptr},
      {"material of 41", [](PlateRecord& p) { p.material = std::string(41, 'M'); },
       "The material may hold at most 40 characters; it has 41."},
      {"cast number of 60", [](PlateRecord& p) { p.castNumber = std::string(60, '%'); },
       "The cast number may hold at most 40 characters; it has 60."},
  };
  for (const Case& c : cases) {
    PlateRecord plate = Plate(2000, 1000, 10);
    c.spoil(plate);
    const std::optional<std::string> problem = PlateProblem(plate);
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem) << c.name << ": " << problem.value_or("");
    } else {
      // When a message is expected but none comes, "(accepted)" shows in the failure instead.
      EXPECT_EQ(problem.value_or("(accepted)"), c.problem) << c.name;
    }
  }
  PlateRecord plate = Plate(nan, 1000, 10);
  // A NaN length is refused with the same kind of message that infinity gets.
  EXPECT_EQ(PlateProblem(plate).value_or(""), "The length must be a number.");
}

// Four plates the search cases pick from.
std::vector<PlateRecord> SearchStock() {
  PlateRecord a = Plate(2000, 1000, 10);
  // The commas are comma operators, so all three fields are set in one statement.
  a.number = 1, a.material = "S275 Mild", a.castNumber = "C-100%";
  PlateRecord b = Plate(1200, 600, 12);
  // The quote, semicolon, percent sign and underscore in these cast numbers check that the search
  // takes them as typed.
  b.number = 2, b.material = "Alu", b.castNumber = "x'7;", b.status = 1;
  PlateRecord c = Plate(2500, 1250.5, 8);
  c.number = 3, c.material = "s275", c.castNumber = "AB";
  PlateRecord d = Plate(300, 200, 20);
  // Status 2 is neither 0 nor 1, so plate d passes both the plate-only and the remnant-only
  // choice.
  d.number = 4, d.material = "Stainless", d.castNumber = "C_100", d.status = 2;
  return {a, b, c, d};
}

struct SearchCase {
  const char* name;
  StatusChoice status;
  const char *length, *width, *thickness, *material, *castNumber;
  // The numbers of the stock plates expected to match, in stock order; an empty criterion string
  // means that criterion is not used.
  std::vector<int> found;
};

TEST(PlateSearchTest, EveryNonEmptyCriterionMustHold) {
  constexpr StatusChoice kBoth = StatusChoice::Both;
  const SearchCase cases[] = {
      {"nothing asked finds all", kBoth, "", "", "", "", "", {1, 2, 3, 4}},
      {"length 200 within 2000 and 1200", kBoth, "200", "", "", "", "", {1, 2}},
      {"width within the decimals", kBoth, "", "0.5", "", "", "", {3}},
      {"thickness", kBoth, "", "", "2", "", "", {2, 4}},
      {"material without regard to case", kBoth, "", "", "", "s275", "", {1, 3}},
      {"material entry cut at its semicolon", kBoth, "", "", "", "S275;7.85", "", {1, 3}},
      {"cast number with a quote and semicolon", kBoth, "", "", "", "", "'7;", {2}},
      {"percent stands for itself", kBoth, "", "", "", "", "%", {1}},
      {"underscore stands for itself", kBoth, "", "", "", "", "c_", {4}},
      {"plates only: any status but 1", StatusChoice::Plate, "", "", "", "", "", {1, 3, 4}},
      {"remnants only: any status but 0", StatusChoice::Remnant, "", "", "", "", "", {2, 4}},
      {"all criteria together", StatusChoice::Plate, "2", "", "", "S2", "", {1, 3}},
  };
  const std::vector<PlateRecord> stock = SearchStock();
  for (const SearchCase& c : cases) {
    std::vector<int> found;
    // Plates are checked in stock order, so found can be compared with the expected list directly.
    for (const PlateRecord& plate : stock)
      if (MatchesCriteria(plate, {c.status, c.length, c.width, c.thickness, c.material, c.castNumber}))
        found.push_back(plate.number);
    EXPECT_EQ(found, c.found) << c.name;
  }
}

}  // namespace
}  // namespace nvx
