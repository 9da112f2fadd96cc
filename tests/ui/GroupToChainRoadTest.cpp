// A one-layer DXF plate with a round hole holding a piece, run through the window as a shop
// runs it with the settings the program ships: the whole drawing grouped, Group to Chain in
// one go, the ToolPath window's Process. The hole is cut inside, the piece and the plate
// outside, the piece before the hole round it; the toolpath is on the screen when the question
// to accept it comes.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Workspace.h"
#include "display/ViewTransform.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/ToolPathWindow.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;
namespace code = toolpath_record;

// Answers as scripted, and lets the test look at the window when a question comes.
class WatchedDesktop : public test::ScriptedDesktop {
 public:
  std::function<void(const std::string& title)> onAsk;
  Answer Ask(const std::string& title, const std::string& text, Buttons buttons, Icon icon) override {
    if (onAsk) onAsk(title);
    return ScriptedDesktop::Ask(title, text, buttons, icon);
  }
};

class GroupToChainRoadTest : public test::BasicWindowTest<WatchedDesktop> {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(NVX_RESOURCES_DIR) / "Geometry NVX-V3.INI", folder / "Geometry NVX-V3.INI");
    StartActiveWindow({1100, 700});
  }

  void Trigger(const char* id) {
    QAction* action = window->menus().Action(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    Settle();
  }

  void Type(QLineEdit* entry, const QString& text) {
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
    QTest::keyClicks(entry, text);
  }

  // Whether the drawing area shows ink (anything but the background) within two pixels of
  // drawing point (x, y).
  bool Inked(const QImage& picture, double x, double y) {
    const ViewPoint p = ToPixel(ws.views[0], x, y);
    const QPoint area = Area().mapTo(window.get(), QPoint(0, 0));
    const QRgb background = picture.pixel(area.x() + 2, area.y() + 2);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy) {
        const QPoint at(area.x() + static_cast<int>(std::lround(p.u)) + dx, area.y() + static_cast<int>(std::lround(p.v)) + dy);
        if (picture.rect().contains(at) && picture.pixel(at) != background) return true;
      }
    return false;
  }
};

TEST_F(GroupToChainRoadTest, APieceInARoundHoleIsCutOutsideAndFirstWithTheShippedSettings) {
  ASSERT_EQ(ws.options.OrientByContainment, 1) << "the shipped settings were read";
  // 1. The drawing: a 100 x 100 plate, a hole of radius 30 about (50, 50), a 10 x 10 piece in it.
  platform.openFiles = {(fs::path(NVX_TEST_DATA) / "burn" / "piece-in-round-hole.dxf").string()};
  Trigger("mnuFOpen");
  Trigger("mnuWZoomFit");
  Trigger("mnuWZoomHalf");

  // 2. Everything grouped by a window round the plate, then Group to Chain in one go.
  Trigger("mnuMGroupAll");
  ClickAt(-5, -5);
  ClickAt(105, 105);
  ASSERT_TRUE(window->commandColumn().Button("barToggle6")->isChecked()) << "Group to Chain in one go, as it starts";
  Trigger("mnuMGroupToChain");
  EXPECT_EQ(ws.chains.table.inUse, 3) << "plate, hole and piece";

  // 3. The ToolPath window with kerf 2 on the left and leads of 3; the picture taken when the
  //    question to accept the toolpath comes.
  const fs::path toolpath = folder / "plate.cnk";
  platform.saveFiles = {toolpath.string()};
  Press("cmdToolpath");
  ToolPathWindow& tool = window->toolPathWindow();
  ASSERT_TRUE(tool.isVisible());
  Type(tool.Entry(tool_entry::kKerf), "2");
  Type(tool.Entry(tool_entry::kFeedrate), "1500");
  Type(tool.Entry(tool_entry::kEntryRadius), "3");
  Type(tool.Entry(tool_entry::kExitRadius), "3");
  const QImage before = window->grab().toImage();
  QImage atTheQuestion;
  platform.onAsk = [&](const std::string& title) {
    if (title != "Start Machining") return;
    Settle();
    atTheQuestion = window->grab().toImage();
  };
  platform.answers = {Answer::Yes, Answer::No};  // accept the toolpath; keep the chains
  platform.asked.clear();
  QTest::mouseClick(tool.ProcessButton(), Qt::LeftButton);
  Settle();
  using Asked = std::vector<std::pair<std::string, std::string>>;
  ASSERT_EQ(platform.asked, (Asked{{"Start Machining", "Accept Toolpath"}, {"Machining", "Undo Chain(s)"}}))
      << "no warnings: every outline cut as drawn";
  ASSERT_FALSE(atTheQuestion.isNull());
  EXPECT_TRUE(atTheQuestion.save(QString::fromStdString((folder / "accept-toolpath.png").string())));
  EXPECT_TRUE(atTheQuestion.save(QString(NVX_ARTIFACT_DIR) + "/group-to-chain-accept-toolpath.png"));
  // The kerf's path is on the screen: 1 outside the plate's edge, 1 inside the hole's.
  for (const auto& [x, y] : {std::pair{50.0, -1.0}, std::pair{50.0, 21.0}}) {
    EXPECT_FALSE(Inked(before, x, y)) << x << ", " << y;
    EXPECT_TRUE(Inked(atTheQuestion, x, y)) << x << ", " << y;
  }

  // 4. The cuts in order, each from its start mark to its end mark (leads included), told apart
  //    by how near and how far they come to the hole's centre: the piece (all within 20), then
  //    the hole (1 inside its radius of 30, its leads nearer the centre), then the plate.
  struct Reach {
    double nearest = 1e9, farthest = 0;
  };
  std::vector<Reach> cuts;
  ToolpathReader reader(ws, toolpath.string());
  ASSERT_TRUE(reader.IsOpen());
  bool cutting = false;
  for (ToolpathRecord r; reader.Next(r);) {
    if (r.code == code::kChainMark) {
      cutting = r.text == kStartOfCut;
      if (cutting) cuts.emplace_back();
      continue;
    }
    if (!cutting || (r.code != code::kLine && !IsArcMove(r.code))) continue;
    const double x = IsArcMove(r.code) ? r.Value(3) : r.Value(2), y = IsArcMove(r.code) ? r.Value(4) : r.Value(3);
    const double d = std::hypot(x - 50, y - 50);
    cuts.back().nearest = std::min(cuts.back().nearest, d);
    cuts.back().farthest = std::max(cuts.back().farthest, d);
  }
  ASSERT_EQ(cuts.size(), 3U);
  EXPECT_LT(cuts[0].farthest, 20) << "the piece first";
  EXPECT_NEAR(cuts[1].farthest, 29, 1e-6) << "the hole, cut inside";
  EXPECT_GT(cuts[1].nearest, 20);
  EXPECT_GT(cuts[2].nearest, 45) << "the plate last, cut outside";
}

}  // namespace
}  // namespace nvx::ui
