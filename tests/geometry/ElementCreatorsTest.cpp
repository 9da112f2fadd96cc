// The point, line and arc creators: what they store, count, draw and refuse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ElementCreators.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

constexpr int kLayer = 4;
constexpr int kColour = 12;

// A drawing on layer 4 in colour 12 whose hooks note what they were called for.
class CreatorTest : public ::testing::Test {
 protected:
  CreatorTest() {
    ws.messages.SetFirstDefaults();
    ws.layers.CurrentLayer = kLayer;
    ws.layers.CurrentColour = kColour;
    ws.hooks.drawCurrentElement = [this] { Note("draw"); };
    ws.hooks.growToInclude = [this] { Note("fit"); };
    ws.hooks.enableMenus = [this] { calls.push_back("menus"); };
  }

  // The hook's name with the type and first parameter of the element it saw.
  void Note(const std::string& hook) {
    calls.push_back(hook + " " + std::to_string(ws.CurrentElement.type) + " " +
                    std::to_string(static_cast<int>(ws.CurrentElement.P[1])));
  }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::vector<std::string> calls;
};

struct CreatedCase {
  const char* name;
  std::function<int(Workspace&)> create;
  int type;
  std::array<double, 7> P;
  int points, lines, arcs, endPoints;
};

const CreatedCase kCreated[] = {
    {"point", [](Workspace& ws) { return AddPoint(ws, 1, 2, 3); }, element_type::kPoint,
     {0, 1, 2, 3, 0, 0, 0}, 1, 0, 0, 1},
    {"line", [](Workspace& ws) { return AddLine(ws, 1, 2, 3, 4, 5, 6); }, element_type::kLine,
     {0, 1, 2, 3, 4, 5, 6}, 0, 1, 0, 2},
    // A negative radius is stored positive; -90..0 is the quarter from 270 to 360.
    {"arc_negative_radius_quarter_below_zero",
     [](Workspace& ws) { return AddArc(ws, 5, 6, 7, -2.5, -90, 0).index; }, element_type::kArc,
     {0, 5, 6, 7, 2.5, 270, 360}, 0, 0, 1, 2},
    // Equal angles make a full circle.
    {"arc_equal_angles_full_circle", [](Workspace& ws) { return AddArc(ws, 5, 6, 7, 3, 45, 45).index; },
     element_type::kArc, {0, 5, 6, 7, 3, 45, 405}, 0, 0, 1, 2},
};

class CreatedElementTest : public CreatorTest, public ::testing::WithParamInterface<CreatedCase> {};

TEST_P(CreatedElementTest, StoredOnCurrentLayerCountedDrawnFittedThenMenus) {
  const CreatedCase& c = GetParam();
  ws.command.lastCreated = 99;
  const int index = c.create(ws);

  ASSERT_EQ(index, kFirstDrawingSlot);
  EXPECT_EQ(ws.store.ElementCount, kFirstDrawingSlot);
  EXPECT_EQ(ws.command.lastCreated, index);
  const ElementRecord& record = ws.store[index];
  EXPECT_EQ(DecodeType(record.code), c.type);
  EXPECT_EQ(DecodeLayer(record.code), kLayer);
  EXPECT_EQ(record.colour, kColour);
  EXPECT_EQ(record.tag, 0);
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(record.P[k], c.P[k]) << "P" << k;
  EXPECT_TRUE(ws.layers.LayerInUse[kLayer]);
  EXPECT_TRUE(ws.DrawingModified);
  EXPECT_EQ(ws.counts.PointCount, c.points);
  EXPECT_EQ(ws.counts.LineCount, c.lines);
  EXPECT_EQ(ws.counts.ArcCount, c.arcs);
  EXPECT_EQ(ws.counts.EndPointCount, c.endPoints);
  // Drawn and fitted as saved, and only then the menus follow the counters.
  const std::string seen = std::to_string(c.type) + " " + std::to_string(static_cast<int>(c.P[1]));
  EXPECT_EQ(calls, (std::vector<std::string>{"draw " + seen, "fit " + seen, "menus"}));
  EXPECT_TRUE(platform.events.empty());

  // The next one takes the next slot.
  EXPECT_EQ(c.create(ws), kFirstDrawingSlot + 1);
  EXPECT_EQ(ws.command.lastCreated, kFirstDrawingSlot + 1);
}

INSTANTIATE_TEST_SUITE_P(Creators, CreatedElementTest, ::testing::ValuesIn(kCreated),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatorTest, ZeroLengthLineIsRefusedWithTheStoreMessageAndCountsNothing) {
  ws.command.lastCreated = 99;
  // 0.00004 rounds to 0 at 4 places: no length in the store's eyes.
  EXPECT_EQ(AddLine(ws, 1, 1, 0, 1.00004, 1, 0), 0);

  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(ws.counts.LineCount, 0);
  EXPECT_EQ(ws.counts.EndPointCount, 0);
  EXPECT_EQ(ws.command.lastCreated, 99);
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Geometry Error");
  EXPECT_EQ(platform.Messages()[0].text, "Zero Length not allowed");
  EXPECT_EQ(platform.Beeps(), 1);

  // 0.00005 rounds up to 0.0001: a line.
  EXPECT_EQ(AddLine(ws, 1, 1, 0, 1.00005, 1, 0), kFirstDrawingSlot);
}

TEST_F(CreatorTest, ArcRadiusZeroMakesNothingAndRadiusAboveMaximumIsReturnedNotShown) {
  ws.options.MaximumRad = 100;

  const AddArcResult zero = AddArc(ws, 0, 0, 0, 0, 0, 360);
  EXPECT_EQ(zero.index, 0);
  EXPECT_EQ(zero.error, GeometryError::None);

  const AddArcResult tooLarge = AddArc(ws, 0, 0, 0, -100.001, 0, 360);
  EXPECT_EQ(tooLarge.index, 0);
  EXPECT_EQ(tooLarge.error, GeometryError::RadiusAboveMaximum);

  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(ws.counts.ArcCount, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(platform.events.empty()) << "geometry leaves the telling to the command";

  // The maximum itself is allowed.
  const AddArcResult atMaximum = AddArc(ws, 0, 0, 0, -100, 0, 360);
  EXPECT_EQ(atMaximum.index, kFirstDrawingSlot);
  EXPECT_EQ(atMaximum.error, GeometryError::None);
  EXPECT_EQ(ws.store[kFirstDrawingSlot].P[4], 100);
}

TEST_F(CreatorTest, ValuesBeyondTheStoreLimitMakeNothing) {
  // The store would keep such a point live at the slot's stale coordinates, and a line or an
  // arc as a dead slot: neither is wanted from a creator.
  EXPECT_EQ(AddPoint(ws, 1e9, 0, 0), 0);
  EXPECT_EQ(AddLine(ws, 0, 0, 0, 5, -2e9, 0), 0);
  EXPECT_EQ(AddLine(ws, 0, 0, 0, 5, std::nan(""), 0), 0);
  EXPECT_EQ(AddArc(ws, 0, 0, 0, 1, std::nan(""), 90).index, 0);

  EXPECT_EQ(ws.store.ElementCount, kScratchSlots);
  EXPECT_EQ(ws.counts.EndPointCount, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ws.DrawingModified);
}

TEST_F(CreatorTest, WorksWithoutAnyHookInstalled) {
  ws.hooks = WorkspaceHooks{};
  EXPECT_EQ(AddPoint(ws, 0, 0, 0), kFirstDrawingSlot);
  EXPECT_EQ(AddArc(ws, 0, 0, 0, 1, 0, 90).index, kFirstDrawingSlot + 1);
  EXPECT_EQ(ws.counts.EndPointCount, 3);
}

}  // namespace
}  // namespace nvx
