// Tests of the element store: the saving rules, growth, loading and the scratch-slot count.
#include "core/ElementStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

using test::ShownEvent;

// A NaN coordinate, used to show that a value that compares false with every limit is handled like
// a coordinate beyond the limit.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fills P1..P6 from the six given values in order, so a case can list them as written; P[0] is
// left as ElementBuffer makes it.
ElementBuffer Element(int type, std::array<double, 6> p, int layer = 0, int colour = 0, double extra = 0) {
  ElementBuffer e;
  e.type = type;
  e.layer = layer;
  e.colour = colour;
  for (int k = 1; k <= 6; ++k) e.P[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k - 1)];
  e.extraValue = extra;
  return e;
}

ElementBuffer Line(std::array<double, 6> p, int layer = 0, int colour = 0, double extra = 0) {
  return Element(element_type::kLine, p, layer, colour, extra);
}

// A text at (1, 2) with 0.5 in P3; the blank-text cases and the code-packing cases both build on
// it.
ElementBuffer Text(int type, std::string text, int layer = 0) {
  ElementBuffer e = Element(type, {1, 2, 0.5, 0, 0, 0}, layer);
  e.text = std::move(text);
  return e;
}

// What a slot held before a save, so that untouched fields show as such.
constexpr double kOldCoordinate = 777;
// The extra number the old record carries; the cases that store an element expect it replaced by
// the saved value.
constexpr double kOldExtra = 555;

// A deleted point on layer 9 with every field set to a value no case stores. After a refused save
// the test can then tell "left alone" (777 still in P1..P6) from "overwritten".
ElementRecord OldRecord() {
  ElementRecord r;
  r.code = EncodeCode(DeletedType(element_type::kPoint), 9);
  r.tag = 99;
  r.colour = 99;
  r.P.fill(kOldCoordinate);
  r.extraValue = kOldExtra;
  r.text = "old";
  return r;
}

// Shared setup for the store tests: a scripted platform that records messages and beeps, and a
// workspace built on it.
class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() {
    ws.messages.SetFirstDefaults();
    // The first-element fit is replaced by a counter, so each test can check whether the fit ran
    // and how many times.
    ws.hooks.fitView = [this] { ++fits; };
  }

  // A creator's sequence: NewSlot, fill the buffer, save at ElementCount.
  void Create(const ElementBuffer& e) {
    // NewSlot raises ElementCount before SaveElem writes at it; a refused save leaves the count
    // where it stood before NewSlot, e.g. 10 stays 10 in the refusal cases.
    NewSlot(ws);
    ws.CurrentElement = e;
    SaveElem(ws, ws.store.ElementCount);
  }

  // Exactly one message must have been shown. The ASSERT only ends this helper, so the caller's
  // later checks still run.
  void ExpectOneMessage(const std::string& title, const std::string& text, Icon icon) {
    const std::vector<ShownEvent> shown = platform.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, title);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].icon, icon);
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  // Number of times the fitView hook was called.
  int fits = 0;
};

// ---------------------------------------------------------------------------------------------
// One save through NewSlot + SaveElem into a clean drawing.

enum class Report { Nothing, ZeroLengthMessage, ImportCount };
// Unchecked is used where the slot's P1..P6 are not compared, as in refusals whose slot contents
// the case does not pin down.
enum class Coordinates { Written, Kept, Unchecked };

// One row of the save table: the element and the mode before the save, then everything expected
// after it.
struct SaveCase {
  const char* name;
  ElementBuffer buffer;
  int countBefore;  // ElementCount before NewSlot; the element goes to countBefore + 1
  // Chooses how a refused zero-length line is reported: a message, a count while importing, or
  // nothing.
  ZeroLengthReport mode;
  // Expected:
  std::optional<std::int16_t> code;  // the slot's code; not checked for a refused element
  // countBefore + 1 when the element is stored; countBefore when it is refused, because the
  // creator's slot is given back.
  int countAfter;
  int bufferType;                    // CurrentElement.type after the save
  std::optional<double> extra;       // CurrentElement.extraValue and the slot's number
  // Which of the three reporting paths a refusal takes; Nothing also covers saves that are not
  // refused.
  Report report;
  bool modified;  // DrawingModified
  bool fitted;    // the first-element fit ran
  Coordinates coordinates;  // Written: the slot holds P1..P6 as given; Kept: still the old ones
};

// Lets googletest print a failing case by its name rather than by its bytes.
std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.name; }

class SaveElemCase : public StoreFixture, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveElemCase, StoresOrRefuses) {
  const SaveCase& c = GetParam();
  ws.zeroLengthReport = c.mode;
  ws.store.ElementCount = c.countBefore;
  const int index = c.countBefore + 1;
  // The target slot is preset so that Kept can be told apart from Written.
  ws.store[index] = OldRecord();

  Create(c.buffer);

  const ElementRecord& slot = ws.store[index];
  if (c.code) {
    EXPECT_EQ(slot.code, *c.code);
  }
  EXPECT_EQ(ws.store.ElementCount, c.countAfter);
  EXPECT_EQ(ws.CurrentElement.type, c.bufferType);
  if (c.extra) {
    EXPECT_EQ(ws.CurrentElement.extraValue, *c.extra);
    EXPECT_EQ(slot.extraValue, *c.extra);
  }
  EXPECT_EQ(ws.DrawingModified, c.modified);
  EXPECT_EQ(fits, c.fitted ? 1 : 0);
  // No case in the table raises the abort flag, refusals included; only the store's own errors
  // further down do.
  EXPECT_EQ(ws.AbortFlag, 0);

  switch (c.report) {
    case Report::Nothing:
      EXPECT_TRUE(platform.events.empty());
      EXPECT_EQ(ws.rejectedZeroLength, 0);
      break;
    case Report::ZeroLengthMessage:
      ExpectOneMessage("Geometry Error", "Zero Length not allowed", Icon::Warning);
      // A zero-length message comes with one beep.
      EXPECT_EQ(platform.Beeps(), 1);
      EXPECT_EQ(ws.rejectedZeroLength, 0);
      break;
    case Report::ImportCount:
      EXPECT_TRUE(platform.events.empty());
      EXPECT_EQ(ws.rejectedZeroLength, 1);
      break;
  }

  // P[0] is never compared; only P1..P6 are.
  for (int k = 1; k <= 6; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (c.coordinates == Coordinates::Written) {
      EXPECT_EQ(slot.P[at], c.buffer.P[at]) << "P" << k;
    } else if (c.coordinates == Coordinates::Kept) {
      EXPECT_EQ(slot.P[at], kOldCoordinate) << "P" << k;
    }
  }
}

using enum ZeroLengthReport;
using enum Report;
using enum Coordinates;
namespace et = element_type;

// Codes pack type and layer as type × 512 + layer for types of 0 and above, and type × 512 − layer
// for negative types. A line (type 1) on layer 2 gives 514, and a deleted text (−18) on layer 3
// gives −18 × 512 − 3 = −9219. The limit cases show that a point's negated type is still 0, so its
// code stays 4, while a line beyond the limit on layer 2 gives −514. In the refused line just
// under half a ten-thousandth, each of dx, dy and dz is 0.0000499. It is refused although its
// length in space is about 0.0000864. A line of 0.00005 along x alone is kept. Scratch slots are
// those up to 10: countBefore 1 and 9 put the element at 2 and 10. Extras of −9998 or lower
// survive, −9997.5 does not, and colour 23 keeps 2.5.
const SaveCase kSaveCases[] = {
    // Lines and the zero-length rule.
    {"LineStored", Line({0, 0, 0, 10, 5, 0}, 2, 4), 10, Message,
     514, 11, et::kLine, 0, Nothing, true, true, Written},
    {"ZeroLengthLineRefusedInDrawing", Line({5, 5, 5, 5, 5, 5}), 10, Message,
     std::nullopt, 10, et::kLine, std::nullopt, ZeroLengthMessage, false, false, Kept},
    {"ZeroLengthLineCountedWhileImporting", Line({5, 5, 5, 5, 5, 5}), 10, CountImport,
     std::nullopt, 10, et::kLine, std::nullopt, ImportCount, false, false, Kept},
    {"ZeroLengthLineSilentWhenQuiet", Line({5, 5, 5, 5, 5, 5}), 10, Quiet,
     std::nullopt, 10, et::kLine, std::nullopt, Nothing, false, false, Kept},
    {"ZeroLengthLineAcceptedInScratchSlots", Line({5, 5, 5, 5, 5, 5}), 1, Message,
     512, 2, et::kLine, 0, Nothing, true, true, Written},
    {"ZeroLengthLineAcceptedInLastScratchSlot", Line({5, 5, 5, 5, 5, 5}), 9, Message,
     512, 10, et::kLine, 0, Nothing, true, true, Written},
    {"LineJustUnderHalfTenThousandthRefused", Line({1, 2, 3, 1.0000499, 1.9999501, 3.0000499}), 10, Message,
     std::nullopt, 10, et::kLine, std::nullopt, ZeroLengthMessage, false, false, Unchecked},
    {"LineOfHalfTenThousandthKept", Line({0, 0, 0, 0.00005, 0, 0}), 10, Message,
     512, 11, et::kLine, 0, Nothing, true, true, Written},
    {"LineAlongZOnlyKept", Line({1, 1, 1, 1, 1, 2}), 10, Message,
     512, 11, et::kLine, 0, Nothing, true, true, Written},

    // Hand-rough lines: zero in X and Y is refused wherever it is saved.
    {"HandLineZeroInXYRefusedDespiteZAndWidth", Element(et::kHandLine, {4, 4, 1, 4, 4, 2.5}), 10, Message,
     std::nullopt, 10, et::kHandLine, std::nullopt, ZeroLengthMessage, false, false, Unchecked},
    {"HandLineZeroRefusedInScratchSlotsToo", Element(et::kHandLine, {4, 4, 1, 4, 4, 2.5}), 1, Message,
     std::nullopt, 1, et::kHandLine, std::nullopt, ZeroLengthMessage, false, false, Unchecked},
    {"HandLineZeroNotCountedAsImportReject", Element(et::kHandLine, {4, 4, 1, 4, 4, 2.5}), 10, CountImport,
     std::nullopt, 10, et::kHandLine, std::nullopt, ZeroLengthMessage, false, false, Unchecked},
    {"HandLineZeroSilentWhenQuiet", Element(et::kHandLine, {4, 4, 1, 4, 4, 2.5}), 10, Quiet,
     std::nullopt, 10, et::kHandLine, std::nullopt, Nothing, false, false, Unchecked},
    {"HandLineStoredWithoutFit", Element(et::kHandLine, {0, 0, 0, 3, 4, 0.5}, 1), 10, Message,
     1537, 11, et::kHandLine, 0, Nothing, true, false, Written},

    // Arcs.
    {"ArcOfRadiusZeroBecomesZeroArc", Element(et::kArc, {5, 5, 0, 0, 0, 360}, 1), 10, Message,
     -1025, 11, et::kZeroArc, 0, Nothing, true, true, Written},
    {"ArcOfTinyRadiusKept", Element(et::kArc, {5, 5, 0, 1e-20, 0, 360}, 1), 10, Message,
     1025, 11, et::kArc, 0, Nothing, true, true, Unchecked},

    // Coordinates beyond the limit make the type negative and stop the copy there.
    {"PointBeyondLimitKeepsTypeZero", Element(et::kPoint, {1e9, 2, 3, 0, 0, 0}, 4), 10, Message,
     4, 11, et::kPoint, 0, Nothing, true, true, Kept},
    {"LineBeyondLimitBecomesMinusOne", Line({0, 0, 0, 0, -9.5e8, 0}, 2), 10, Message,
     -514, 11, -et::kLine, 0, Nothing, true, true, Unchecked},
    {"NaNCoordinateTreatedAsBeyondLimit", Element(et::kArc, {kNaN, 0, 0, 5, 0, 90}), 10, Message,
     -1024, 11, -et::kArc, 0, Nothing, true, true, Kept},
    {"CoordinatesAtLimitKept", Element(et::kPoint, {9e8, -9e8, 0, 0, 0, 0}), 10, Message,
     0, 11, et::kPoint, 0, Nothing, true, true, Written},

    // Texts.
    {"BlankTextNotStored", Text(et::kText, "   "), 10, Message,
     std::nullopt, 10, et::kText, std::nullopt, Nothing, false, false, Unchecked},
    {"EmptyTextNotStored", Text(et::kText, ""), 10, Message,
     std::nullopt, 10, et::kText, std::nullopt, Nothing, false, false, Unchecked},
    {"BlankDeletedTextNotStored", Text(et::kDeletedText, " "), 10, Message,
     std::nullopt, 10, et::kDeletedText, std::nullopt, Nothing, false, false, Unchecked},

    // Code packing.
    {"DeletedTextOnLayer3", Text(et::kDeletedText, "A", 3), 10, Message,
     -9219, 11, et::kDeletedText, std::nullopt, Nothing, true, true, Written},
    {"PointOnLayer5", Element(et::kPoint, {1, 2, 3, 0, 0, 0}, 5), 10, Message,
     5, 11, et::kPoint, 0, Nothing, true, true, Written},
    {"ChainStartOnLayer0", Element(et::kChainStart, {1, 2, 3, 0, 0, 0}, 0), 10, Message,
     4608, 11, et::kChainStart, 0, Nothing, true, true, Written},

    // The extra number: line styles and taper values survive, anything else becomes 0.
    {"DottedStyleKept", Line({0, 0, 0, 1, 0, 0}, 0, 7, -9999), 10, Message,
     512, 11, et::kLine, -9999, Nothing, true, true, Written},
    {"WideStyleKept", Line({0, 0, 0, 1, 0, 0}, 0, 7, -999999), 10, Message,
     512, 11, et::kLine, -999999, Nothing, true, true, Written},
    {"ExtraAtKeptLimit", Line({0, 0, 0, 1, 0, 0}, 0, 7, -9998), 10, Message,
     512, 11, et::kLine, -9998, Nothing, true, true, Written},
    {"ExtraJustAboveKeptLimitCleared", Line({0, 0, 0, 1, 0, 0}, 0, 7, -9997.5), 10, Message,
     512, 11, et::kLine, 0, Nothing, true, true, Written},
    {"OtherExtraCleared", Line({0, 0, 0, 1, 0, 0}, 0, 7, 2.5), 10, Message,
     512, 11, et::kLine, 0, Nothing, true, true, Written},
    {"TaperColourKeepsExtra", Line({0, 0, 0, 1, 0, 0}, 0, 23, 2.5), 10, Message,
     512, 11, et::kLine, 2.5, Nothing, true, true, Written},
};

// Each instance is named after its row, so a failure names the rule it broke.
INSTANTIATE_TEST_SUITE_P(Rules, SaveElemCase, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

TEST(ElementCode, EveryTypeAndLayerDecodesToWhatWasEncoded) {
  // Round trip over every type from −18 to 9 on every layer from 0 to 9. The negative types check
  // the subtracted layer.
  for (int type = -18; type <= 9; ++type) {
    for (int layer = 0; layer <= 9; ++layer) {
      const std::int16_t code = EncodeCode(type, layer);
      EXPECT_EQ(DecodeType(code), type) << type << "/" << layer;
      EXPECT_EQ(DecodeLayer(code), layer) << type << "/" << layer;
    }
  }
  // An empty element on layer 0 packs to −512.
  EXPECT_EQ(EncodeCode(element_type::kEmpty, 0), -512);
  EXPECT_EQ(EncodeCode(element_type::kPoint, 9), 9);
}

using SaveElemTest = StoreFixture;

// Only the stored copy is rounded to 14 decimals. 0.1 + 0.2 (0.30000000000000004) is stored as
// 0.3, 1/3 as 0.33333333333333 and −2/3 as −0.66666666666667.
TEST_F(SaveElemTest, RoundsCoordinatesToFourteenPlacesInTheSlotOnly) {
  Create(Line({0.1 + 0.2, 1.0 / 3, -2.0 / 3, 1, 2, 3}));
  const ElementRecord& slot = ws.store[11];
  EXPECT_EQ(slot.P[1], 0.3);
  EXPECT_EQ(slot.P[2], 0.33333333333333);
  EXPECT_EQ(slot.P[3], -0.66666666666667);
  EXPECT_EQ(ws.CurrentElement.P[1], 0.1 + 0.2);  // the creator's buffer is left as it was
}

// P4 = −1e9 is beyond the limit, so P1..P3 are written and P4..P6 keep 777. The line's type 1
// becomes −1 in the code.
TEST_F(SaveElemTest, CopyStopsAtTheFirstCoordinateBeyondTheLimit) {
  ws.store[11] = OldRecord();
  Create(Line({1, 2, 3, -1e9, 5, 6}, 2));
  const ElementRecord& slot = ws.store[11];
  EXPECT_EQ(slot.P[1], 1);
  EXPECT_EQ(slot.P[2], 2);
  EXPECT_EQ(slot.P[3], 3);
  EXPECT_EQ(slot.P[4], kOldCoordinate);
  EXPECT_EQ(slot.P[5], kOldCoordinate);
  EXPECT_EQ(slot.P[6], kOldCoordinate);
  EXPECT_EQ(DecodeType(slot.code), -1);
}

// Blanks around a non-blank text are kept as they are. The code is 8 × 512 + 6 for a text on layer
// 6.
TEST_F(SaveElemTest, KeepsTagColourAndTextAsGiven) {
  ElementBuffer text = Text(element_type::kText, "  Plate 7  ", 6);
  text.tag = -4;
  text.colour = 101;
  Create(text);
  const ElementRecord& slot = ws.store[11];
  EXPECT_EQ(slot.text, "  Plate 7  ");
  EXPECT_EQ(slot.tag, -4);
  EXPECT_EQ(slot.colour, 101);
  EXPECT_EQ(slot.code, 8 * 512 + 6);
}

// SaveElem is called directly here, without NewSlot. Slot 10 is a scratch slot and marks no layer;
// slot 11 marks layer 6 and no other layer.
TEST_F(SaveElemTest, MarksTheLayerInUseOnlyAboveTheScratchSlots) {
  ws.CurrentElement = Element(element_type::kPoint, {1, 1, 0, 0, 0, 0}, 6);
  SaveElem(ws, 10);
  EXPECT_FALSE(ws.layers.LayerInUse[6]);
  SaveElem(ws, 11);
  EXPECT_TRUE(ws.layers.LayerInUse[6]);
  for (int layer = 0; layer <= 9; ++layer)
    if (layer != 6) {
      EXPECT_FALSE(ws.layers.LayerInUse[static_cast<std::size_t>(layer)]) << layer;
    }
}

// The fit's exception text becomes the message. The abort flag goes to −1, the drawing stays
// unmodified, and EndPointCount drops back to 0 after being raised for the fit. Because of this,
// the next Create fits again.
TEST_F(SaveElemTest, FailureDuringTheFirstElementFitIsReportedAndLeavesTheCountersAsTheyWere) {
  ws.hooks.fitView = [] { throw std::runtime_error("view lost"); };
  Create(Line({0, 0, 0, 1, 1, 0}));
  ExpectOneMessage("SaveElem Error", "view lost", Icon::Information);
  EXPECT_EQ(ws.AbortFlag, -1);
  EXPECT_FALSE(ws.DrawingModified);
  EXPECT_EQ(ws.counts.EndPointCount, 0);  // the raise for the fit's duration is undone

  // The drawing is still clean, so the next element fits the view.
  ws.hooks.fitView = [this] { ++fits; };
  Create(Line({0, 0, 0, 2, 2, 0}));
  EXPECT_EQ(fits, 1);
}

// ---------------------------------------------------------------------------------------------
// Growth.

// The limit is set where the store of the original program stopped: far enough to show the
// steps of a hundred, near enough to reach in a test.
class GrowthTest : public StoreFixture {
 protected:
  // The store starts with room for 8202 slots and grows in steps of 100. The limit caps which
  // index may cause a growth, not the size a growth may reach.
  GrowthTest() { ws.store.SetGrowthLimit(65426); }
};

ElementBuffer NumberedPoint(int i) { return Element(element_type::kPoint, {double(i), -double(i), 0, 0, 0, 0}); }

// 65403 is one past the capacity of 65402 and not above the limit of 65426, so the store grows to
// 65502. 65503 is then above both the capacity and the limit and is refused. The store grows
// (65502 − 8202) / 100 = 573 times.
TEST_F(GrowthTest, SavingInOrderGrowsByAHundredUpToTheLimitAndKeepsEverything) {
  ws.zeroLengthReport = ZeroLengthReport::Quiet;
  ASSERT_EQ(ws.store.Capacity(), 8202);
  int growths = 0;
  for (int i = 11; i <= 65502; ++i) {
    const int before = ws.store.Capacity();
    Create(NumberedPoint(i));
    if (ws.store.Capacity() != before) {
      ++growths;
      ASSERT_EQ(i, before + 1) << "grew although the slot fitted";
      ASSERT_EQ(ws.store.Capacity(), before + 100) << i;
    }
    if (i == 65403) {
      EXPECT_EQ(before, 65402);
      EXPECT_EQ(ws.store.Capacity(), 65502);
    }
  }
  EXPECT_EQ(growths, (65502 - 8202) / 100);
  EXPECT_EQ(ws.store.ElementCount, 65502);
  EXPECT_TRUE(platform.events.empty());
  EXPECT_EQ(ws.AbortFlag, 0);

  for (int i = 11; i <= 65502; ++i) {
    // Code 0 is a point (type 0) on layer 0, and P1 and P2 hold i and −i as NumberedPoint wrote
    // them.
    ASSERT_EQ(ws.store[i].code, 0) << i;
    ASSERT_EQ(ws.store[i].P[1], i) << i;
    ASSERT_EQ(ws.store[i].P[2], -i) << i;
  }

  // One more is above both the capacity and the growth limit.
  Create(NumberedPoint(65503));
  ExpectOneMessage("Create Error", "Maximum Geometry Items Exceeded", Icon::Error);
  EXPECT_EQ(ws.AbortFlag, -1);
  EXPECT_EQ(ws.store.ElementCount, 65502);  // the NewSlot is taken back
  EXPECT_EQ(ws.store.Capacity(), 65502);
  EXPECT_EQ(ws.store[65502].P[1], 65502);
}

// Grow adds exactly 100 slots, 8202 to 8302, keeps the old records, and the new last slot holds
// code 0.
TEST_F(GrowthTest, GrowKeepsContents) {
  ws.store[11] = OldRecord();
  ws.store[8202] = OldRecord();
  ws.store[8202].text = "last";
  ws.store.Grow();
  EXPECT_EQ(ws.store.Capacity(), 8302);
  EXPECT_EQ(ws.store[11].P[6], kOldCoordinate);
  EXPECT_EQ(ws.store[8202].text, "last");
  EXPECT_EQ(ws.store[8302].code, 0);
}

// Room made up front changes neither the capacity nor its steps of a hundred, and moves records
// with their contents; asking for more than the store may ever hold, or for less than it has, is
// harmless.
TEST_F(GrowthTest, ReserveKeepsCapacityStepsAndContents) {
  ws.store[11] = OldRecord();
  ws.store[8202].text = "last";
  // A reserve far beyond the limit, a negative one, one below the current size and one between all
  // leave the capacity at 8202. The next save past 8202 still grows by exactly 100.
  for (const int lastSlot : {40000, 1 << 30, -5, 100}) {
    ws.store.Reserve(lastSlot);
    EXPECT_EQ(ws.store.Capacity(), 8202) << lastSlot;
  }
  EXPECT_EQ(ws.store[11].P[6], kOldCoordinate);
  EXPECT_EQ(ws.store[8202].text, "last");
  ws.store.ElementCount = 8202;
  Create(NumberedPoint(8203));
  EXPECT_EQ(ws.store.Capacity(), 8302);
  EXPECT_EQ(ws.store[8203].P[1], 8203);
  EXPECT_EQ(ws.store[8202].text, "last");
}

// The limit check comes before the range check. Index 65427 gets "Create Error", although the same
// index is also more than one growth beyond 8202.
TEST_F(GrowthTest, IndexAboveTheLimitRefusedEvenWhenTheStoreIsSmall) {
  ws.store.ElementCount = 11;
  ws.CurrentElement = NumberedPoint(1);
  SaveElem(ws, 65427);
  ExpectOneMessage("Create Error", "Maximum Geometry Items Exceeded", Icon::Error);
  EXPECT_EQ(ws.AbortFlag, -1);
  EXPECT_EQ(ws.store.ElementCount, 11);  // not the creator's slot: nothing to take back
  EXPECT_EQ(ws.store.Capacity(), 8202);
  EXPECT_FALSE(ws.DrawingModified);
}

// With a capacity of 8202, one growth reaches 8302, so 8303 is out of reach, as is −1. Neither
// changes the count, the modified flag or the fit counter.
TEST_F(GrowthTest, IndexBeyondOneGrowthOrNegativeIsOutOfRange) {
  for (int index : {8303, -1}) {
    SCOPED_TRACE(index);
    platform.events.clear();
    ws.AbortFlag = 0;
    ws.store.ElementCount = 11;
    ws.CurrentElement = NumberedPoint(1);
    SaveElem(ws, index);
    ExpectOneMessage("SaveElem Error", "Subscript out of range", Icon::Information);
    EXPECT_EQ(ws.AbortFlag, -1);
    EXPECT_EQ(ws.store.ElementCount, 11);
    EXPECT_FALSE(ws.DrawingModified);
    EXPECT_EQ(fits, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Loading.

using LoadElemTest = StoreFixture;

// A buffer whose every field differs from what the tests store.
ElementBuffer Stale() {
  // Every field differs from what the later tests store, so a field that loading skips still shows
  // its stale value.
  ElementBuffer e = Element(element_type::kArc, {-1, -2, -3, -4, -5, -6}, 9, 23, 42);
  e.tag = 77;
  e.text = "stale";
  e.taperValue = 13;
  return e;
}

// A deleted line on layer 4 in taper colour 23, with P1..P6 = 1..6 and extra 1.5.
ElementRecord DeletedLine() {
  ElementRecord r;
  r.code = EncodeCode(DeletedType(element_type::kLine), 4);
  r.tag = 3;
  r.colour = 23;
  r.P = {0, 1, 2, 3, 4, 5, 6};
  r.extraValue = 1.5;
  return r;
}

// Without LoadDeleted, a deleted record above the scratch slots sets only the buffer's type, here
// −11. Every other field stays stale.
TEST_F(LoadElemTest, DeletedRecordInTheDrawingChangesOnlyTheType) {
  ws.store[11] = DeletedLine();
  ws.CurrentElement = Stale();
  LoadElem(ws, 11);
  ElementBuffer expected = Stale();
  expected.type = -11;
  const ElementBuffer& e = ws.CurrentElement;
  EXPECT_EQ(e.type, expected.type);
  EXPECT_EQ(e.layer, expected.layer);
  EXPECT_EQ(e.tag, expected.tag);
  EXPECT_EQ(e.colour, expected.colour);
  EXPECT_EQ(e.P, expected.P);
  EXPECT_EQ(e.extraValue, expected.extraValue);
  EXPECT_EQ(e.text, expected.text);
  EXPECT_EQ(e.taperValue, expected.taperValue);
}

// Slot 11 with LoadDeleted, and scratch slot 10 without it, both load every field. Colour 23
// copies the extra 1.5 into taperValue as well.
TEST_F(LoadElemTest, DeletedRecordLoadsInFullWithLoadDeletedOrInTheScratchSlots) {
  for (int index : {11, 10}) {
    SCOPED_TRACE(index);
    ws.LoadDeleted = index == 11;
    ws.store[index] = DeletedLine();
    ws.CurrentElement = Stale();
    LoadElem(ws, index);
    const ElementBuffer& e = ws.CurrentElement;
    EXPECT_EQ(e.type, -11);
    EXPECT_EQ(e.layer, 4);
    EXPECT_EQ(e.tag, 3);
    EXPECT_EQ(e.colour, 23);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(e.P[static_cast<std::size_t>(k)], k);
    EXPECT_EQ(e.extraValue, 1.5);
    EXPECT_EQ(e.taperValue, 1.5);
  }
}

// A text's extra loads as 0 even though the slot holds 8. TaperValue is 0 here too, although the
// colour is 23.
TEST_F(LoadElemTest, TextLoadsItsTextWithExtraZero) {
  ws.store[12].code = EncodeCode(element_type::kDeletedText, 3);
  ws.store[12].colour = 23;
  ws.store[12].text = "DEL";
  ws.store[12].extraValue = 8;  // a number left over from an earlier element in the slot
  ws.LoadDeleted = true;
  ws.CurrentElement = Stale();
  LoadElem(ws, 12);
  EXPECT_EQ(ws.CurrentElement.type, -18);
  EXPECT_EQ(ws.CurrentElement.layer, 3);
  EXPECT_EQ(ws.CurrentElement.text, "DEL");
  EXPECT_EQ(ws.CurrentElement.extraValue, 0);
  EXPECT_EQ(ws.CurrentElement.taperValue, 0);
}

// Colour 7 is not the taper colour, so taperValue keeps the stale 13 while the extra −9999 loads
// as stored.
TEST_F(LoadElemTest, TaperValueTakenOnlyFromTaperColour) {
  Create(Line({0, 0, 0, 1, 0, 0}, 2, 7, -9999));
  ws.CurrentElement = Stale();
  LoadElem(ws, 11);
  EXPECT_EQ(ws.CurrentElement.type, 1);
  EXPECT_EQ(ws.CurrentElement.layer, 2);
  EXPECT_EQ(ws.CurrentElement.colour, 7);
  EXPECT_EQ(ws.CurrentElement.extraValue, -9999);
  EXPECT_EQ(ws.CurrentElement.taperValue, 13);  // kept from before
}

// −1 and 8203 lie outside a store of 8202 slots. They are reported without touching the buffer,
// which stays an arc, while 8202 loads quietly.
TEST_F(LoadElemTest, IndexOutsideTheStoreIsReported) {
  for (int index : {-1, 8203}) {
    SCOPED_TRACE(index);
    platform.events.clear();
    ws.AbortFlag = 0;
    ws.CurrentElement = Stale();
    LoadElem(ws, index);
    ExpectOneMessage("LoadElem Error", "Subscript out of range", Icon::Information);
    EXPECT_EQ(ws.AbortFlag, -1);
    EXPECT_EQ(ws.CurrentElement.type, element_type::kArc);
  }
  platform.events.clear();
  ws.AbortFlag = 0;
  LoadElem(ws, 8202);  // the last slot is inside
  EXPECT_TRUE(platform.events.empty());
  EXPECT_EQ(ws.AbortFlag, 0);
}

// ---------------------------------------------------------------------------------------------
// The view fit on the first element of a clean drawing.

using FirstElementFitTest = StoreFixture;

// During the fit EndPointCount reads 1, and afterwards it is back to 0. The fit's own save into
// scratch slot 3 does not start a second fit. Once the drawing is modified, the next element does
// not fit either.
TEST_F(FirstElementFitTest, RunsOnceWithItsOwnWorkShieldedFromASecondFit) {
  int endPointsDuringFit = -1;
  ws.hooks.fitView = [&] {
    ++fits;
    endPointsDuringFit = ws.counts.EndPointCount;
    // The fit's own work saves an element before the drawing counts as modified.
    const ElementBuffer kept = ws.CurrentElement;
    ws.CurrentElement = Element(element_type::kPoint, {0, 0, 0, 0, 0, 0});
    SaveElem(ws, 3);
    ws.CurrentElement = kept;
  };
  Create(Line({0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(fits, 1);
  EXPECT_EQ(endPointsDuringFit, 1);
  EXPECT_EQ(ws.counts.EndPointCount, 0);
  EXPECT_TRUE(ws.DrawingModified);

  Create(Line({0, 0, 0, 2, 2, 0}));
  EXPECT_EQ(fits, 1);
}

TEST_F(FirstElementFitTest, NotRunWhenAutoFitIsOff) {
  // AutoFit is on by default; unchecking the mnuWAutoFit menu item turns it off.
  ASSERT_TRUE(ws.AutoFit());
  ws.menus.SetChecked("mnuWAutoFit", false);
  Create(Line({0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(fits, 0);
  EXPECT_TRUE(ws.DrawingModified);
}

TEST_F(FirstElementFitTest, NotRunWhenTheDrawingAlreadyHasEndPoints) {
  // Existing end points alone stop the fit, even in an unmodified drawing, and the count is left
  // at 2.
  ws.counts.EndPointCount = 2;  // an opened drawing, still unmodified
  Create(Line({0, 0, 0, 1, 1, 0}));
  EXPECT_EQ(fits, 0);
  EXPECT_EQ(ws.counts.EndPointCount, 2);
}

TEST_F(FirstElementFitTest, HandLineFirstLeavesTheDrawingUnfitted) {
  // The hand line is stored without a fit but marks the drawing modified, so the line after it
  // finds no clean drawing to fit.
  Create(Element(element_type::kHandLine, {0, 0, 0, 5, 0, 1}));
  Create(Line({0, 0, 0, 1, 1, 0}));  // the drawing is modified by now
  EXPECT_EQ(fits, 0);
}

// ---------------------------------------------------------------------------------------------
// Candidates in the scratch slots, then the real count put back.

using ScratchTest = StoreFixture;

// Points fill slots 11..20. SavedCount keeps 20 while ElementCount is dropped to 1, so the
// candidates go to slots 2 and 3. LastSlot reports 20 throughout. A zero-length line is accepted
// in these slots. RestoreCount puts 20 back and leaves SavedCount at 10.
TEST_F(ScratchTest, CandidatesLandFromSlotTwoAndRestoreCountPutsTheDrawingBack) {
  for (int i = 11; i <= 20; ++i) Create(NumberedPoint(i));
  ws.store.SavedCount = ws.store.ElementCount;
  ws.store.ElementCount = 1;
  EXPECT_EQ(ws.store.LastSlot(), 20);

  Create(Line({3, 3, 0, 3, 3, 0}));  // a degenerate candidate is allowed here
  Create(Element(element_type::kArc, {0, 0, 0, 2, 0, 360}));
  EXPECT_EQ(ws.store.ElementCount, 3);
  EXPECT_EQ(DecodeType(ws.store[2].code), element_type::kLine);
  EXPECT_EQ(DecodeType(ws.store[3].code), element_type::kArc);
  EXPECT_TRUE(platform.events.empty());

  RestoreCount(ws);
  EXPECT_EQ(ws.store.ElementCount, 20);
  EXPECT_EQ(ws.store.SavedCount, 10);
  EXPECT_EQ(ws.store.LastSlot(), 20);
  for (int i = 11; i <= 20; ++i) EXPECT_EQ(ws.store[i].P[1], i);
}

TEST_F(ScratchTest, RestoreCountDoesNothingWithoutASavedCount) {
  // SavedCount 0, and 10 (the value RestoreCount leaves behind), both mean there is nothing to put
  // back: ElementCount stays 2.
  for (int saved : {0, 10}) {
    ws.store.SavedCount = saved;
    ws.store.ElementCount = 2;
    RestoreCount(ws);
    EXPECT_EQ(ws.store.ElementCount, 2) << saved;
    EXPECT_EQ(ws.store.SavedCount, saved);
  }
}

}  // namespace
}  // namespace nvx
