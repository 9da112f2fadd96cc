// Replaying toolpath files: totals, extents, header texts, what each move draws, and the
// import of a toolpath file as a drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/BackplotImport.h"
#include "toolpath/BackplotRun.h"
#include "toolpath/BackplotTexts.h"

namespace nvx {
namespace {

using test::ShownEvent;

// A record as the file holds it.
std::string Rec(int code, const std::string& values) { return std::to_string(code) + "\r\n" + values + "\r\n"; }

// The 18 values of a tool record: nozzle, output kind, feedrate, home and Z feed vary.
std::string Tool(int code, int nozzle, double feedrate, double homeX, double homeY, int kind = 5) {
  auto n = [](double v) { return FormatDistance(v); };
  return Rec(code, "1 1 5 " + std::to_string(nozzle) + " 0 0 " + std::to_string(kind) + " 0 " + n(feedrate) +
                       " 0 0 0 0 " + n(homeX) + " " + n(homeY) + " 0 0 25");
}

// A square of 10 burnt after a lead-in, a full circle after a stop, then a second nozzle with its
// own home. Kerf 2, nozzle 1 at home (0, 0) with feedrate 100; nozzle 2 at home (50, 0) with 50.
const std::string kSquareCircleAndToolChange =
    Tool(10, 1, 100, 0, 0) + Rec(11, "0 2 5 1 5") + Rec(15, "  Square test ") +  //
    Rec(0, "0 10 10 0 0") +                                                     // rapid, √200
    Rec(13, "Start_C") + Rec(1, "0 15 10 0 100") +                               // lead-in, 5
    Rec(1, "0 15 20 0 100") + Rec(1, "0 25 20 0 100") + Rec(1, "0 25 10 0 100") +  // 3 sides of 10
    Rec(99, "LastFeed") + Rec(1, "0 15 10 0 100") + Rec(13, "End_C") +           // the fourth
    Rec(4, "Comp.Off") + Rec(0, "0 40 15 0 0") +                                 // rapid, √650
    Rec(8, "Stop") + Rec(3, "0 0 40 15 35 15 0 100") +                           // circle r 5
    Tool(14, 1, 100, 0, 0) +                                                     // same nozzle
    Tool(10, 2, 50, 50, 0) +                                                     // a new home
    Rec(0, "0 50 10 0 0") + Rec(1, "0 60 10 0 50");                              // 10 and 10

// One call of the drawing hook: the element drawn and its colour number.
struct Drawn {
  int type;
  int colour;
  std::array<double, 7> P;
  double extra;
};

class BackplotTest : public ::testing::Test {
 protected:
  BackplotTest() {
    ws.messages.SetFirstDefaults();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ws.backplot.drawElement = [this](int colour) {
      const ElementBuffer& e = ws.CurrentElement;
      drawn.push_back({e.type, colour, e.P, e.extraValue});
    };
    ws.hooks.markStop = [this](double x, double y, double z) { stops.push_back({x, y, z}); };
  }

  bool Replay(const std::string& bytes, BackplotKind kind = BackplotKind::AtOnce) {
    path = folder.Write("job.cnk", bytes).string();
    return BackplotToolpath(ws, path, kind);
  }

  std::vector<std::string> Statuses() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.events)
      if (e.kind == ShownEvent::Kind::Status && !e.text.empty()) texts.push_back(e.text);
    return texts;
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  std::string path;
  std::vector<Drawn> drawn;
  std::vector<std::array<double, 3>> stops;
};

TEST_F(BackplotTest, TotalsAndExtentsOfASquareACircleAndAToolChange) {
  ASSERT_TRUE(Replay(kSquareCircleAndToolChange));
  const BackplotReading& r = ws.backplot.reading;
  // Rapids: (0,0)→(10,10) √200, (15,10)→(40,15) √650, (50,0)→(50,10) 10, and the return from
  // (60,10) to the second home (50,0) √200; the moves to and between the homes do not count.
  EXPECT_NEAR(r.rapidDistance, 2 * std::sqrt(200.0) + std::sqrt(650.0) + 10, 1e-9);
  // Feed: lead-in 5, four sides 40, the circle 2π·5, then 10.
  EXPECT_NEAR(r.feedDistance, 45 + 10 * M_PI + 10, 1e-9);
  // 45 and 10π at feedrate 100, 10 at feedrate 50.
  EXPECT_NEAR(r.feedTime, 0.45 + 0.1 * M_PI + 0.2, 1e-9);
  EXPECT_EQ(r.toolCount, 2) << "a continued tool record (14) is no new tool";
  EXPECT_EQ(r.rapidMoves, 3);
  EXPECT_EQ(r.feedMoves, 6);
  EXPECT_EQ(r.arcMoves, 1);
  EXPECT_EQ(r.lowestZ, 0);

  // Every point widened by the kerf 2; the circle adds only its start and end (40, 15), the second
  // home only as the start of the rapid that leaves it.
  const ToolpathExtents& e = ws.backplot.extents;
  EXPECT_EQ(e.xmin, -2);
  EXPECT_EQ(e.ymin, -2);
  EXPECT_EQ(e.xmax, 62);
  EXPECT_EQ(e.ymax, 22);
  EXPECT_EQ(e.zmin, 0);
  EXPECT_EQ(e.zmax, 0);
  EXPECT_DOUBLE_EQ(ws.views.backplotMax.x, 62) << "the fit sees the same box";
  EXPECT_DOUBLE_EQ(ws.views.backplotMin.y, -2);

  EXPECT_EQ(ws.backplot.header[0], "2");
  EXPECT_EQ(ws.backplot.header[4], "2") << "nozzle of the last tool record";
  EXPECT_EQ(ws.backplot.header[9], "50.0") << "the feedrate as the record wrote it";
  EXPECT_EQ(ws.backplot.header[14], "50.0");
  EXPECT_EQ(ws.backplot.header[19], "Square test");

  EXPECT_TRUE(ws.views.BackplotMode);
  // 63.7794 and 86.4159 shown to two places.
  EXPECT_EQ(ws.analysis.AnalysisText1, "Backplot Complete - ");
  EXPECT_EQ(ws.analysis.AnalysisText2, "Rapid distance:63.78,  Feed distance:86.42");
  EXPECT_EQ(ws.analysis.AnalysisText3, "");
  EXPECT_EQ(platform.LastStatus(), "Backplot Complete");
}

TEST_F(BackplotTest, EachMoveIsDrawnInItsColourAndTheStopMarksTheNextMove) {
  ASSERT_TRUE(Replay(kSquareCircleAndToolChange));
  constexpr int kLine = element_type::kLine, kArc = element_type::kArc;
  struct Expected {
    int type, colour;
    double x1, y1, x2, y2;  // for the arc: centre, radius and start angle
    bool dotted;
  };
  const std::vector<Expected> expected = {
      {kLine, 20, 0, 0, 10, 10, true},   {kLine, 21, 10, 10, 15, 10, false}, {kLine, 21, 15, 10, 15, 20, false},
      {kLine, 21, 15, 20, 25, 20, false}, {kLine, 21, 25, 20, 25, 10, false}, {kLine, 21, 25, 10, 15, 10, false},
      {kLine, 20, 15, 10, 40, 15, true},  {kArc, 21, 35, 15, 5, 0, false},
      // The tool change: to the old home and on to the new one, dotted.
      {kLine, 20, 40, 15, 0, 0, true},    {kLine, 20, 0, 0, 50, 0, true},
      {kLine, 20, 50, 0, 50, 10, true},   {kLine, 21, 50, 10, 60, 10, false},
  };
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& x = expected[i];
    const Drawn& d = drawn[i];
    EXPECT_EQ(d.type, x.type) << i;
    EXPECT_EQ(d.colour, x.colour) << i;
    EXPECT_EQ(d.extra == kExtraDotted, x.dotted) << i;
    if (x.type == kLine) {
      EXPECT_EQ((std::array{d.P[1], d.P[2], d.P[4], d.P[5]}), (std::array{x.x1, x.y1, x.x2, x.y2})) << i;
    } else {
      EXPECT_EQ((std::array{d.P[1], d.P[2], d.P[4], d.P[5], d.P[6]}), (std::array{x.x1, x.y1, x.x2, x.y2, 360.0}))
          << "a whole circle";
    }
  }
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0], (std::array<double, 3>{40, 15, 0})) << "where the move after the stop starts";
}

TEST_F(BackplotTest, ReturnHomeCountsAsRapidAndSummaryShowsTwoPlaces) {
  // Home (0,0,0), feedrate 100: rapid 5 to (3,4), line 10 to (13,4), and back home √185.
  ASSERT_TRUE(Replay(Tool(10, 1, 100, 0, 0) + Rec(0, "0 3 4 0 0") + Rec(1, "0 13 4 0 100")));
  EXPECT_NEAR(ws.backplot.reading.rapidDistance, 5 + std::sqrt(185.0), 1e-12);
  EXPECT_NEAR(ws.backplot.reading.feedTime, 0.1, 1e-12);
  EXPECT_EQ(ws.analysis.AnalysisText2, "Rapid distance:18.6,  Feed distance:10.0");
  EXPECT_EQ(drawn.size(), 2u) << "after a line the return home is not drawn";
}

TEST_F(BackplotTest, TruncatedFileWarnsThenSummarisesAndDrawsTheReturn) {
  ASSERT_TRUE(Replay(Tool(10, 1, 100, 0, 0) + Rec(1, "0 3 4 0 100") + "1\r\n"));
  EXPECT_EQ(platform.Beeps(), 1);
  const std::vector<std::string> statuses = Statuses();
  ASSERT_GE(statuses.size(), 2u);
  EXPECT_EQ(statuses[0], "End of File reached unexpectedly");
  EXPECT_EQ(statuses.back(), "Backplot Complete");
  EXPECT_NEAR(ws.backplot.reading.feedDistance, 5, 1e-12);
  EXPECT_NEAR(ws.backplot.reading.rapidDistance, 5, 1e-12) << "the way back home";
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].extra, kExtraDotted) << "the return after an unexpected end is drawn";
}

// An arc whose centre is its end point (radius 0) and a line whose x is text, as a spoilt file
// may hold them: the arc adds nothing, the text reads as 0, every sum stays finite.
const std::string kSpoiltMoves = Tool(10, 1, 100, 0, 0) + Rec(0, "0 10 0 0 0") + Rec(3, "0 0 10 0 10 0 0 100") +
                                 Rec(1, "0 abc 0 0 100");

TEST_F(BackplotTest, AnArcOfRadiusZeroAndTextForANumberAddNothingStrange) {
  ASSERT_TRUE(Replay(kSpoiltMoves));
  const BackplotReading& r = ws.backplot.reading;
  EXPECT_NEAR(r.feedDistance, 10, 1e-12) << "the line back to x 0";
  EXPECT_NEAR(r.rapidDistance, 10, 1e-12);
  EXPECT_TRUE(std::isfinite(r.feedTime));
  EXPECT_FALSE(ws.backplot.extents.Empty());
  EXPECT_TRUE(std::isfinite(ws.backplot.extents.xmin) && std::isfinite(ws.backplot.extents.xmax));
}

TEST_F(BackplotTest, NameWithoutExtensionReadsTheCnkFileAndMissingFileSaysSo) {
  folder.Write("part.cnk", Tool(10, 1, 100, 0, 0) + Rec(1, "0 3 4 0 100"));
  EXPECT_TRUE(BackplotToolpath(ws, (folder / "part").string(), BackplotKind::AtOnce));
  EXPECT_NEAR(ws.backplot.reading.feedDistance, 5, 1e-12);

  ws.views.BackplotMode = false;
  const std::string missing = (folder / "gone.cnk").string();
  EXPECT_FALSE(BackplotToolpath(ws, missing, BackplotKind::AtOnce));
  std::string upper = missing;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(platform.LastStatus(), "File [" + upper + "] not found");
  EXPECT_FALSE(ws.views.BackplotMode);
}

TEST_F(BackplotTest, ArcsTurnTheWayTheirCodeSaysAndCountTheirLength) {
  struct Case {
    const char* name;
    std::string record;
    double from, to, length;  // element angles and the arc length
  };
  // Both start at (10, 0) about the origin with radius 10.
  const Case cases[] = {
      // Clockwise to (0, 10): three quarters, drawn anticlockwise from 90 to 360.
      {"clockwise", Rec(2, "0 0 0 10 0 0 0 100"), 90, 360, 15 * M_PI},
      // Anticlockwise to (0, 10): one quarter.
      {"anticlockwise", Rec(3, "0 0 0 10 0 0 0 100"), 0, 90, 5 * M_PI},
      {"clockwise circle", Rec(2, "0 0 10 0 0 0 0 100"), 0, 360, 20 * M_PI},
  };
  for (const Case& c : cases) {
    drawn.clear();
    ASSERT_TRUE(Replay(Tool(10, 1, 100, 10, 0) + c.record)) << c.name;
    EXPECT_NEAR(ws.backplot.reading.feedDistance, c.length, 1e-9) << c.name;
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    EXPECT_EQ(drawn[0].P[4], 10) << c.name;
    EXPECT_NEAR(drawn[0].P[5], c.from, 1e-9) << c.name;
    EXPECT_NEAR(drawn[0].P[6], c.to, 1e-9) << c.name;
  }
}

TEST_F(BackplotTest, WideMovesFollowTheKerfUnlessTheOutputKindOrHeightForbidsIt) {
  struct Case {
    const char* name;
    int kind;
    std::string kerf;
    std::string line;  // from home (0, 0, 0)
    int lineType, arcType;
  };
  const Case cases[] = {
      {"burning", 5, "0 2 5 1 5", "0 10 0 0 100", element_type::kHandLine, element_type::kWideArc},
      {"thin kind 6", 6, "0 2 5 1 5", "0 10 0 0 100", element_type::kLine, element_type::kArc},
      {"negative kerf", 5, "0 -2 5 1 5", "0 10 0 0 100", element_type::kLine, element_type::kArc},
      {"line that climbs", 5, "0 2 5 1 5", "0 10 0 3 100", element_type::kLine, element_type::kWideArc},
  };
  ws.backplot.wideDrawing = true;
  for (const Case& c : cases) {
    drawn.clear();
    ASSERT_TRUE(Replay(Tool(10, 1, 100, 0, 0, c.kind) + Rec(11, c.kerf) + Rec(1, c.line) +
                       Rec(3, "0 0 20 0 15 0 0 100")))
        << c.name;
    ASSERT_EQ(drawn.size(), 2u) << c.name;
    EXPECT_EQ(drawn[0].type, c.lineType) << c.name;
    EXPECT_EQ(drawn[1].type, c.arcType) << c.name;
    if (c.lineType == element_type::kHandLine) {
      EXPECT_EQ(drawn[0].P[6], 1) << "half the kerf";
    }
    if (c.arcType == element_type::kWideArc) {
      EXPECT_EQ(drawn[1].P[3], 1) << "half the kerf";
    }
  }
}

TEST_F(BackplotTest, NozzleOnAnUntickedToolLayerIsHiddenAndReported) {
  ws.options.SelectTools = 1;
  ws.layers.ToolLayer[3] = false;
  ws.layers.ToolLayer[4] = true;
  ASSERT_TRUE(Replay(Tool(10, 3, 100, 0, 0) + Rec(1, "0 10 0 0 100") + Tool(10, 14, 100, 0, 0) +
                     Rec(1, "0 20 0 0 100")));
  ASSERT_EQ(drawn.size(), 1u) << "nozzle 14 draws on tool layer 4, nozzle 3 not at all";
  EXPECT_EQ(drawn[0].P[4], 20);
  const std::vector<ShownEvent> boxes = platform.Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Information");
  EXPECT_EQ(boxes[0].text, "Some Tool Layer(s) are Invisible");

  // A replot of the same file is silent.
  platform.events.clear();
  drawn.clear();
  EXPECT_TRUE(BackplotToolpath(ws, path, BackplotKind::Replot));
  EXPECT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_TRUE(Statuses().empty());
}

TEST_F(BackplotTest, ShowMinimumZAddsTheExtentsToTheSummary) {
  ws.options.ShowMinimumZ = true;
  ws.analysis.AnalysisText2 = "X:3  Y:4";
  // Kerf 0.5; a plunge to z -2 and a line at that depth.
  ASSERT_TRUE(Replay(Tool(10, 1, 100, 0, 0) + Rec(11, "0 0.5 5 1 5") + Rec(1, "0 0 0 -2 100") +
                     Rec(1, "0 4 3 -2 100")));
  EXPECT_EQ(ws.analysis.AnalysisText1,
            "X:3  Y:4 Min Z:-2.0        < X-0.5:4.5  Y-0.5:3.5  Z-2.0:0.0 >\nBackplot Complete - ");
  // Feed 2 + 5; rapid back from (4, 3, -2) to home: √29.
  EXPECT_EQ(ws.analysis.AnalysisText2, "Rapid distance:5.39,  Feed distance:7.0");
  // Down 2 at the Z feed 25, then 5 across at feedrate 100.
  EXPECT_NEAR(ws.backplot.reading.feedTime, 2.0 / 25 + 5.0 / 100, 1e-12);
}

class BackplotImportTest : public BackplotTest {
 protected:
  BackplotImportTest() {
    for (int slot = 1; slot <= kScratchSlots; ++slot) ws.store[slot].code = EncodeCode(element_type::kEmpty, 0);
    ws.layers.CurrentColour = 7;
  }

  struct Made {
    int type, layer, colour;
    std::array<double, 7> P;
  };
  std::vector<Made> Elements() const {
    std::vector<Made> made;
    for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
      const ElementRecord& r = ws.store[slot];
      if (DecodeType(r.code) >= 0) made.push_back({DecodeType(r.code), DecodeLayer(r.code), r.colour, r.P});
    }
    return made;
  }
};

TEST_F(BackplotImportTest, MovesBecomeElementsOnTheToolpathLayer) {
  // Clearance 5; nozzle 2 gives colour 16 − 2 = 14.
  path = folder.Write("part.qtp", Tool(10, 2, 100, 0, 0) + Rec(0, "0 10 0 0 0") + Rec(1, "0 20 0 0 100") +
                                      Rec(3, "0 0 10 10 10 0 0 100"))
             .string();
  ASSERT_TRUE(ImportToolpath(ws, path));
  const std::vector<Made> made = Elements();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].type, element_type::kPoint);
  EXPECT_EQ((std::array{made[0].P[1], made[0].P[2], made[0].P[3]}), (std::array{10.0, 0.0, -5.0}))
      << "a rapid leaves a point lowered by the clearance";
  EXPECT_EQ(made[1].type, element_type::kLine);
  EXPECT_EQ((std::array{made[1].P[1], made[1].P[4]}), (std::array{10.0, 20.0}));
  // Anticlockwise from (20, 0) about (10, 0) to (10, 10): a quarter from 0 to 90.
  EXPECT_EQ(made[2].type, element_type::kArc);
  EXPECT_EQ((std::array{made[2].P[1], made[2].P[2], made[2].P[4], made[2].P[5], made[2].P[6]}),
            (std::array{10.0, 0.0, 10.0, 0.0, 90.0}));
  for (const Made& m : made) {
    EXPECT_EQ(m.layer, kHighlightLayer);
    EXPECT_EQ(m.colour, 14);
  }
  EXPECT_TRUE(drawn.empty()) << "an import draws no toolpath pictures";
  EXPECT_FALSE(ws.views.BackplotMode);
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(platform.LastStatus(), "Loaded File [" + upper + "]");
  EXPECT_EQ(ws.layers.CurrentColour, 7) << "the current colour is the user's again";
}

TEST_F(BackplotImportTest, AnArcOfRadiusZeroBecomesNoElement) {
  path = folder.Write("spoilt.cnk", kSpoiltMoves).string();
  ASSERT_TRUE(ImportToolpath(ws, path));
  const std::vector<Made> made = Elements();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].type, element_type::kPoint);
  EXPECT_EQ(made[1].type, element_type::kLine);
  EXPECT_EQ((std::array{made[1].P[1], made[1].P[4]}), (std::array{10.0, 0.0}));
}

TEST_F(BackplotImportTest, RapidsAsLinesAndToolChangesWithSelectTools) {
  ws.options.MakeRapidsLine = 1;
  ws.options.SelectTools = 1;
  path = folder.Write("part.cnk", Tool(10, 1, 100, 0, 0) + Rec(0, "0 10 0 0 0") + Tool(10, 23, 100, 50, 0) +
                                      Rec(1, "0 50 10 0 100"))
             .string();
  ASSERT_TRUE(ImportToolpath(ws, path));
  const std::vector<Made> made = Elements();
  // The rapid, the two tool-change rapids (to the old home, on to the new) and the line.
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[0].colour, 20);
  EXPECT_EQ(made[0].layer, 1) << "nozzle 1 on layer 1";
  EXPECT_EQ(made[1].colour, 20);
  EXPECT_EQ((std::array{made[1].P[1], made[1].P[4]}), (std::array{10.0, 0.0}));
  EXPECT_EQ((std::array{made[2].P[1], made[2].P[4]}), (std::array{0.0, 50.0}));
  EXPECT_EQ(made[3].layer, 3) << "nozzle 23 on layer 3";
  EXPECT_EQ(made[3].colour, 7) << "nozzles above 15 take the current colour";
}

TEST(BackplotImportColour, EntryOfTheOldTableOrTheNextWhenItIsPaper) {
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  ws.layers.CurrentColour = 9;
  EXPECT_EQ(ImportColour(ws, 1), 15);
  EXPECT_EQ(ImportColour(ws, 15), 1);
  EXPECT_EQ(ImportColour(ws, 16), 9);
  EXPECT_EQ(ImportColour(ws, 0), 9);
  // Light grey paper: nozzle 9 would take colour 7, the paper itself.
  ws.user.colours.rgb[ScreenColours::kPaper - ScreenColours::kFirst] = Rgb(192, 192, 192);
  EXPECT_EQ(ImportColour(ws, 9), 10);
}

}  // namespace
}  // namespace nvx
