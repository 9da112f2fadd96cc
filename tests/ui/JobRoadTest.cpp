// The typical road of a job walked in the started program with clicks and keys: a DXF plate
// opened, its outline and holes chained, a burning toolpath made in the ToolPath window and
// read back record by record, then backplotted to the end.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/ViewTransform.h"
#include "toolpath/ToolSettings.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"
#include "ui/CommandColumn.h"
#include "ui/DrawingArea.h"
#include "ui/MainWindow.h"
#include "ui/MenuBinder.h"
#include "ui/MessageBar.h"
#include "ui/QtPlatform.h"
#include "ui/ToolPathWindow.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;
namespace code = toolpath_record;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

struct Pt {
  double x = 0, y = 0;
};

// Where a move record ends, and an arc's centre.
Pt MoveEnd(const ToolpathRecord& r) { return IsArcMove(r.code) ? Pt{r.Value(3), r.Value(4)} : Pt{r.Value(2), r.Value(3)}; }
Pt ArcCentre(const ToolpathRecord& r) { return {r.Value(5), r.Value(6)}; }

// Coordinates in the records are the hand-worked ones up to the offset's sign-keeping nudge.
::testing::AssertionResult Near(Pt actual, Pt expected) {
  if (std::fabs(actual.x - expected.x) <= 1e-9 && std::fabs(actual.y - expected.y) <= 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") where (" << expected.x << ", "
                                       << expected.y << ") was expected";
}

// One chain's way through the toolpath, worked out by hand for kerf 2 on the right (the torch
// runs 1 to the right of the direction of travel), entry radius 5, exit radius 4, clearance 2.
// On the right every lead turns clockwise (records "2").
struct ChainRoad {
  const char* name;
  Pt pierce;        // S: where the rapid ends
  Pt arcStart;      // A: where the approach feed ends and the lead-in arc starts
  Pt leadInCentre;  // C
  Pt cutStart;      // P: where the lead-in meets the cut; the closed cut ends there too
  std::vector<Pt> corners;  // an outline: the ends of its cut lines in order
  Pt holeCentre;            // a hole: its cut turns clockwise round here ...
  double holeRadius = 0;    // ... at this radius, once round
  Pt leadOutCentre, leadOutEnd, runOffEnd;
};

// The plate 0..100 x 0..50 with holes of radius 10 at (25, 25) and radius 8 at (75, 25), in the
// order they are cut: the holes before the outline round them, nearest first from home.
const ChainRoad kRoads[] = {
    // Picked at its bottom, nearer its end angle: it runs clockwise from (35, 25), the right is
    // inside and the cut has radius 9. P = (34, 25) heading south: C is 5 to the west, (29, 25);
    // A is 5 back (north) from C, (29, 30); S is 2 further west, (27, 30). Leaving P heading
    // south: C'' = (30, 25), the quarter turn ends at (30, 21) heading west, the run-off at (28, 21).
    {"hole of radius 10", {27, 30}, {29, 30}, {29, 25}, {34, 25}, {}, {25, 25}, 9, {30, 25}, {30, 21}, {28, 21}},
    // The same about (75, 25) with radius 8, cut at radius 7 from P = (82, 25).
    {"hole of radius 8", {75, 30}, {77, 30}, {77, 25}, {82, 25}, {}, {75, 25}, 7, {78, 25}, {78, 21}, {76, 21}},
    // Picked near (10, 0): the chain starts at (0, 0) and runs anticlockwise, so the right is
    // outside and the cut is the plate grown by 1. P = (-1, -1) heading east (0 degrees): C is 5
    // to its right, (-1, -6); A is 5 back along the heading from C, (-6, -6); S is 2 further
    // right, (-6, -8). The cut comes back to P heading south: C'' is 4 to the right (west),
    // (-5, -1); a quarter turn ends at (-5, -5) heading west and the run-off goes 2 on, (-7, -5).
    {"outline", {-6, -8}, {-6, -6}, {-1, -6}, {-1, -1}, {{101, -1}, {101, 51}, {-1, 51}, {-1, -1}}, {}, 0,
     {-5, -1}, {-5, -5}, {-7, -5}},
};

// The degrees turned clockwise about `centre` from `from` to `to`; a whole turn when they meet.
double ClockwiseSweep(Pt centre, Pt from, Pt to) {
  const double a = std::atan2(from.y - centre.y, from.x - centre.x) * 180 / std::numbers::pi;
  const double b = std::atan2(to.y - centre.y, to.x - centre.x) * 180 / std::numbers::pi;
  double sweep = std::fmod(a - b + 720, 360.0);
  if (sweep < 1e-7 || sweep > 360 - 1e-7) sweep = 360;
  return sweep;
}

// The records of one chain, from its lead-in centre to its "Comp.Off", against the road.
void CheckChain(const std::vector<ToolpathRecord>& records, const ChainRoad& road) {
  SCOPED_TRACE(road.name);
  ASSERT_GE(records.size(), 10u);
  std::size_t i = 0;
  ASSERT_EQ(records[i].code, code::kLeadInCentre);
  EXPECT_TRUE(Near({records[i].Value(2), records[i].Value(3)}, road.leadInCentre));
  ASSERT_EQ(records[++i].code, code::kRapid);
  EXPECT_TRUE(Near(MoveEnd(records[i]), road.pierce)) << "pierce";
  EXPECT_EQ(records[i].Value(4), 0) << "rapids run at z 0";
  ASSERT_EQ(records[++i].code, code::kLine);
  EXPECT_TRUE(Near(MoveEnd(records[i]), road.arcStart)) << "approach";
  EXPECT_EQ(records[i].Value(5), 1500) << "feedrate";
  ASSERT_EQ(records[++i].code, code::kClockwiseArc) << "lead-in";
  EXPECT_TRUE(Near(MoveEnd(records[i]), road.cutStart));
  EXPECT_TRUE(Near(ArcCentre(records[i]), road.leadInCentre));
  ASSERT_EQ(records[++i].code, code::kChainMark);
  EXPECT_EQ(records[i].text, kStartOfCut);

  // The cut, up to the lead-out arc, which is the last arc before the run-off feed.
  const std::size_t cutBegin = ++i;
  const std::size_t cutEnd = records.size() - 4;
  ASSERT_GT(cutEnd, cutBegin);
  Pt at = road.cutStart;
  if (!road.corners.empty()) {
    ASSERT_EQ(cutEnd - cutBegin, road.corners.size());
    for (std::size_t k = 0; k < road.corners.size(); ++k) {
      ASSERT_EQ(records[cutBegin + k].code, code::kLine) << "cut line " << k;
      EXPECT_TRUE(Near(MoveEnd(records[cutBegin + k]), road.corners[k])) << "cut line " << k;
    }
  } else {
    double turned = 0;
    for (std::size_t k = cutBegin; k < cutEnd; ++k) {
      ASSERT_EQ(records[k].code, code::kClockwiseArc) << "cut arc " << k - cutBegin;
      EXPECT_TRUE(Near(ArcCentre(records[k]), road.holeCentre));
      const Pt end = MoveEnd(records[k]);
      EXPECT_NEAR(std::hypot(end.x - road.holeCentre.x, end.y - road.holeCentre.y), road.holeRadius, 1e-9);
      turned += ClockwiseSweep(road.holeCentre, at, end);
      at = end;
    }
    EXPECT_NEAR(turned, 360, 1e-6) << "the hole is cut once round";
    EXPECT_TRUE(Near(at, road.cutStart)) << "the cut closes where it started";
  }

  i = cutEnd;
  ASSERT_EQ(records[i].code, code::kClockwiseArc) << "lead-out";
  EXPECT_TRUE(Near(MoveEnd(records[i]), road.leadOutEnd));
  EXPECT_TRUE(Near(ArcCentre(records[i]), road.leadOutCentre));
  ASSERT_EQ(records[++i].code, code::kLine) << "run-off";
  EXPECT_TRUE(Near(MoveEnd(records[i]), road.runOffEnd));
  ASSERT_EQ(records[++i].code, code::kChainMark);
  EXPECT_EQ(records[i].text, kEndOfCut);
  ASSERT_EQ(records[++i].code, code::kCompensationOff);
  EXPECT_EQ(records[i].text, "Comp.Off");
}

std::vector<std::string> FileLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class JobRoadTest : public test::BasicWindowTest<test::ScriptedDesktop> {
 protected:
  void SetUp() override { StartActiveWindow({1100, 700}); }

  std::array<double, 3> View() const { return {ws.views[0].scale, ws.views[0].offsetX, ws.views[0].offsetY}; }
  QAbstractButton* Button(const char* id) { return window->commandColumn().Button(id); }
  // The message bar's text as the user reads it.
  std::string Prompt() { return window->messageBar().Prompt().trimmed().toStdString(); }

  // A chain started with a pick at (x, y) and closed with the Chain button.
  void ChainFrom(double x, double y, int number) {
    Press("cmdChain");
    EXPECT_EQ(Prompt(), "Pick Start of Chain");
    ClickAt(x, y);
    EXPECT_EQ(Button("cmdChain")->text(), QString("Chain [%1]").arg(number));
    Press("cmdChain");
    EXPECT_EQ(Button("cmdChain")->text(), "Chain");
    EXPECT_NE(Prompt(), "Chain Not Closed!");
  }

  void Type(QLineEdit* entry, const QString& text) {
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
    QTest::keyClicks(entry, text);
  }

  fs::path ChainFile(int number) const {
    char name[16];
    std::snprintf(name, sizeof name, "%05d.CB$", number);
    return folder / name;
  }

};

TEST_F(JobRoadTest, PlateChainedBurnedAndBackplottedThroughTheWindow) {
  // 1. File > Open of a DXF plate copied into the test's folder.
  const fs::path drawing = folder / "plate.dxf";
  fs::copy_file(fs::path(NVX_TEST_DATA) / "plate-two-holes.dxf", drawing);
  platform.openFiles = {drawing.string()};
  window->menus().Action("mnuFOpen")->trigger();
  Settle();
  ASSERT_EQ(ws.store.LastSlot(), kFirstDrawingSlot + 5) << "four outline lines and two circles";
  for (int slot = kFirstDrawingSlot; slot <= kFirstDrawingSlot + 3; ++slot)
    EXPECT_EQ(DecodeType(ws.store[slot].code), element_type::kLine) << slot;
  for (int slot = kFirstDrawingSlot + 4; slot <= kFirstDrawingSlot + 5; ++slot)
    EXPECT_EQ(DecodeType(ws.store[slot].code), element_type::kArc) << slot;

  // 2. The outline picked on its bottom edge near (0, 0), then each hole at its bottom, each
  //    chain closed with the Chain button.
  ChainFrom(10, 0, 1);
  ChainFrom(25, 15, 2);
  ChainFrom(75, 17, 3);
  for (int slot = kFirstDrawingSlot; slot <= kFirstDrawingSlot + 3; ++slot) EXPECT_EQ(ws.store[slot].tag, 1) << slot;
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 4].tag, 2);
  EXPECT_EQ(ws.store[kFirstDrawingSlot + 5].tag, 3);
  // Each chain file starts where the pick put the chain's start and runs the way it turned.
  const std::vector<std::string> outline = FileLines(ChainFile(1));
  ASSERT_EQ(outline.size(), 5u) << "a start and four lines";
  EXPECT_EQ(outline[0].rfind("9,0.0,0.0,0.0,", 0), 0u) << outline[0];
  EXPECT_EQ(outline[1].rfind("1,100.0,0.0,0.0,", 0), 0u) << outline[1];
  EXPECT_EQ(outline[4].rfind("1,0.0,0.0,0.0,", 0), 0u) << outline[4];
  const std::vector<std::string> hole = FileLines(ChainFile(2));
  ASSERT_EQ(hole.size(), 2u) << "a start and the circle";
  EXPECT_EQ(hole[0].rfind("9,35.0,25.0,0.0,", 0), 0u) << hole[0];
  EXPECT_EQ(hole[1].rfind("2,35.0,25.0,25.0,25.0,0.0,-10.0,360.0,0.0,", 0), 0u) << hole[1];
  EXPECT_EQ(FileLines(ChainFile(3)).size(), 2u);

  const std::array<double, 3> viewOfTheChains = View();

  // 3. Toolpath: a new file, the entries typed, side Right, Process, accepted.
  const fs::path toolpath = folder / "plate.cnk";
  platform.saveFiles = {toolpath.string()};
  Press("cmdToolpath");
  ToolPathWindow& tool = window->toolPathWindow();
  ASSERT_TRUE(tool.isVisible());
  EXPECT_EQ(tool.windowTitle(), "ToolPath [Start plate.cnk]");
  Type(tool.ProgramEntry(), "42 (Plate)");
  Type(tool.Entry(tool_entry::kKerf), "2");
  Type(tool.Entry(tool_entry::kFeedrate), "1500");
  Type(tool.Entry(tool_entry::kClearance), "2");
  Type(tool.Entry(tool_entry::kEntryRadius), "5");
  Type(tool.Entry(tool_entry::kExitRadius), "4");
  QTest::mouseClick(tool.CompensationOption(tool_option::kCompensationRight), Qt::LeftButton);
  ASSERT_TRUE(tool.CompensationOption(tool_option::kCompensationRight)->isChecked());
  platform.answers = {Answer::Yes, Answer::Yes};  // accept the toolpath; undo the chains
  platform.asked.clear();
  QTest::mouseClick(tool.ProcessButton(), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(tool.isVisible());
  using Asked = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(platform.asked, (Asked{{"Start Machining", "Accept Toolpath"}, {"Machining", "Undo Chain(s)"}}));
  EXPECT_EQ(Prompt(), "Completed Output of [" + Upper(toolpath.string()) + "]");
  // Undoing the chains leaves the drawing ready for the next job.
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) EXPECT_EQ(ws.store[slot].tag, 0) << slot;
  EXPECT_FALSE(fs::exists(ChainFile(1)));

  // 4. The toolpath file, record by record.
  std::vector<ToolpathRecord> records;
  {
    ToolpathReader reader(ws, toolpath.string());
    ASSERT_TRUE(reader.IsOpen());
    for (ToolpathRecord r; reader.Next(r);) records.push_back(r);
  }
  ASSERT_GE(records.size(), 3u);
  ASSERT_EQ(records[0].code, code::kTool);
  // Program 42, retract on, clearance 2, nozzle 1, burning, feed 1500, coolant on, from (0, 0, 0)
  // with home at (0, 0), no edge allowance, z feed at the feedrate.
  const double tool10[] = {42, 1, 2, 1, 0, 0, 5, 0, 1500, 0, 0, 0, 0, 0, 0, 0, 0, 1500};
  ASSERT_EQ(records[0].valueCount, 18) << records[0].text;
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(records[0].Value(k), tool10[k - 1]) << "tool record value " << k;
  ASSERT_EQ(records[1].code, code::kComment);
  EXPECT_EQ(records[1].text, "Plate");
  ASSERT_EQ(records[2].code, code::kKerf);
  EXPECT_EQ(records[2].Value(2), 2) << "kerf";
  EXPECT_EQ(records[2].Value(3), 2) << "clearance";
  EXPECT_EQ(records[2].Value(5), 5) << "burning";

  // The holes come before the outline round them, though the outline was chained first: a part
  // cut free before its holes would move under the torch.
  std::vector<std::vector<ToolpathRecord>> chains;
  for (std::size_t i = 3; i < records.size(); ++i) {
    if (records[i].code == code::kLeadInCentre) chains.emplace_back();
    ASSERT_FALSE(chains.empty()) << "record " << records[i].code << " before the first chain";
    chains.back().push_back(records[i]);
    EXPECT_NE(records[i].code, code::kLastFeed) << "every chain has a lead-out";
  }
  ASSERT_EQ(chains.size(), std::size(kRoads));
  for (std::size_t c = 0; c < chains.size(); ++c) CheckChain(chains[c], kRoads[c]);

  // 5. Backplot the same file; "+" draws the rest at once.
  platform.openFiles = {toolpath.string()};
  Press("cmdBackplot");
  EXPECT_EQ(Prompt(), "Click Left button for next Step. Hit 'A' for Auto");
  EXPECT_EQ(Button("cmdBackplot")->text(), "Run");
  Area().setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&Area(), Qt::Key_Plus);
  Settle();
  EXPECT_TRUE(ws.views.BackplotMode) << "the backplot read to the end";
  EXPECT_FALSE(ws.backplot.BackplotRunning);
  EXPECT_EQ(Button("cmdBackplot")->text(), "Cancel");
  // Rapids: home (0, 0) to (27, 30) is sqrt(1629) = 40.361; (28, 21) to (75, 30) is sqrt(2290)
  // = 47.854; (76, 21) to (-6, -8) is sqrt(7565) = 86.977; the return from (-7, -5) is sqrt(74)
  // = 8.602; together 183.794. Feeds: each chain's approach and run-off 2 + 2 and its quarter
  // leads 2.5 pi + 2 pi; the outline's cut 2 (102 + 52) = 308; the holes 2 pi (9 + 7); together
  // 12 + 13.5 pi + 308 + 32 pi = 320 + 45.5 pi = 462.942.
  EXPECT_EQ(ws.analysis.AnalysisText1, "Backplot Complete - ");
  EXPECT_EQ(ws.analysis.AnalysisText2, "Rapid distance:183.79,  Feed distance:462.94");
  EXPECT_EQ(Prompt(), "Backplot Complete");

  // The progress bars of the generation and the backplot came and went without resizing the
  // drawing, which would have fitted the view again (and wiped the message bar in a replot).
  EXPECT_EQ(View(), viewOfTheChains);

  // 6. What the user sees at the end.
  Settle();
  const QPixmap picture = window->grab();
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "job-road.png").string())));
  EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/job-road.png"));
}

}  // namespace
}  // namespace nvx::ui
