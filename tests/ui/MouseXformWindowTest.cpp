// By Mouse in the started window: a small part grouped by a window of clicks, carried with real
// mouse moves, turned with the "+" key, put down with the right button.
#include <QAbstractButton>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "CommandWindowSupport.h"
#include "geometry/ElementCreators.h"
#include "ui/CommandColumn.h"
#include "ui/MainWindow.h"

namespace nvx::ui {
namespace {

using test::ArcAt;
using test::LineFrom;
using test::Settle;
using test::Shape;

class MouseXformWindowTest : public test::CommandWindowTest {
 protected:
  QAbstractButton* Button(const char* id) { return window->commandColumn().Button(id); }

  void MoveTo(double x, double y) {
    QTest::mouseMove(&Area(), Pixel(x, y));
    Settle();
  }

  bool Inked(const QImage& picture, double x, double y) {
    const QPoint at = Pixel(x, y);
    return picture.pixel(at) != QColor(ToQColor(PaperColour(ws))).rgb();
  }

  // The window's picture kept in the test's folder, and beside the other pictures of the tests.
  void Keep(const char* name) {
    const QPixmap picture = window->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string()))) << name;
    EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/" + name)) << name;
  }
};

// A 10 x 5 plate from the origin with a hole of radius 1 in its middle.
const std::vector<Shape> kPlate = {LineFrom(0, 0, 10, 0), LineFrom(10, 0, 10, 5), LineFrom(10, 5, 0, 5),
                                   LineFrom(0, 5, 0, 0), ArcAt(5, 2.5, 1, 0, 360)};

TEST_F(MouseXformWindowTest, APartIsCarriedTurnedTwiceAndCopiedWhereTheRightButtonPutsIt) {
  for (const Shape& s : kPlate) {
    if (s.type == element_type::kArc) {
      AddArc(ws, s.P[0], s.P[1], 0, s.P[3], s.P[4], s.P[5]);
    } else {
      AddLine(ws, s.P[0], s.P[1], 0, s.P[3], s.P[4], 0);
    }
  }
  Trigger("mnuMGroupAll");
  ClickAt(-2, -2);
  ClickAt(12, 7);
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) ASSERT_EQ(ws.store[slot].tag, -1) << slot;

  Trigger("mnuTByMouse");
  EXPECT_EQ(Prompt().trimmed(), "Mouse Xform [Copy]  Rotation Angle:90");
  EXPECT_EQ(Button("cmdToolpath")->text(), "Angle");
  EXPECT_EQ(Button("cmdBackplot")->text(), "CCW");
  EXPECT_EQ(Button("cmdDelete")->text(), "CW");
  EXPECT_EQ(Button("cmdUndelete")->text(), "Mirror");
  EXPECT_EQ(Button("cmdBackplot")->toolTip(), "Rotate Counter Clockwise");

  // The start point (0, 0) follows the pointer, whole unit by whole unit, to (20, -5).
  for (const double x : {4.0, 8.0, 12.0, 16.0, 20.0}) MoveTo(x, -x / 4);
  EXPECT_DOUBLE_EQ(ws.transform.mouse.handleX, 20);
  EXPECT_DOUBLE_EQ(ws.transform.mouse.handleY, -5);
  Keep("by-mouse-carried.png");
  QImage picture = Picture();
  EXPECT_TRUE(Inked(picture, 5, 0)) << "the part itself stays where it is";
  EXPECT_TRUE(Inked(picture, 25, -5)) << "its bottom edge carried to (20, -5)..(30, -5)";
  EXPECT_FALSE(Inked(picture, 17, -3)) << "nothing is left where it was carried through";

  // Two quarter turns about the start point: the bottom edge now runs left from it.
  Area().setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&Area(), Qt::Key_Plus);
  QTest::keyClick(&Area(), Qt::Key_Plus);
  Settle();
  Keep("by-mouse-turned.png");
  picture = Picture();
  EXPECT_TRUE(Inked(picture, 15, -5));
  EXPECT_FALSE(Inked(picture, 25, -5));

  ClickAt(20, -5, Qt::RightButton);
  EXPECT_FALSE(window->popup().isVisible());
  EXPECT_FALSE(ws.transform.mouse.active);
  // Turned by 180 about (0, 0), (x, y) goes to (-x, -y), then by (20, -5) to (20 - x, -5 - y);
  // the hole's angles are raised by 180.
  std::vector<Shape> expected = kPlate;
  for (const Shape& s : {LineFrom(20, -5, 10, -5), LineFrom(10, -5, 10, -10), LineFrom(10, -10, 20, -10),
                         LineFrom(20, -10, 20, -5), ArcAt(15, -7.5, 1, 180, 540)})
    expected.push_back(s);
  EXPECT_EQ(Live(), expected);
  for (int slot = kFirstDrawingSlot + 5; slot <= ws.store.LastSlot(); ++slot) EXPECT_EQ(ws.store[slot].tag, 0) << slot;
  EXPECT_EQ(Button("cmdToolpath")->text(), "Toolpath");
  EXPECT_EQ(Button("cmdUndelete")->text(), "Undelete");
  EXPECT_EQ(Button("cmdBackplot")->toolTip(), "Backplot a Toolpath");
  EXPECT_EQ(Prompt().trimmed(), "");
}

}  // namespace
}  // namespace nvx::ui
