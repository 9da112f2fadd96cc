// Toolpath records to G-code: every record kind, the torch and pierce sequences, heights,
// height control, program frames, and damaged toolpaths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PostFixture.h"

namespace nvx {
namespace {

using test::Rec;
using test::kPlainMachine;

class RecordMappingTest : public test::PostFixture {};

// A burning run as generation writes it: tool, comment, kerf, one chain with a half-circle
// lead-out... then a stop and a rapid home.
TEST_F(RecordMappingTest, ABurningRunIsPostedBlockByBlock) {
  const std::string toolpath = Rec(10, "7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100") + Rec(15, "Plate (A)") +
                               Rec(11, "0 2 0 1 5") + Rec(31, "0 10 0 0 0") + Rec(0, "0 10 0 0 0") +
                               Rec(13, "Start_C") + Rec(1, "0 20 0 0 100") +
                               // Anticlockwise half circle about (20, 5), bulging out to (25, 5).
                               Rec(3, "0 0 20 10 20 5 0 100") + Rec(99, "LastFeed") + Rec(1, "0 10 10 0 100") +
                               Rec(13, "End_C") + Rec(4, "Comp.Off") + Rec(8, "Stop") + Rec(0, "0 0 0 0 0");
  const MappedProgram program = Post(toolpath, std::string(kPlainMachine) +
                                                   "header = %\nheader = (program {program})\n"
                                                   "header = G17 {units} G90 G40\nfooter = M2\nfooter = %\n");
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode,
            "%\r\n"
            "(program 7)\r\n"
            "G17 G21 G90 G40\r\n"
            "(nozzle 1)\r\n"
            "(Plate [A])\r\n"
            "(kerf 2)\r\n"
            "G0 X10.000 Y0.000\r\n"
            "M3\r\n"
            "G4 P0.500\r\n"
            "G1 X20.000 Y0.000 F100\r\n"
            "G3 X20.000 Y10.000 I0.000 J5.000\r\n"
            "G1 X10.000 Y10.000\r\n"
            "M5\r\n"
            "M0\r\n"
            "G0 X0.000 Y0.000\r\n"
            "M2\r\n"
            "%\r\n");
  const PostSummary& s = program.summary;
  EXPECT_EQ(s.lines, 17);
  EXPECT_EQ(s.rapids, 2);
  EXPECT_EQ(s.feeds, 2);
  EXPECT_EQ(s.arcs, 1);
  EXPECT_EQ(s.pierces, 1);
  // Rapids: from the origin to (10, 0), and from (10, 10) home, 10 sqrt 2.
  EXPECT_NEAR(s.rapidDistance, 10 + 10 * std::numbers::sqrt2, 1e-9);
  // Cuts: 10 along, half a circle of radius 5, 10 back.
  EXPECT_NEAR(s.feedDistance, 20 + 5 * std::numbers::pi, 1e-9);
  EXPECT_TRUE(s.warnings.empty());
}

struct MappingCase {
  const char* name;
  std::string records;
  std::string gcode;
  std::vector<std::string> warnings;
};

void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.name; }

// The torch goes out at the end of a program that ends cutting.
class RecordKindTest : public test::PostFixture, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(RecordKindTest, MapsAsWorkedOut) {
  const MappedProgram program = Post(GetParam().records);
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode, GetParam().gcode);
  EXPECT_EQ(program.summary.warnings, GetParam().warnings);
}

const std::string kRapid = Rec(0, "0 10 5 0 0");
const std::string kPierce = "G0 X10.000 Y5.000\r\nM3\r\nG4 P0.500\r\n";

INSTANTIATE_TEST_SUITE_P(
    Records, RecordKindTest,
    ::testing::Values(
        MappingCase{"rapid", kRapid, "G0 X10.000 Y5.000\r\n", {}},
        // The feed is written when it changes; the torch fires once for the chain.
        MappingCase{"lines_pierce_once",
                    kRapid + Rec(1, "0 20 5 0 100") + Rec(1, "0 20 15 0 100") + Rec(1, "0 10 15 0 250"),
                    kPierce + "G1 X20.000 Y5.000 F100\r\nG1 X20.000 Y15.000\r\nG1 X10.000 Y15.000 F250\r\nM5\r\n",
                    {}},
        MappingCase{"torch_off_before_rapid", kRapid + Rec(1, "0 20 5 0 100") + Rec(0, "0 0 0 0 0"),
                    kPierce + "G1 X20.000 Y5.000 F100\r\nM5\r\nG0 X0.000 Y0.000\r\n", {}},
        // Moves to where the machine already is, after rounding, make no block and no pierce.
        MappingCase{"moves_that_round_to_nothing", kRapid + Rec(0, "0 10.0004 5 0 0") + Rec(1, "0 10 5.0003 0 100"),
                    "G0 X10.000 Y5.000\r\n", {}},
        // A stop puts the torch out; the cut after it pierces again.
        MappingCase{"stop", kRapid + Rec(1, "0 20 5 0 100") + Rec(8, "Stop") + Rec(1, "0 30 5 0 100"),
                    kPierce + "G1 X20.000 Y5.000 F100\r\nM5\r\nM0\r\nM3\r\nG4 P0.500\r\nG1 X30.000 Y5.000\r\nM5\r\n", {}},
        MappingCase{"clockwise_arc", kRapid + Rec(2, "0 0 20 5 15 5 0 100"),
                    kPierce + "G2 X20.000 Y5.000 I5.000 J0.000 F100\r\nM5\r\n", {}},
        MappingCase{"full_circle", kRapid + Rec(3, "0 0 10 5 15 5 0 100"),
                    kPierce + "G3 X10.000 Y5.000 I5.000 J0.000 F100\r\nM5\r\n", {}},
        MappingCase{"comment_and_kerf", Rec(15, "cut (slowly)") + Rec(11, "0 1.5 2 1 5") + kRapid,
                    "(cut [slowly])\r\n(kerf 1.5)\r\nG0 X10.000 Y5.000\r\n", {}},
        // Only a change of nozzle in a tool record (10) stops the machine; 14 keeps the nozzle.
        MappingCase{"tool_change", Rec(10, "1 1 0 1") + kRapid + Rec(14, "1 1 0 1") + Rec(10, "1 1 0 2"),
                    "(nozzle 1)\r\nG0 X10.000 Y5.000\r\n(change to nozzle 2)\r\nM0\r\n", {}},
        MappingCase{"new_program_number", Rec(10, "1 1 0 1") + kRapid + Rec(14, "2 1 0 1"),
                    "(nozzle 1)\r\nG0 X10.000 Y5.000\r\n(program 2)\r\n", {}},
        // A layout's copies are already written out: their marks become comments.
        MappingCase{"layout_records", Rec(62, "3 2") + kRapid + Rec(61, "1 50 5 0 3 2 40 0") + Rec(0, "0 50 5 0 0") + Rec(60, ""),
                    "(layout of 3 x 2)\r\nG0 X10.000 Y5.000\r\n(copy 2)\r\nG0 X50.000 Y5.000\r\n", {}},
        // What the moves already carry, or what concerns no machine, makes no block.
        MappingCase{"records_without_blocks",
                    Rec(4, "Comp.Off") + Rec(5, "1 2") + Rec(12, "7") + Rec(13, "Start_C") + Rec(31, "0 1 1 0 0") +
                        Rec(99, "LastFeed") + kRapid,
                    "G0 X10.000 Y5.000\r\n", {}},
        MappingCase{"unknown_record", kRapid + Rec(81, "P1 5 5 0") + Rec(20, "1"), "G0 X10.000 Y5.000\r\n",
                    {"line 3: record 81 has no meaning for a burning machine; skipped",
                     "line 5: record 20 has no meaning for a burning machine; skipped"}},
        // Blank lines before a record still count in the line it names.
        MappingCase{"warning_lines_count_blank_lines", kRapid + "\r\n\r\n" + Rec(81, "x"), "G0 X10.000 Y5.000\r\n",
                    {"line 5: record 81 has no meaning for a burning machine; skipped"}},
        // The machine stands nowhere known before a rapid: it is sent to the toolpath's origin.
        MappingCase{"cut_before_any_rapid", Rec(1, "0 5 0 0 100"),
                    "G0 X0.000 Y0.000\r\nM3\r\nG4 P0.500\r\nG1 X5.000 Y0.000 F100\r\nM5\r\n",
                    {"line 1: a cut before any rapid: the machine is first sent to where the toolpath starts it"}},
        MappingCase{"move_with_text_values", kRapid + Rec(1, "0 20 five 0 100") + Rec(0, "0 1e300 0 0 0"),
                    "G0 X10.000 Y5.000\r\n",
                    {"line 3: record 1 needs 5 numbers; skipped", "line 5: record 0 reaches beyond any plate; skipped"}},
        MappingCase{"move_short_of_values", kRapid + Rec(3, "0 0 20 5 15 5"), "G0 X10.000 Y5.000\r\n",
                    {"line 3: record 3 needs 8 numbers; skipped"}},
        // An arc of radius 0 (its end on its centre) is cut as the straight line it reduces to.
        MappingCase{"arc_of_radius_zero", kRapid + Rec(3, "0 0 20 5 20 5 0 100"),
                    kPierce + "G1 X20.000 Y5.000 F100\r\nM5\r\n", {"line 3: an arc of radius 0 is cut as a straight line"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordMappingTest, HeightsRaiseTheTorchForRapidsAndLowerItThroughThePierce) {
  const MappedProgram program = Post(Rec(0, "0 10 5 0 0") + Rec(1, "0 20 5 0 100") + Rec(0, "0 0 0 0 0"),
                                     std::string(kPlainMachine) +
                                         "travel_height = 10\npierce_height = 4\ncut_height = 1.5\npierce_feed = 300\n");
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode,
            "G0 Z10.000\r\n"
            "G0 X10.000 Y5.000\r\n"
            "G0 Z4.000\r\n"
            "M3\r\n"
            "G4 P0.500\r\n"
            "G1 Z1.500 F300\r\n"
            "G1 X20.000 Y5.000 F100\r\n"
            "M5\r\n"
            "G0 Z10.000\r\n"
            "G0 X0.000 Y0.000\r\n");
}

TEST_F(RecordMappingTest, PreheatDwellsBeforeTheTorchFires) {
  const MappedProgram program = Post(Rec(0, "0 10 5 0 0") + Rec(1, "0 20 5 0 100"),
                                     std::string(kPlainMachine) + "preheat_on = M7\npreheat_delay = 30\n");
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode, "G0 X10.000 Y5.000\r\nM7\r\nG4 P30.000\r\nM3\r\nG4 P0.500\r\nG1 X20.000 Y5.000 F100\r\nM5\r\n");
}

// Height control off from the pierce of a cut that fits in a square of 2 x 8 = 16 (a hole of
// radius 5, lead-in included), and over arcs of radius below 8 within a larger cut, which is
// pierced on its outline as a run without lead-ins writes it.
TEST_F(RecordMappingTest, HeightControlIsOffForHolesAndSmallArcs) {
  const std::string hole = Rec(0, "0 7 0 0 0") + Rec(1, "0 10 0 0 100") + Rec(13, "Start_C") +
                           Rec(3, "0 0 10 0 5 0 0 100") + Rec(13, "End_C");
  const std::string outline = Rec(0, "0 0 50 0 0") + Rec(13, "Start_C") + Rec(1, "0 100 50 0 100") +
                              Rec(3, "0 0 100 60 100 55 0 100") + Rec(1, "0 0 60 0 100") + Rec(13, "End_C");
  const MappedProgram program = Post(hole + outline, std::string(kPlainMachine) +
                                                         "height_control_off = M62 P2\n"
                                                         "height_control_on = M63 P2\n"
                                                         "height_control_radius = 8\n");
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode,
            "G0 X7.000 Y0.000\r\n"
            "M62 P2\r\n"
            "M3\r\n"
            "G4 P0.500\r\n"
            "G1 X10.000 Y0.000 F100\r\n"
            "G3 X10.000 Y0.000 I-5.000 J0.000\r\n"
            "M5\r\n"
            "G0 X0.000 Y50.000\r\n"
            "M63 P2\r\n"
            "M3\r\n"
            "G4 P0.500\r\n"
            "G1 X100.000 Y50.000\r\n"
            "M62 P2\r\n"
            "G3 X100.000 Y60.000 I0.000 J5.000\r\n"
            "M63 P2\r\n"
            "G1 X0.000 Y60.000\r\n"
            "M5\r\n");
}

TEST_F(RecordMappingTest, LineNumbersSkipTheTapeMarkAndTheProgramNumber) {
  const MappedProgram program =
      Post(Rec(10, "12 1 0 1") + Rec(0, "0 10 5 0 0"), std::string(kPlainMachine) +
                                                           "line_numbers = on\nline_number_step = 5\n"
                                                           "header = %\nheader = O{program}\nheader = G90\n"
                                                           "footer = M30\nfooter = %\n");
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode, "%\r\nO12\r\nN5 G90\r\nN10 (nozzle 1)\r\nN15 G0 X10.000 Y5.000\r\nN20 M30\r\n%\r\n");
}

TEST_F(RecordMappingTest, SemicolonCommentsAndInchUnits) {
  std::string machine = kPlainMachine;
  machine.replace(machine.find("units = mm"), 10, "units = inch");
  machine.replace(machine.find("comment_style = parentheses"), 27, "comment_style = semicolon");
  const MappedProgram program = Post(Rec(15, "(a) b") + Rec(0, "0 1 2 0 0"), machine + "header = {units}\n");
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode, "G20\r\n; (a) b\r\nG0 X1.000 Y2.000\r\n");
}

TEST_F(RecordMappingTest, AFullCircleByRadiusGoesInTwoHalves) {
  std::string machine = kPlainMachine;
  machine.replace(machine.find("arc_format = ij"), 15, "arc_format = r");
  const MappedProgram program = Post(Rec(0, "0 10 5 0 0") + Rec(2, "0 0 10 5 15 5 0 100"), machine);
  ASSERT_TRUE(program.ok) << program.error;
  EXPECT_EQ(program.gcode, "G0 X10.000 Y5.000\r\nM3\r\nG4 P0.500\r\n"
                           "G2 X20.000 Y5.000 R5.0000000 F100\r\nG2 X10.000 Y5.000 R5.0000000\r\nM5\r\n");
  EXPECT_EQ(program.summary.arcs, 1);
  EXPECT_NEAR(program.summary.feedDistance, 10 * std::numbers::pi, 1e-9);
}

TEST_F(RecordMappingTest, ACutWithoutFeedTakesTheDefaultOrStopsThePost) {
  const std::string toolpath = Rec(0, "0 10 5 0 0") + Rec(1, "0 20 5 0 0");
  const MappedProgram refused = Post(toolpath);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "line 3: a cut without a feed rate, and the machine profile test has no default_feed");
  const MappedProgram defaulted = Post(toolpath, std::string(kPlainMachine) + "default_feed = 1500\n");
  ASSERT_TRUE(defaulted.ok) << defaulted.error;
  EXPECT_EQ(defaulted.gcode, kPierce + "G1 X20.000 Y5.000 F1500\r\nM5\r\n");
  EXPECT_EQ(defaulted.summary.warnings,
            (std::vector<std::string>{"line 3: a cut without a feed rate; the profile's default_feed 1500 is used"}));
}

TEST_F(RecordMappingTest, ATruncatedToolpathStopsThePostAtItsLastLine) {
  const MappedProgram program = Post(Rec(0, "0 10 5 0 0") + "1\r\n");
  EXPECT_FALSE(program.ok);
  EXPECT_EQ(program.error, "line 3: the toolpath ends inside a record (a code line without its values)");
}

TEST_F(RecordMappingTest, GarbageHoldsNoMoveToPost) {
  std::string garbage;
  for (int k = 0; k < 200; ++k) garbage += static_cast<char>((k * 37 + 11) % 256);
  const MappedProgram program = Post(garbage + "\nhello world\nG1 X10\n\n");
  EXPECT_FALSE(program.ok);
  EXPECT_EQ(program.error, "no move to post");
}

TEST_F(RecordMappingTest, WarningsStopBeingListedAfterAHundred) {
  std::string toolpath = Rec(0, "0 1 1 0 0");
  for (int k = 0; k < 150; ++k) toolpath += Rec(80, "");
  const MappedProgram program = Post(toolpath);
  ASSERT_TRUE(program.ok);
  ASSERT_EQ(program.summary.warnings.size(), kMostWarnings + 1);
  EXPECT_EQ(program.summary.warnings.back(), "... and 50 more warnings");
}

// The moves a backplot draws: where each block goes, from where, with the torch, and the line
// of the program that makes it.
TEST_F(RecordMappingTest, MovesForTheBackplotFollowTheProgram) {
  const MappedProgram program = Post(Rec(0, "0 10 5 0 0") + Rec(3, "0 0 10 5 15 5 0 100") + Rec(0, "0 0 0 0 0"),
                                     kPlainMachine, true);
  ASSERT_TRUE(program.ok);
  ASSERT_EQ(program.moves.size(), 3U);
  const PostedMove& rapid = program.moves[0];
  EXPECT_EQ(rapid.kind, PostedMoveKind::Rapid);
  EXPECT_EQ(rapid.toX, 10);
  EXPECT_EQ(rapid.toY, 5);
  EXPECT_FALSE(rapid.torchOn);
  EXPECT_EQ(rapid.gcodeLine, 1);
  EXPECT_EQ(rapid.toolpathLine, 1);
  const PostedMove& circle = program.moves[1];
  EXPECT_EQ(circle.kind, PostedMoveKind::AnticlockwiseArc);
  EXPECT_EQ(circle.fromX, 10);
  EXPECT_EQ(circle.centreX, 15);
  EXPECT_EQ(circle.centreY, 5);
  EXPECT_TRUE(circle.torchOn);
  EXPECT_EQ(circle.gcodeLine, 4);  // after the rapid, M3 and the dwell
  EXPECT_EQ(circle.toolpathLine, 3);
  EXPECT_EQ(program.moves[2].gcodeLine, 6);  // after M5
  EXPECT_FALSE(program.moves[2].torchOn);
}

}  // namespace
}  // namespace nvx
