// The importers' shared storing step: flattening, block insertion, extrusion mirroring, counts.
#include <gtest/gtest.h>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/EntityStore.h"
#include "support/ScriptedPlatform.h"

namespace nvx {
namespace {

class EntityStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ws.messages.SetFirstDefaults(); }

  ElementBuffer& Arc(double cx, double cy, double r, double start, double end) {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = element_type::kArc;
    ws.CurrentElement.P = {0, cx, cy, 0, r, start, end};
    return ws.CurrentElement;
  }

  ElementBuffer& Line(double x1, double y1, double z1, double x2, double y2, double z2) {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = element_type::kLine;
    ws.CurrentElement.P = {0, x1, y1, z1, x2, y2, z2};
    return ws.CurrentElement;
  }

  const ElementRecord& Last() const { return ws.store[ws.store.ElementCount]; }

  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(EntityStoreTest, InsertionRotatesAboutTheBasePointThenMovesToTheInsertionPoint) {
  // Block base (10, 0); a line from the base to (20, 0), inserted at (100, 50) turned 90 degrees.
  Line(10, 0, 0, 20, 0, 0);
  InsertionTransform insertion{100, 50, 0, 90, 10, 0, 0};
  ASSERT_TRUE(StoreImportedElement(ws, insertion));
  EXPECT_NEAR(Last().P[1], 100, 1e-9);
  EXPECT_NEAR(Last().P[2], 50, 1e-9);
  EXPECT_NEAR(Last().P[4], 100, 1e-9);
  EXPECT_NEAR(Last().P[5], 60, 1e-9);
  EXPECT_EQ(ws.counts.LineCount, 1);
  EXPECT_EQ(ws.counts.EndPointCount, 2);
}

TEST_F(EntityStoreTest, ArcAnglesTurnWithTheInsertion) {
  Arc(0, 0, 5, 0, 90);
  ASSERT_TRUE(StoreImportedElement(ws, InsertionTransform{0, 0, 0, 300}));
  EXPECT_NEAR(Last().P[5], 300, 1e-9);
  EXPECT_NEAR(Last().P[6], 390, 1e-9);
}

TEST_F(EntityStoreTest, ExtrusionMirrorReflectsArcsAndKeepsThemAnticlockwise) {
  // A quarter arc in the first quadrant seen from below lands in the second quadrant.
  Arc(10, 0, 5, 0, 90);
  ASSERT_TRUE(StoreImportedElement(ws, {}, ExtrusionMirror{true, false}));
  EXPECT_NEAR(Last().P[1], -10, 1e-9);
  EXPECT_NEAR(Last().P[5], 90, 1e-9);
  EXPECT_NEAR(Last().P[6], 180, 1e-9);

  Arc(0, 10, 5, 0, 90);
  ASSERT_TRUE(StoreImportedElement(ws, {}, ExtrusionMirror{false, true}));
  EXPECT_NEAR(Last().P[2], -10, 1e-9);
  EXPECT_NEAR(Last().P[5], 270, 1e-9);
  EXPECT_NEAR(Last().P[6], 360, 1e-9);
}

TEST_F(EntityStoreTest, FlatOptionDropsZAndARefusedLineIsNotCounted) {
  ws.options.FlatDXF = 1;
  Line(0, 0, 5, 10, 0, 7);
  ASSERT_TRUE(StoreImportedElement(ws));
  EXPECT_EQ(Last().P[3], 0);
  EXPECT_EQ(Last().P[6], 0);

  ws.zeroLengthReport = ZeroLengthReport::CountImport;
  const int before = ws.store.ElementCount;
  Line(1, 1, 0, 1, 1, 0);
  EXPECT_FALSE(StoreImportedElement(ws));
  EXPECT_EQ(ws.store.ElementCount, before);
  EXPECT_EQ(ws.rejectedZeroLength, 1);
  EXPECT_EQ(ws.counts.LineCount, 1);
}

TEST_F(EntityStoreTest, AnEntityBeyondTheCoordinateLimitIsNotStored) {
  // The store keeps a point with an out-of-range coordinate as type 0 at the slot's old
  // coordinates, which would show a point where the file has none.
  ws.CurrentElement = ElementBuffer{};
  ws.CurrentElement.type = element_type::kPoint;
  ws.CurrentElement.P = {0, 1e300, 5, 0, 0, 0, 0};
  const int before = ws.store.ElementCount;
  EXPECT_FALSE(StoreImportedElement(ws));
  EXPECT_EQ(ws.store.ElementCount, before);
  EXPECT_EQ(ws.counts.PointCount, 0);

  Line(0, 0, 0, 1e10, 0, 0);
  EXPECT_FALSE(StoreImportedElement(ws));
  EXPECT_EQ(ws.store.ElementCount, before);
}

}  // namespace
}  // namespace nvx
