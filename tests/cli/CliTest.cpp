// nvx-cli run as a user runs it: info on a drawing, convert between formats, failures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/CommandRun.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using test::CommandRun;
using test::Quoted;
using test::RunCli;

const std::string kDrawing = std::string(NVX_TEST_DATA) + "/plate-with-holes.dxf";

TEST(CliTest, InfoDescribesWhatTheReaderStored) {
  const CommandRun run = RunCli("info '" + kDrawing + "' --blocks");
  ASSERT_EQ(run.status, 0) << run.out;
  // Four outline lines and one hole line; the dot-sized line is refused and counted.
  EXPECT_NE(run.out.find(R"("reader": "dxf-blocks")"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("elements": {"point": 0, "line": 5, "arc": 1, "circle": 1,)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("rejected_zero_length": 1)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("extents": {"xmin": 0, "ymin": 0, "xmax": 100, "ymax": 50})"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("name": "OUTLINE", "in_use": true, "elements": 4)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" Zero Length Line(s) Ignored"), std::string::npos) << run.out;
}

TEST(CliTest, ConvertWritesNativeAndDxfThatReadBackTheSame) {
  test::TempFolder folder;
  const std::filesystem::path native = folder / "plate.nvx";
  const std::filesystem::path dxf = folder / "plate.dxf";
  ASSERT_EQ(RunCli("convert '" + kDrawing + "' " + Quoted(native) + " --blocks").status, 0);
  ASSERT_EQ(RunCli("convert " + Quoted(native) + " " + Quoted(dxf)).status, 0);
  // Converting again replaces the file without a question and without a backup.
  ASSERT_EQ(RunCli("convert " + Quoted(native) + " " + Quoted(dxf)).status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "plate.BAK"));

  for (const auto& file : {native, dxf}) {
    const CommandRun run = RunCli("info " + Quoted(file) + " --blocks");
    ASSERT_EQ(run.status, 0) << file;
    EXPECT_NE(run.out.find(R"("line": 5, "arc": 1, "circle": 1,)"), std::string::npos) << file << run.out;
    EXPECT_NE(run.out.find(R"("extents": {"xmin": 0, "ymin": 0, "xmax": 100, "ymax": 50})"), std::string::npos)
        << file << run.out;
  }
}

TEST(CliTest, FailuresEndWithANonZeroStatus) {
  test::TempFolder folder;
  EXPECT_EQ(RunCli("info " + Quoted(folder / "missing.dxf")).status, 1);
  EXPECT_EQ(RunCli("convert " + Quoted(folder / "missing.dxf") + " " + Quoted(folder / "out.nvx")).status, 1);
  EXPECT_EQ(RunCli("convert '" + kDrawing + "' " + Quoted(folder / "no-such-folder" / "out.nvx")).status, 1);
  EXPECT_EQ(RunCli("convert '" + kDrawing + "' " + Quoted(folder / "out.txt")).status, 1);
  EXPECT_EQ(RunCli("frobnicate").status, 2);
  EXPECT_EQ(RunCli("info").status, 2);
  // A text file renamed as a drawing is refused, with its name and why, by every reading command.
  const std::filesystem::path notes = folder.Write("notes.dxf", "shopping list\n");
  const CommandRun info = RunCli("info " + Quoted(notes), true);
  EXPECT_EQ(info.status, 1);
  EXPECT_NE(info.out.find("notes.dxf is not a DXF drawing: it does not begin with a group code"), std::string::npos) << info.out;
  EXPECT_EQ(RunCli("measure " + Quoted(notes)).status, 1);
  EXPECT_EQ(RunCli("burn " + Quoted(notes) + " -o " + Quoted(folder / "notes.cnk")).status, 1);
  EXPECT_EQ(RunCli("convert " + Quoted(notes) + " " + Quoted(folder / "notes.nvx")).status, 1);
}

// The commands with options of their own answer help and bad usage alike: help wherever it is
// asked on the line, and a usage error named after the command, followed by its usage.
TEST(CliTest, CommandsAnswerHelpAndBadUsageAlike) {
  for (const char* command : {"burn", "measure", "layout", "post", "plates"}) {
    SCOPED_TRACE(command);
    const std::string usage = std::string("Usage: nvx-cli ") + command;
    for (const std::string& asked : {std::string(" --help"), std::string(" some-file -h")}) {
      const CommandRun help = RunCli(command + asked);
      EXPECT_EQ(help.status, 0) << asked;
      EXPECT_EQ(help.out.rfind(usage, 0), 0u) << asked << '\n' << help.out;
    }
    const CommandRun bad = RunCli(std::string(command) + " --no-such-option", true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out.rfind(std::string("nvx-cli ") + command + ": ", 0), 0u) << bad.out;
    EXPECT_NE(bad.out.find("\n\n" + usage), std::string::npos) << bad.out;
  }
}

TEST(CliTest, ScriptDrawsThePlateAndSavesIt) {
  test::TempFolder folder;
  const std::filesystem::path saved = folder / "plate.nvx";
  const CommandRun run = RunCli("script '" + std::string(NVX_TEST_DATA) + "/plate-with-slot.script' -o " + Quoted(saved));
  ASSERT_EQ(run.status, 0) << run.out;
  // Four sides, four fillets, two holes, the slot's two lines and two half circles.
  EXPECT_NE(run.out.find(R"("elements": 14, "points": 0, "lines": 6, "arcs": 8)"), std::string::npos) << run.out;
  const CommandRun info = RunCli("info " + Quoted(saved));
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find(R"("extents": {"xmin": 0, "ymin": 0, "xmax": 200, "ymax": 100})"), std::string::npos)
      << info.out;
}

TEST(CliTest, ScriptStopsAtTheLineItCannotRunAndSaysWhy) {
  test::TempFolder folder;
  const std::filesystem::path script =
      folder.Write("bad.script", "# a circle, then a line that is no command\nmenu Circles>Values\nvalues 0 0 5 0 360\n"
                                 "key Esc\nmenu Lines>Sideways\n");
  const CommandRun run = RunCli("script " + Quoted(script), true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("bad.script:5: no menu item \"Sideways\""), std::string::npos) << run.out;
  const CommandRun help = RunCli("script --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("values V1 [V2 ...]"), std::string::npos);
}

TEST(CliTest, TheShippedExampleScriptDrawsTheFlange) {
  test::TempFolder folder;
  const CommandRun run = RunCli("script '" + std::string(NVX_SAMPLES) + "/flange.script' -o " + Quoted(folder / "flange.nvx"));
  ASSERT_EQ(run.status, 0) << run.out;
  // The outside, the bore and six holes; the centre point and the six hole centres.
  EXPECT_NE(run.out.find(R"("elements": 15, "points": 7, "lines": 0, "arcs": 8)"), std::string::npos) << run.out;
}

// A DXF ENTITIES section of LINE and CIRCLE entities on layer 0.
std::string Dxf(const std::string& entities) { return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"; }
std::string DxfLine(double x1, double y1, double x2, double y2) {
  return "0\nLINE\n8\n0\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n30\n0\n11\n" +
         std::to_string(x2) + "\n21\n" + std::to_string(y2) + "\n31\n0\n";
}
std::string DxfCircle(double x, double y, double r) {
  return "0\nCIRCLE\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n0\n40\n" + std::to_string(r) + "\n";
}

TEST(CliTest, BurnChainsThePlateCutsTheHoleFirstAndReplaysWhatItWrote) {
  test::TempFolder folder;
  const std::filesystem::path plate = folder.Write(
      "plate.dxf", Dxf(DxfLine(0, 0, 100, 0) + DxfLine(100, 0, 100, 50) + DxfLine(100, 50, 0, 50) +
                       DxfLine(0, 50, 0, 0) + DxfCircle(30, 25, 10)));
  const std::filesystem::path out = folder / "plate.cnk";
  const CommandRun run = RunCli("burn " + Quoted(plate) + " -o " + Quoted(out) + " --kerf 2");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(R"("chains": 2, "chains_made": 2, "chains_cut": 2, "dissolved": 0, "written": true, )"
                         R"("accepted": true, "warnings": [], "skipped": [], "notes": [])"),
            std::string::npos)
      << run.out;
  // Kerf 2 on the left: the hole's circle of radius 9 (18π) first, one arc, then the outline
  // grown by 1 to 102 x 52 with sharp corners (308), four lines.
  EXPECT_NE(run.out.find(R"("backplot": {"moves": 7, "rapid_moves": 2, "feed_moves": 4, "arc_moves": 1, )"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("feed_distance": 364.548667764)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("text": "Backplot Complete")"), std::string::npos) << run.out;
}

TEST(CliTest, LayersAreChosenByNameAndWhatIsLeftOutIsCounted) {
  test::TempFolder folder;
  // A circle on layer A and one on layer B (the block-aware reader keeps the names).
  const auto onLayer = [](const std::string& layer, double x) {
    return "0\nCIRCLE\n8\n" + layer + "\n10\n" + std::to_string(x) + "\n20\n0\n30\n0\n40\n5\n";
  };
  const std::filesystem::path drawing = folder.Write("two.dxf", Dxf(onLayer("A", 0) + onLayer("B", 20)));
  const std::string burn = "burn " + Quoted(drawing) + " -o " + Quoted(folder / "two.cnk") + " --kerf 1 --blocks ";
  for (const char* choice : {"--layers A", "--skip-layers b"}) {
    const CommandRun run = RunCli(burn + choice);
    EXPECT_EQ(run.status, 0) << choice << "\n" << run.out;
    EXPECT_NE(run.out.find(R"("chains_cut": 1, )"), std::string::npos) << choice << "\n" << run.out;
    EXPECT_NE(run.out.find(R"("skipped": [{"kind": "layer_filter", "count": 1, "words": "1 line(s) and arc(s) on layers )"
                           R"(not chosen (B) left out"}])"),
              std::string::npos)
        << choice << "\n" << run.out;
  }
  const CommandRun missing = RunCli(burn + "--layers C", true);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out.rfind("nvx-cli burn: --layers C: the drawing has no such layer", 0), 0u) << missing.out;
}

TEST(CliTest, BadValuesAndFilesThatAreNoToolpathsAreRefused) {
  test::TempFolder folder;
  const std::string out = " -o " + Quoted(folder / "out.cnk");
  for (const char* option : {"--kerf -2", "--feed -100", "--entry -3", "--exit -1", "--clearance -2", "--kerf nan"}) {
    const CommandRun run = RunCli("burn '" + kDrawing + "'" + out + " " + option, true);
    EXPECT_EQ(run.status, 2) << option << "\n" << run.out;
    EXPECT_EQ(run.out.rfind("nvx-cli burn: --", 0), 0u) << option << "\n" << run.out;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "out.cnk"));
  // A drawing given to backplot would be read as invented moves: it is refused, and no sums said.
  const CommandRun backplot = RunCli("backplot '" + kDrawing + "'", true);
  EXPECT_EQ(backplot.status, 1);
  EXPECT_EQ(backplot.out.find("\"moves\""), std::string::npos) << backplot.out;
  EXPECT_NE(backplot.out.find("is no toolpath file"), std::string::npos) << backplot.out;
}

TEST(CliTest, BurnOfMoreChainsThanNumbersIsWrittenButNeverCalledAccepted) {
  test::TempFolder folder;
  std::string circles;
  for (int k = 0; k < 100; ++k) circles += DxfCircle(30.0 * k, 0, 10);
  const std::filesystem::path sheet = folder.Write("sheet.dxf", Dxf(circles));
  const CommandRun run = RunCli("burn " + Quoted(sheet) + " -o " + Quoted(folder / "sheet.cnk") + " --max-chains 99");
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find(R"("chains": 99, "chains_made": 99, "chains_cut": 99, "dissolved": 0, "written": true, )"
                         R"("accepted": false, "warnings": [{"kind": "chain_limit", "x": 2980, "y": 0, )"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("text": "Maximum number of elements exceeded")"), std::string::npos) << run.out;
  // The 99 circles chained are cut, 99 x 20π.
  EXPECT_NE(run.out.find(R"("feed_distance": 6220.3534541)"), std::string::npos) << run.out;
}

TEST(CliTest, MeasureGivesPartsHolesAndTheExactArea) {
  test::TempFolder folder;
  // The plate of 100 x 50 with a hole of radius 10 and, beside it, an open line of 10.
  const std::filesystem::path plate = folder.Write(
      "plate.dxf", Dxf(DxfLine(0, 0, 100, 0) + DxfLine(100, 0, 100, 50) + DxfLine(100, 50, 0, 50) +
                       DxfLine(0, 50, 0, 0) + DxfCircle(30, 25, 10) + DxfLine(200, 0, 210, 0)));
  const CommandRun run = RunCli("measure " + Quoted(plate));
  ASSERT_EQ(run.status, 0) << run.out;
  // 5000 - 100π = 4685.84073464...; 300 + 20π + 10 = 372.83185307...
  EXPECT_NE(run.out.find(R"({"chains": 3, "open_chains": 1, "parts": 1, "holes": 1, "boundary_length": 372.831853071)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("area": 4685.840734641)"), std::string::npos) << run.out;
  // The open line is listed with its ends, as burn would list it.
  EXPECT_NE(run.out.find(R"("extents": {"xmin": 0, "ymin": 0, "xmax": 210, "ymax": 50}, "warnings": [{"kind": )"
                         R"("open_outline", "chain": 3, "x": 200, "y": 0, "words": "chain 3 is open, from (200, 0) )"
                         R"(to (210, 0): not cut, as its side cannot be told"}], "skipped": [], "notes": [], )"
                         R"("messages": []})"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(RunCli("measure " + Quoted(folder / "gone.dxf")).status, 1);
  EXPECT_EQ(RunCli("measure").status, 2);
}

TEST(CliTest, BackplotSummarisesAToolpathAndDrawsItFitted) {
  test::TempFolder folder;
  // Home (0, 0), kerf 2, feedrate 100: a rapid of 5 to (3, 4), a line of 10 to (13, 4), a whole
  // circle of radius 5 about (8, 4), and the rapid back home √185.
  const std::filesystem::path job = folder.Write(
      "job.cnk",
      "10\r\n1 1 5 1 0 0 5 0 100 0 0 0 0 0 0 0 0 25\r\n11\r\n0 2 5 1 5\r\n0\r\n0 3 4 0 0\r\n"
      "1\r\n0 13 4 0 100\r\n3\r\n0 0 13 4 8 4 0 100\r\n");
  const CommandRun run = RunCli("backplot " + Quoted(job));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(R"({"moves": 3, "rapid_moves": 1, "feed_moves": 1, "arc_moves": 1, )"), std::string::npos)
      << run.out;
  // 5 + √185 = 18.6014705087..., 10 + 10π = 41.4159265358..., (10 + 10π) / 100.
  EXPECT_NE(run.out.find(R"("rapid_distance": 18.6014705087)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("feed_distance": 41.4159265358)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("feed_time": 0.414159265358)"), std::string::npos) << run.out;
  // The circle adds its ends (13, 4) and its quadrant points (8, 9), (3, 4), (8, -1); every
  // point is widened by the kerf 2.
  EXPECT_NE(run.out.find(R"("extents": {"xmin": -2, "ymin": -3, "xmax": 15, "ymax": 11}, "tools": 1)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("text": "Backplot Complete")"), std::string::npos) << run.out;

  const std::filesystem::path png = folder / "job.png";
  ASSERT_EQ(RunCli("backplot " + Quoted(job) + " --png " + Quoted(png) + " --size 400x300").status, 0);
  EXPECT_EQ(test::ReadFileBytes(png).substr(1, 3), "PNG");

  const CommandRun missing = RunCli("backplot " + Quoted(folder / "gone.cnk"), true);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("] not found"), std::string::npos) << missing.out;
}

// The number after "key": in a JSON text; NaN when the key is missing.
double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? std::nan("") : std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// "NVX 42" at the origin, height 10, spacing 20 % of it (2), in each shipped font. The pen
// starts at 0 for N and moves by 2 plus the width of the glyph before (the blank reuses X's).
// The single-stroke glyphs are Hershey data in units of 1/21 of the height: Text widths N 18,
// V 17, X 17, 4 18, 2 17 put the pens at 0, 18u+2, 35u+4, 69u+8 and 87u+10 (u = 10/21), so
// x runs from N's left bearing 4u to 104u+10; Roman widths N 21, V 19, X 19, 4 18, 2 17 give
// 2u to 113u+10. The Solid widths read from its glyph files (N 10.221, V 10.549, X 10.301,
// 4 8.915, 2 8.352) give 1.259 to 68.640, and its round top of the 2 rises 1.7 % over the
// height. Lines and arcs are counted in the five glyph files.
struct FontFigures {
  const char* font;
  int lines, arcs;
  double xmin, xmax, ymax;
};

class MachiningFontsCliTest : public ::testing::TestWithParam<FontFigures> {};

TEST_P(MachiningFontsCliTest, ScriptWritesNvx42InTheFont) {
  const FontFigures& f = GetParam();
  test::TempFolder folder;
  const std::filesystem::path script =
      folder.Write("text.script", std::string("menu Dimension>Machining Fonts\noption ") + f.font +
                                      "\nvalues \"NVX 42\" 0 0 10 20\n");
  const std::filesystem::path saved = folder / "text.nvx";
  const CommandRun run = RunCli("script " + Quoted(script) + " -o " + Quoted(saved), true);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(JsonNumber(run.out, "elements"), f.lines + f.arcs) << run.out;
  EXPECT_EQ(JsonNumber(run.out, "points"), 0) << run.out;
  EXPECT_EQ(JsonNumber(run.out, "lines"), f.lines) << run.out;
  EXPECT_EQ(JsonNumber(run.out, "arcs"), f.arcs) << run.out;
  const CommandRun info = RunCli("info " + Quoted(saved));
  ASSERT_EQ(info.status, 0) << info.out;
  EXPECT_NEAR(JsonNumber(info.out, "xmin"), f.xmin, 1e-3) << info.out;
  EXPECT_NEAR(JsonNumber(info.out, "xmax"), f.xmax, 1e-3) << info.out;
  EXPECT_NEAR(JsonNumber(info.out, "ymin"), 0, 1e-3) << info.out;
  EXPECT_NEAR(JsonNumber(info.out, "ymax"), f.ymax, 1e-3) << info.out;
}

constexpr double kHersheyUnit = 10.0 / 21;
INSTANTIATE_TEST_SUITE_P(Fonts, MachiningFontsCliTest,
                         ::testing::Values(FontFigures{"Text", 23, 0, 4 * kHersheyUnit, 104 * kHersheyUnit + 10, 10},
                                           FontFigures{"Roman", 61, 0, 2 * kHersheyUnit, 113 * kHersheyUnit + 10, 10},
                                           FontFigures{"Solid", 58, 8, 1.2592, 68.6403, 10.1691}),
                         [](const auto& info) { return std::string(info.param.font); });

}  // namespace
}  // namespace nvx
