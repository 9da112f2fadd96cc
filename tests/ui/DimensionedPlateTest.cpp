// A plate with two holes, chained and hatched, dimensioned through the menus with the mouse in
// the started program, and the window grabbed for a look at how the dimensions read.
#include <QAbstractButton>
#include <QAction>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/DimensionGeometry.h"
#include "display/ViewTransform.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/MessageBar.h"
#include "ui/ValueDialogWindow.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;

class DimensionedPlateTest : public test::WindowTest {
 protected:
  void SetUp() override { StartActiveWindow({1280, 800}); }

  std::string Prompt() { return window->messageBar().Prompt().trimmed().toStdString(); }

  void Menu(const char* id) {
    QAction* action = window->menus().Action(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    Settle();
  }

  void ChainFrom(double x, double y) {
    Press("cmdChain");
    ClickAt(x, y);
    Press("cmdChain");
  }

  struct Stored {
    int type;
    int colour;
    std::array<double, 7> P;
  };
  std::vector<Stored> Dimensions() const {
    std::vector<Stored> found;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
      const ElementRecord& r = ws.store[slot];
      const int type = DecodeType(r.code);
      if (type == element_type::kDimension || type == element_type::kDimension2) found.push_back({type, r.colour, r.P});
    }
    return found;
  }
};

TEST_F(DimensionedPlateTest, HatchedPlateTakesEveryKindOfDimension) {
  // The plate 0..100 x 0..50 with holes of radius 10 at (25, 25) and 8 at (75, 25).
  const fs::path drawing = folder / "plate.dxf";
  fs::copy_file(fs::path(NVX_TEST_DATA) / "plate-two-holes.dxf", drawing);
  ASSERT_TRUE(OpenFile(ws, drawing.string()));
  Settle();
  ChainFrom(10, 0);
  ChainFrom(25, 15);
  ChainFrom(75, 17);
  Menu("mnuDHatch");
  ValueDialogWindow& dialog = window->valueDialog();
  ASSERT_TRUE(dialog.isVisible());
  QTest::mouseClick(dialog.acceptButton(), Qt::LeftButton);
  Settle();
  ASSERT_GT(ws.counts.HatchCount, 0);
  // Room round the plate for the labels.
  Menu("mnuWZoomHalf");
  if (ws.menus.Checked("mnuWRepeatLast")) Menu("mnuWRepeatLast");

  // The width below the plate and the height beside it (its text turned to read upwards).
  Menu("mnuDPoints");
  EXPECT_EQ(Prompt(), "Pick First Dimension Point");
  ClickAt(0, 0);
  ClickAt(100, 0);
  ClickAt(40, -12);
  Menu("mnuDPoints");
  ClickAt(100, 0);
  ClickAt(100, 50);
  ClickAt(115, 20);
  // The left side's length on a leader, and the larger hole's radius.
  Menu("mnuDElement");
  ClickAt(0, 30);
  ClickAt(-15, 40);
  Menu("mnuDElement");
  ClickAt(25, 35);
  ClickAt(42, 62);
  // The corner at (100, 50) between the top (picked towards 180 degrees) and the right side
  // (towards 270): the quarter inside the plate.
  Menu("mnuDAngle");
  ClickAt(60, 50);
  ClickAt(100, 30);
  ClickAt(86, 38);
  EXPECT_EQ(Prompt(), "");

  const std::vector<Stored> dims = Dimensions();
  ASSERT_EQ(dims.size(), 5u);
  EXPECT_EQ(ws.counts.AnnotationCount, 5);
  EXPECT_EQ(dims[0].P[5], 50) << "the width's label moved to the middle";
  EXPECT_EQ(dims[1].P[6], 25) << "the height's label moved to the middle";
  EXPECT_EQ(KindOfDimension(dims[2].type, dims[2].colour, dims[2].P[6]), DimensionKind::LengthLeader);
  EXPECT_EQ(dims[2].P[4], 50);
  EXPECT_EQ(KindOfDimension(dims[3].type, dims[3].colour, dims[3].P[6]), DimensionKind::RadiusLeader);
  EXPECT_EQ(dims[3].P[4], 10);
  EXPECT_EQ(KindOfDimension(dims[4].type, dims[4].colour, dims[4].P[6]), DimensionKind::Angle);
  const AngleSweep sweep = SweepOfAngleDimension(dims[4].P);
  EXPECT_NEAR(sweep.Size(), 90, 1e-9);

  // Fit takes the labels in; the picture is kept for the eye.
  Menu("mnuWZoomFit");
  Settle();
  const QPixmap picture = window->grab();
  EXPECT_EQ(picture.size(), window->size());
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "dimensioned.png").string())));
  EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/dimensioned.png"));
  if (fs::is_directory("/work/shots")) picture.save("/work/shots/dimensioned.png");
}

}  // namespace
}  // namespace nvx::ui
