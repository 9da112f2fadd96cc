// Burning toolpaths: lead-in and lead-out geometry, and the records of whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/BurnLeads.h"
#include "toolpath/BurnToolpath.h"
#include "toolpath/ToolpathReader.h"

namespace nvx {
namespace {

constexpr double kSin60 = 0.86602540378443865;

void ExpectPoint(Point2 actual, double x, double y, const char* what) {
  EXPECT_NEAR(actual.x, x, 1e-12) << what;
  EXPECT_NEAR(actual.y, y, 1e-12) << what;
}

// A cut starting at the origin heading along +X, with lead radius 2 and approach 3.
struct LeadInCase {
  const char* name;
  double radius, modifier;
  Point2 centre, arcStart, pierce;
};

class LeadInTest : public ::testing::TestWithParam<LeadInCase> {};

TEST_P(LeadInTest, TheQuarterArcEndsOnTheCutAndThePierceLiesBeyondIt) {
  const LeadInCase& c = GetParam();
  const LeadIn lead = MakeLeadIn({0, 0}, 0, c.radius, 3, c.modifier);
  ExpectPoint(lead.centre, c.centre.x, c.centre.y, "centre");
  ExpectPoint(lead.arcStart, c.arcStart.x, c.arcStart.y, "arc start");
  ExpectPoint(lead.pierce, c.pierce.x, c.pierce.y, "pierce");
}

// Left: centre 2 to the left (0, 2); the arc starts a quarter turn back at (-2, 2); the pierce
// lies 3 further left. Turned by 30 degrees about the cut's start: the centre is at 120
// degrees, (-1, sqrt 3); the arc starts 2 back along 30 degrees from it, (-1 - sqrt 3, sqrt 3 - 1);
// the pierce 3 along 120 degrees from there. The right side is the mirror image in X.
INSTANTIATE_TEST_SUITE_P(
    Sides, LeadInTest,
    ::testing::Values(LeadInCase{"left", 2, 0, {0, 2}, {-2, 2}, {-2, 5}},
                      LeadInCase{"right", -2, 0, {0, -2}, {-2, -2}, {-2, -5}},
                      LeadInCase{"none", 0, 30, {0, 0}, {0, 0}, {0, 0}},
                      LeadInCase{"left30", 2, 30, {-1, 2 * kSin60}, {-1 - 2 * kSin60, 2 * kSin60 - 1},
                                 {-1 - 2 * kSin60 - 1.5, 2 * kSin60 - 1 + 3 * kSin60}},
                      LeadInCase{"right30", -2, 30, {-1, -2 * kSin60}, {-1 - 2 * kSin60, 1 - 2 * kSin60},
                                 {-1 - 2 * kSin60 - 1.5, 1 - 2 * kSin60 - 3 * kSin60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeadOutTest, TheQuarterArcLeavesOnTheLeadInSideAndRunsOff) {
  // A cut ending at (10, 0) heading along +X: the way back is 180 degrees.
  const LeadOut left = MakeLeadOut({10, 0}, 180, 2, 3, 0);
  ExpectPoint(left.centre, 10, 2, "left centre");
  ExpectPoint(left.arcEnd, 12, 2, "left arc end");
  ExpectPoint(left.runOffEnd, 12, 5, "left run-off");
  const LeadOut right = MakeLeadOut({10, 0}, 180, -2, 3, 0);
  ExpectPoint(right.centre, 10, -2, "right centre");
  ExpectPoint(right.arcEnd, 12, -2, "right arc end");
  ExpectPoint(right.runOffEnd, 12, -5, "right run-off");
}

class BurnRunTest : public ::testing::Test {
 protected:
  BurnRunTest() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ws.tool[tool_value::kFeedrate] = 100;
    ws.tool[tool_value::kProgramNumber] = 7;
    ws.tool.comment = "Plate";
  }
  std::string Out() const { return (folder / "part.cnk").string(); }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

// A 10 x 10 square run anticlockwise from the origin.
constexpr char kSquareChain[] =
    "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n1,10.0,10.0,0.0,0,0\r\n1,0.0,10.0,0.0,0,0\r\n1,0.0,0.0,0.0,0,0\r\n";

TEST_F(BurnRunTest, CompensationOffCutsTheChainsOwnGeometry) {
  folder.Write("00001.CB$", kSquareChain);
  ws.tool[tool_value::kCompensation] = kCompensationOff;
  ws.tool[tool_value::kEntryRadius] = 5;  // no lead-in without compensation
  platform.answers = {Answer::Yes, Answer::No};
  const BurnRun run = GenerateBurnToolpath(ws, Out(), false);
  EXPECT_TRUE(run.accepted);
  EXPECT_EQ(run.chains, 1);
  EXPECT_EQ(test::ReadFileBytes(Out()),
            "10\r\n7 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100\r\n"
            "15\r\nPlate\r\n"
            "11\r\n0 0 0 1 5\r\n"
            "31\r\n0 0 0 0 0\r\n"
            "0\r\n0 0 0 0 0\r\n"
            "13\r\nStart_C\r\n"
            "1\r\n0 10 0 0 100\r\n"
            "1\r\n0 10 10 0 100\r\n"
            "1\r\n0 0 10 0 100\r\n"
            "99\r\nLastFeed\r\n"
            "1\r\n0 0 0 0 100\r\n"
            "13\r\nEnd_C\r\n"
            "4\r\nComp.Off\r\n");
  EXPECT_EQ(platform.LastStatus(), "Completed Output of [" + [&] {
    std::string upper = Out();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }() + "]");
  // The chains stay for another run: the second question was answered No.
  EXPECT_TRUE(std::filesystem::exists(folder / "00001.CB$"));
  EXPECT_EQ(ReadSetting(ws, "PostProcessor", "ToolFileUsed"), Out());
}

TEST_F(BurnRunTest, ARejectedRunLeavesTheToolpathFileAsItWas) {
  folder.Write("00001.CB$", kSquareChain);
  folder.Write("part.cnk", "old");
  ws.tool[tool_value::kCompensation] = kCompensationOff;
  platform.answers = {Answer::No};
  const BurnRun run = GenerateBurnToolpath(ws, Out(), false);
  EXPECT_FALSE(run.accepted);
  EXPECT_EQ(test::ReadFileBytes(Out()), "old");
  EXPECT_EQ(platform.LastStatus(), "Toolpath NOT saved!");
  EXPECT_EQ(ws.burn.position, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(BurnRunTest, WithoutChainsNothingIsWritten) {
  const BurnRun run = GenerateBurnToolpath(ws, Out(), false);
  EXPECT_FALSE(run.accepted);
  EXPECT_FALSE(std::filesystem::exists(Out()));
  ASSERT_EQ(platform.Messages().size(), 1U);
  EXPECT_EQ(platform.Messages()[0].title, "Machining Error");
  EXPECT_EQ(platform.Messages()[0].text, "No Chain existing!");
}

TEST_F(BurnRunTest, KerfAndEdgeAllowanceOffsetEveryChainToItsSide) {
  // Kerf 2 and edge allowance 0.5 to the left: the anticlockwise square moves 1.5 inwards,
  // plus the 3.17e-12 every offset distance carries: 1.50000000000317 and 8.49999999999683 to
  // the fifteen digits of the records.
  folder.Write("00001.CB$", kSquareChain);
  ws.tool[tool_value::kKerf] = 2;
  ws.tool[tool_value::kEdgeAllowance] = 0.5;
  ws.tool.comment.clear();
  platform.answers = {Answer::Yes, Answer::No};
  ASSERT_TRUE(GenerateBurnToolpath(ws, Out(), false).accepted);
  const std::string written = test::ReadFileBytes(Out());
  const std::size_t start = written.find("31\r\n");
  ASSERT_NE(start, std::string::npos) << written;
  EXPECT_EQ(written.substr(start),
            "31\r\n0 1.50000000000317 1.50000000000317 0 0\r\n"
            "0\r\n0 1.50000000000317 1.50000000000317 0 0\r\n"
            "13\r\nStart_C\r\n"
            "1\r\n0 8.49999999999683 1.50000000000317 0 100\r\n"
            "1\r\n0 8.49999999999683 8.49999999999683 0 100\r\n"
            "1\r\n0 1.50000000000317 8.49999999999683 0 100\r\n"
            "99\r\nLastFeed\r\n"
            "1\r\n0 1.50000000000317 1.50000000000317 0 100\r\n"
            "13\r\nEnd_C\r\n"
            "4\r\nComp.Off\r\n");
}

TEST_F(BurnRunTest, TwoChainsAreJoinedByARapidFromTheFirstLeadOut) {
  // Two 10 x 10 squares run anticlockwise, compensation right (their outside) with lead radii 1,
  // no approach and no kerf. The lead-in of the square from (0, 0) has its centre at (0, -1) and
  // starts at (-1, -1); the cut comes back to (0, 0) heading down, and the lead-out leaves it
  // about (-1, 0) to (-1, -1). The second square is the first 20 higher.
  folder.Write("00001.CB$", kSquareChain);
  folder.Write("00002.CB$", "9,0.0,20.0,0.0,0,0\r\n1,10.0,20.0,0.0,0,0\r\n1,10.0,30.0,0.0,0,0\r\n1,0.0,30.0,0.0,0,0\r\n"
                            "1,0.0,20.0,0.0,0,0\r\n");
  ws.tool[tool_value::kCompensation] = kCompensationRight;
  ws.tool[tool_value::kEntryRadius] = 1;
  ws.tool[tool_value::kExitRadius] = 1;
  ws.tool.comment.clear();
  platform.answers = {Answer::Yes, Answer::No};
  ASSERT_TRUE(GenerateBurnToolpath(ws, Out(), false).accepted);
  const std::string written = test::ReadFileBytes(Out());
  const std::string moves = written.substr(written.find("31\r\n"));
  EXPECT_EQ(moves,
            "31\r\n0 0 -1 0 0\r\n"
            "0\r\n0 -1 -1 0 0\r\n"
            "2\r\n0 0 0 0 0 -1 0 100\r\n"
            "13\r\nStart_C\r\n"
            "1\r\n0 10 0 0 100\r\n"
            "1\r\n0 10 10 0 100\r\n"
            "1\r\n0 0 10 0 100\r\n"
            "1\r\n0 0 0 0 100\r\n"
            "2\r\n0 0 -1 -1 -1 0 0 100\r\n"
            "13\r\nEnd_C\r\n"
            "4\r\nComp.Off\r\n"
            "31\r\n0 0 19 0 0\r\n"
            "0\r\n0 -1 19 0 0\r\n"
            "2\r\n0 0 0 20 0 19 0 100\r\n"
            "13\r\nStart_C\r\n"
            "1\r\n0 10 20 0 100\r\n"
            "1\r\n0 10 30 0 100\r\n"
            "1\r\n0 0 30 0 100\r\n"
            "1\r\n0 0 20 0 100\r\n"
            "2\r\n0 0 -1 19 -1 20 0 100\r\n"
            "13\r\nEnd_C\r\n"
            "4\r\nComp.Off\r\n");
}

// Chain files a disk or a hand edit spoilt, burnt with kerf 2: the run ends, asks its questions
// and writes only what is accepted; every number written is finite.
struct SpoiltChainCase {
  const char* name;
  const char* chain;
};

const SpoiltChainCase kSpoiltChains[] = {
    {"truncated_in_a_record", "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n1,10.0,1"},
    {"text_where_numbers_belong", "9,a,b,c,0,0\r\n1,ten,0.0,0.0,0,0\r\n1,10.0,x,0.0,0,0\r\n1,0.0,0.0,0.0,0,0\r\n"},
    {"arc_of_radius_zero", "9,0.0,0.0,0.0,0,0\r\n2,0.0,0.0,0.0,0.0,0.0,0.0,0.0,90.0,0,0\r\n"},
    {"arc_of_radius_zero_inside_a_square",
     "9,0.0,0.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n2,10.0,0.0,10.0,0.0,0.0,0.0,0.0,360.0,0,0\r\n"
     "1,10.0,10.0,0.0,0,0\r\n1,0.0,10.0,0.0,0,0\r\n1,0.0,0.0,0.0,0,0\r\n"},
    // A 1 x 1 square offset by 1 to the inside has nothing left.
    {"offsets_to_nothing", "9,0.0,0.0,0.0,0,0\r\n1,1.0,0.0,0.0,0,0\r\n1,1.0,1.0,0.0,0,0\r\n1,0.0,1.0,0.0,0,0\r\n"
                           "1,0.0,0.0,0.0,0,0\r\n"},
    {"only_a_start", "9,5.0,5.0,0.0,0,0\r\n"},
    {"empty", ""},
};

TEST_F(BurnRunTest, AChainThatOffsetsToNothingIsDissolvedAndTheQuestionSaysSo) {
  // A 1 x 1 square beside the other, anticlockwise, with kerf 4 to the left: the offset of 2
  // inwards leaves nothing.
  folder.Write("00001.CB$", "9,20.0,0.0,0.0,0,0\r\n1,21.0,0.0,0.0,0,0\r\n1,21.0,1.0,0.0,0,0\r\n1,20.0,1.0,0.0,0,0\r\n"
                            "1,20.0,0.0,0.0,0,0\r\n");
  folder.Write("00002.CB$", kSquareChain);
  ws.tool[tool_value::kKerf] = 4;
  platform.answers = {Answer::Yes, Answer::No};
  const BurnRun run = GenerateBurnToolpath(ws, Out(), false);
  EXPECT_TRUE(run.accepted);
  EXPECT_EQ(run.chains, 2);
  EXPECT_EQ(run.dissolved, 1);
  ASSERT_FALSE(platform.Messages().empty());
  // The question names the chain left uncut and why.
  EXPECT_EQ(platform.Messages()[0].text,
            "Accept Toolpath[Path dissolved] \n- chain 1 at (20, 0) is too narrow for a kerf of 4: left uncut");
  ASSERT_EQ(run.report.warnings.size(), 1U);
  EXPECT_EQ(run.report.warnings[0].kind, finding_kind::kCollapsed);
  EXPECT_EQ(run.report.warnings[0].chain, 1);
  // Only the 10 x 10 square is cut, moved 2 inwards.
  const std::string written = test::ReadFileBytes(Out());
  EXPECT_EQ(written.find("0 0.5 "), std::string::npos) << written;
  EXPECT_NE(written.find("1\r\n0 7.99999999999683 2.00000000000317 0 100\r\n"), std::string::npos) << written;
}

// Chains that cannot be cut as drawn: what is cut, and what the run says of the rest.
struct FaultyChainCase {
  const char* name;
  std::vector<std::string> chains;  // chain files 00001.CB$, 00002.CB$, ...
  bool openOnLine;
  int cut;
  std::vector<std::string> warnings;  // kinds, in order
  std::vector<std::string> notes;
};

// An L of two lines from (20, 0), open.
constexpr char kOpenChain[] = "9,20.0,0.0,0.0,0,0\r\n1,30.0,0.0,0.0,0,0\r\n1,30.0,10.0,0.0,0,0\r\n";
// The 10 x 10 square again, started at another corner and run the other way.
constexpr char kSquareAgain[] =
    "9,10.0,10.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n1,0.0,0.0,0.0,0,0\r\n1,0.0,10.0,0.0,0,0\r\n1,10.0,10.0,0.0,0,0\r\n";
// A 10 x 10 square run clockwise with a notch 1 wide and 5 deep in its top: a kerf of 2 on its
// outside cannot get into the notch.
constexpr char kNotchedSquare[] =
    "9,0.0,0.0,0.0,0,0\r\n1,0.0,10.0,0.0,0,0\r\n1,4.5,10.0,0.0,0,0\r\n1,4.5,5.0,0.0,0,0\r\n1,5.5,5.0,0.0,0,0\r\n"
    "1,5.5,10.0,0.0,0,0\r\n1,10.0,10.0,0.0,0,0\r\n1,10.0,0.0,0.0,0,0\r\n1,0.0,0.0,0.0,0,0\r\n";

const FaultyChainCase kFaultyChains[] = {
    {"open_chain_is_left_out", {kOpenChain, kSquareChain}, false, 1, {finding_kind::kOpenOutline}, {}},
    {"open_chain_cut_on_its_line_when_asked", {kOpenChain, kSquareChain}, true, 2, {}, {finding_kind::kOpenOnLine}},
    {"outline_drawn_twice_is_cut_once", {kSquareChain, kSquareAgain}, false, 1, {finding_kind::kDuplicateChain}, {}},
    {"notch_narrower_than_the_kerf_stays_uncut", {kNotchedSquare}, false, 1, {finding_kind::kNarrowFeature}, {}},
};

class FaultyChainTest : public BurnRunTest, public ::testing::WithParamInterface<FaultyChainCase> {};

TEST_P(FaultyChainTest, WhatCannotBeCutAsDrawnIsListedWithItsChain) {
  const FaultyChainCase& c = GetParam();
  for (std::size_t k = 0; k < c.chains.size(); ++k) folder.Write("0000" + std::to_string(k + 1) + ".CB$", c.chains[k]);
  ws.tool[tool_value::kKerf] = 2;
  ws.tool.openChainsOnLine = c.openOnLine;
  platform.answers = {Answer::Yes, Answer::No};
  const BurnRun run = GenerateBurnToolpath(ws, Out(), false);
  EXPECT_TRUE(run.accepted);
  EXPECT_EQ(run.cut, c.cut);
  std::vector<std::string> warnings, notes;
  for (const JobFinding& f : run.report.warnings) warnings.push_back(f.kind);
  for (const JobFinding& f : run.report.notes) notes.push_back(f.kind);
  EXPECT_EQ(warnings, c.warnings);
  EXPECT_EQ(notes, c.notes);
  // Every warning has its place and is said in the question before the toolpath is accepted.
  for (const JobFinding& f : run.report.warnings) {
    EXPECT_TRUE(f.placed && f.chain > 0) << f.words;
    EXPECT_NE(platform.Messages()[0].text.find(f.words), std::string::npos) << platform.Messages()[0].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, FaultyChainTest, ::testing::ValuesIn(kFaultyChains),
                         [](const auto& info) { return std::string(info.param.name); });

class SpoiltChainTest : public BurnRunTest, public ::testing::WithParamInterface<SpoiltChainCase> {};

TEST_P(SpoiltChainTest, RejectedWritesNothingAcceptedWritesFiniteRecords) {
  folder.Write("00001.CB$", GetParam().chain);
  ws.tool[tool_value::kKerf] = 2;
  platform.answers = {Answer::No};
  EXPECT_FALSE(GenerateBurnToolpath(ws, Out(), false).accepted);
  EXPECT_FALSE(std::filesystem::exists(Out()));

  platform.answers = {Answer::Yes, Answer::No};
  const BurnRun run = GenerateBurnToolpath(ws, Out(), false);
  if (!run.accepted) return;  // a run that finds nothing to cut may refuse, as long as it says so
  ToolpathReader reader(ws, Out());
  ASSERT_TRUE(reader.IsOpen());
  ToolpathRecord record;
  int records = 0;
  while (reader.Next(record)) {
    ++records;
    EXPECT_FALSE(record.truncated);
    for (int k = 1; k <= record.valueCount; ++k) EXPECT_TRUE(std::isfinite(record.Value(k))) << record.text;
  }
  EXPECT_GE(records, 3) << "at least the header records";
}

INSTANTIATE_TEST_SUITE_P(Files, SpoiltChainTest, ::testing::ValuesIn(kSpoiltChains),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nvx
