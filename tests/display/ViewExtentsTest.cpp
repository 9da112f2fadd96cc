// The drawing's extents in the view plane: which elements count and with which points.
#include <gtest/gtest.h>

#include <cmath>

#include "ViewFixture.h"
#include "core/NumericLibrary.h"
#include "display/ViewExtents.h"
#include "display/ZoomCommands.h"

namespace nvx {
namespace {

class ViewExtentsTest : public test::ViewFixture {
 protected:
  ViewExtents Extents() { return ComputeExtents(ws, surfaces, 0); }
  void SetView(double xDegrees, double yDegrees) {
    ws.views[0].Xangle = PBDEGTORAD(xDegrees);
    ws.views[0].Yangle = PBDEGTORAD(yDegrees);
  }
};

void ExpectBox(const ViewExtents& e, double xmin, double xmax, double ymin, double ymax) {
  EXPECT_NEAR(e.xmin, xmin, 1e-9);
  EXPECT_NEAR(e.xmax, xmax, 1e-9);
  EXPECT_NEAR(e.ymin, ymin, 1e-9);
  EXPECT_NEAR(e.ymax, ymax, 1e-9);
}

TEST_F(ViewExtentsTest, ArcsCountTheirEndsAndTheStepPointsBetween) {
  const double c10 = 10 * std::cos(PBDEGTORAD(10)), s10 = 10 * std::sin(PBDEGTORAD(10));
  const double r45 = 10 * std::sqrt(0.5);
  struct Case {
    const char* name;
    double start, end;
    double xDegrees;  // view rotation; 0 is the XY view
    double xmin, xmax, ymin, ymax;
  };
  const Case cases[] = {
      // 350..370 passes 360.01: its 0° point (10, 0) is found in the second turn.
      {"across zero", 350, 370, 0, c10, 10, -s10, s10},
      // 300..460 runs into the second turn: its top is the 450° point (0, 10).
      {"second turn", 300, 460, 0, 10 * std::cos(PBDEGTORAD(100)), 10, -10 * std::sin(PBDEGTORAD(60)), 10},
      // 45..135: the 90° point (0, 10) is the top.
      {"quadrant top", 45, 135, 0, -r45, r45, r45, 10},
      // Rotated 45°: u = (x - y) r45 / 10, v = (x + y) r45 / 10. The arc 0..90 reaches v = 10 at
      // 45°, a 15° step that the XY view's 90° steps would miss; u runs from -r45 (at 90°) to r45.
      {"rotated view samples every 15 degrees", 0, 90, 45, -r45, r45, r45, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ws.store.ElementCount = kScratchSlots;
    Add(element_type::kArc, {0, 0, 0, 10, c.start, c.end});
    SetView(c.xDegrees, 0);
    ExpectBox(Extents(), c.xmin, c.xmax, c.ymin, c.ymax);
  }
}

TEST_F(ViewExtentsTest, HiddenLayersHatchLinesAndDeletedElementsDoNotCount) {
  Add(element_type::kLine, {0, 0, 0, 10, 5, 0});
  Add(element_type::kHatch, {-50, -50, 0, 50, 50, 0});
  Add(element_type::kLine, {-99, 0, 0, 99, 0, 0});
  ws.store[ws.store.ElementCount].code = EncodeCode(DeletedType(element_type::kLine), 0);
  Add(element_type::kPoint, {70, 70, 0, 0, 0, 0});
  ws.store[ws.store.ElementCount].code = EncodeCode(element_type::kPoint, 4);
  ws.layers.LayerVisible[4] = false;
  ExpectBox(Extents(), 0, 10, 0, 5);
}

TEST_F(ViewExtentsTest, HandLinesAreWidenedByHalfTheirWidth) {
  Add(element_type::kHandLine, {0, 0, 0, 10, 0, -2});
  ExpectBox(Extents(), -2, 12, -2, 2);
}

// The fake surface sizes text as characters x 0.44 h by h; DimHeight 10 makes a label
// character 4.4 pixels wide. Viewport 0's scale 1 keeps pixels and units alike.
TEST_F(ViewExtentsTest, DimensionLabelsGetRoomForTheirTextInTheXYViewOnly) {
  ws.views[0].scale = 1;
  Add(element_type::kLine, {0, 0, 0, 10, 0, 0});
  // Label at (50, 20); 50 lies between 0 and 100, so the value is 100: " 100 " is 22 pixels,
  // b = 22: xmax = 50 + 22, ymax = 20 + 11.
  Add(element_type::kDimension, {0, 0, 100, 0, 50, 20});
  ExpectBox(Extents(), 0, 72, 0, 31);
  // A leader (colour 1000 and up) at (200, -30) reuses b = 22: xmax 222, ymin -30 - 11.
  Add(element_type::kDimension, {0, 0, 0, 0, 200, -30}, 1000);
  ExpectBox(Extents(), 0, 222, -41, 31);
  // Any rotated view leaves the dimensions out.
  SetView(0, 90);
  ExpectBox(Extents(), 0, 10, 0, 0);
}

TEST_F(ViewExtentsTest, DimensionWithTheDistanceMarkerPlacesItsLabelOnTheMeanAngle) {
  ws.views[0].scale = 1;
  Add(element_type::kLine, {0, 0, 0, 10, 0, 0});
  // m = (0 + 180) / 2 = 90°: the label is 40 above (0, 0). The value |P4 - P2| = 180 gives
  // " 180 ", 22 pixels: ymax = 40 + 11.
  Add(element_type::kDimension2, {0, 0, 0, 180, 40, 98765.56789});
  ExpectBox(Extents(), 0, 10, 0, 51);
}

TEST_F(ViewExtentsTest, TextTakesItsMeasuredCornerAndMakesTheScanTextSensitive) {
  ws.views[0].scale = 1;
  // "AB" at height 5: 2 x 2.2 = 4.4, rounded 4 pixels wide, 5 high.
  Add(element_type::kText, {10, 20, 5, 0, 0, 0}, 1, "AB");
  ViewExtents e = Extents();
  ExpectBox(e, 10, 14, 20, 25);
  EXPECT_TRUE(e.textSensitive);
  // At scale 2 the same pixels are half the drawing units.
  ws.views[0].scale = 2;
  ExpectBox(Extents(), 10, 12, 20, 22.5);
  // A later point that raises xmax makes the scan insensitive again; one that does not, keeps it.
  Add(element_type::kPoint, {11, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Extents().textSensitive);
  Add(element_type::kPoint, {100, 0, 0, 0, 0, 0});
  EXPECT_FALSE(Extents().textSensitive);
}

TEST_F(ViewExtentsTest, FitOfATextSensitiveDrawingRunsTwiceAndSaysSo) {
  Add(element_type::kText, {10, 20, 5, 0, 0, 0}, 1, "AB");
  Fit(ws, surfaces);
  const std::vector<std::string> status = StatusTexts();
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[0], "Change in display units Requires Regen");
  // The second pass measures at the scale of the first: the window is the text's size then.
  const float scale = ws.views[0].scale;
  const ViewExtents e = ComputeExtents(ws, surfaces, 0);
  EXPECT_NEAR(e.xmax - e.xmin, 4 / scale, 1e-4);
}

TEST_F(ViewExtentsTest, BrowsedPreviewsScanOnlyTheElementsAfterTheMainDrawing) {
  Add(element_type::kPoint, {-50, -50, 0, 0, 0, 0});
  ws.views.BrowseBase = ws.store.ElementCount;
  Add(element_type::kPoint, {3, 4, 0, 0, 0, 0});
  ExpectBox(Extents(), 3, 3, 4, 4);
}

}  // namespace
}  // namespace nvx
