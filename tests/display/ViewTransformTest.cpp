// The projection of the preset views and the pixel mapping both ways.
#include <gtest/gtest.h>

#include <cmath>

#include "display/ViewTransform.h"

namespace nvx {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

TEST(ViewTransformTest, PresetViewsShowTheRightAxes) {
  // XY: identity. ZX (0, 90): X across, Z up. ZY (270, 90): Y across, Z up.
  ViewPoint xy = Project(3, 4, 5, 0, 0);
  EXPECT_EQ(xy.u, 3);
  EXPECT_EQ(xy.v, 4);
  ViewPoint zx = Project(3, 4, 5, 0, 90 * kDegree);
  EXPECT_NEAR(zx.u, 3, 1e-12);
  EXPECT_NEAR(zx.v, 5, 1e-12);
  ViewPoint zy = Project(3, 4, 5, 270 * kDegree, 90 * kDegree);
  EXPECT_NEAR(zy.u, 4, 1e-12);
  EXPECT_NEAR(zy.v, 5, 1e-12);
  // The general formula: u = x cos X - y sin X, v = (x sin X + y cos X) cos Y + z sin Y.
  const double X = 315 * kDegree, Y = 60 * kDegree;
  ViewPoint iso = Project(3, 4, 5, X, Y);
  EXPECT_NEAR(iso.u, 3 * std::cos(X) - 4 * std::sin(X), 1e-12);
  EXPECT_NEAR(iso.v, (3 * std::sin(X) + 4 * std::cos(X)) * std::cos(Y) + 5 * std::sin(Y), 1e-12);
}

TEST(ViewTransformTest, PixelsAndBack) {
  ViewState view;
  view.scale = 4;
  view.offsetX = 100;
  view.offsetY = 200;
  ViewPoint p = ToPixel(view, 10, 5);
  EXPECT_EQ(p.u, 140);
  EXPECT_EQ(p.v, 180) << "pixel y grows downwards";
  ViewPoint w = ToWorld(view, p.u, p.v);
  EXPECT_EQ(w.u, 10);
  EXPECT_EQ(w.v, 5);
}

TEST(ViewTransformTest, ClampPixelKeepsSixteenBits) {
  EXPECT_EQ(ClampPixel(12.7), 12);
  EXPECT_EQ(ClampPixel(40000), 32767);
  EXPECT_EQ(ClampPixel(-1e300), -32767);
  EXPECT_EQ(ClampPixel(std::nan("")), 32767);
}

}  // namespace
}  // namespace nvx
