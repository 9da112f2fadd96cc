// The Profile: loading chain files (options, progress, ESC, damaged files), writing them back
// and reversing the direction of travel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "chains/ChainFile.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileMeasure.h"
#include "chains/ProfileReverse.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using namespace std::string_literals;

constexpr double kNear = 1e-9;
const double kHalfRoot2 = std::sqrt(2.0) / 2;

// Ends every line with CR LF, the line end chain files use, so {"a", "b"} gives "a\r\nb\r\n" and
// an empty list gives an empty string.
std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The expected segment: kind, colour, layer and values 1..8 (unused ones 0).
struct Expected {
  int kind;
  int colour;
  int layer;
  // Holds values 1..8 at indexes 0..7, because the segment's own values array is read from index
  // 1.
  std::array<double, 8> values;
};

// Compares values[1..8] of the segment with expected.values[0..7] within kNear. Index 0 of the
// segment is never looked at. Each mismatch is labelled with its 1-based value number.
void ExpectSegment(const ProfileSegment& actual, const Expected& expected) {
  EXPECT_EQ(actual.kind, expected.kind);
  EXPECT_EQ(actual.colour, expected.colour);
  EXPECT_EQ(actual.layer, expected.layer);
  for (std::size_t n = 1; n <= 8; ++n) {
    EXPECT_NEAR(actual.values[n], expected.values[n - 1], kNear) << "value " << n;
  }
}

void ExpectProfile(const Profile& profile, const std::vector<Expected>& expected) {
  // An assertion rather than an expectation, so a wrong count stops the test before the loop
  // indexes past the shorter side.
  ASSERT_EQ(profile.count, static_cast<int>(expected.size()));
  // Profile segments are numbered from 1 to count, while the expected list starts at 0.
  for (int n = 1; n <= profile.count; ++n) {
    SCOPED_TRACE("segment " + std::to_string(n));
    ExpectSegment(profile[n], expected[static_cast<std::size_t>(n - 1)]);
  }
}

class ProfileFixture : public ::testing::Test {
 protected:
  ProfileFixture() {
    // Sets the message texts, so the status lines checked in StatusTexts are the ones the loader
    // formats.
    ws.messages.SetFirstDefaults();
    // The trailing slash gives the workspace's temporary directory as a prefix inside the test
    // folder.
    ws.options.TemporaryDirectory = folder.path().string() + "/";
  }

  ProfileLoadEnd Load(const std::string& bytes, ProfileLoadOptions options = {}, const std::string& name = "00001.CB$") {
    // Writes the bytes under the given name in the temp folder and loads them into the fixture's
    // profile. The default name makes every call without one overwrite the same file.
    return LoadProfile(ws, profile, folder.Write(name, bytes).string(), options);
  }

  std::string SaveAndRead() {
    // Every call writes the same file, so a second call replaces the first result.
    const std::filesystem::path path = folder / "saved.CB$";
    EXPECT_TRUE(SaveProfile(profile, path.string()));
    return test::ReadFileBytes(path);
  }

  // Keeps only the status events, in the order the platform recorded them, and drops messages and
  // other kinds.
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const test::ShownEvent& event : platform.events) {
      if (event.kind == test::ShownEvent::Kind::Status) texts.push_back(event.text);
    }
    return texts;
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  // Declared after platform so that platform is constructed before the workspace that takes it.
  // Members are built in declaration order.
  Workspace ws{platform};
  Profile profile;
};

// A square-ish outline: start at the origin, a line along x, a half circle round (10, 5) up to
// (10, 10) anticlockwise (270 to 450 degrees), a line back to x = 0.
const std::string kOutline = CrLf({
    "9,0.0,0.0,1.0,5,2",
    "1,10.0,0.0,1.0,5,2",
    "2,10.0,10.0,10.0,5.0,1.0,5.0,270.0,450.0,6,3",
    "1,0.0,10.0,1.0,4,1",
});

using LoadingTest = ProfileFixture;

TEST_F(LoadingTest, EachRecordKindBecomesItsSegment) {
  ASSERT_EQ(Load(kOutline + CrLf({"0,0.0,20.0,2.0,7,4"})), ProfileLoadEnd::Complete);
  // Values 1..3 are where a segment starts and 4..6 where it ends. The point record at the end
  // starts at the previous end (0, 10, 1).
  ExpectProfile(profile, {
                             {9, 5, 2, {0, 0, 1, 0, 0, 1, 0, 0}},
                             {1, 5, 2, {0, 0, 1, 10, 0, 1, 0, 0}},
                             {2, 6, 3, {10, 10, 10, 5, 1, 5, 270, 450}},
                             // The arc's end at its centre z is where the next move starts.
                             {1, 4, 1, {10, 10, 1, 0, 10, 1, 0, 0}},
                             {0, 7, 4, {0, 10, 1, 0, 20, 2, 0, 0}},
                         });
}

TEST_F(LoadingTest, ReplacesWhatWasLoadedBefore) {
  Load(kOutline);
  Load(CrLf({"9,3.0,4.0,0.0,1,0"}));
  // A start record's own point is copied into both its start and end values.
  ExpectProfile(profile, {{9, 1, 0, {3, 4, 0, 3, 4, 0, 0, 0}}});
}

TEST_F(LoadingTest, AppendAddsTheNextChainAfterTheSegmentsHeld) {
  Load(CrLf({"9,0.0,0.0,0.0,1,0", "1,5.0,0.0,0.0,1,0"}));
  // The append option keeps the four segments already loaded. The second start record begins at
  // its own point, not at the end of the first chain.
  Load(CrLf({"9,20.0,0.0,0.0,2,0", "1,25.0,0.0,0.0,2,0"}), {.append = true}, "00002.CB$");
  ExpectProfile(profile, {
                             {9, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                             {1, 1, 0, {0, 0, 0, 5, 0, 0, 0, 0}},
                             {9, 2, 0, {20, 0, 0, 20, 0, 0, 0, 0}},
                             {1, 2, 0, {20, 0, 0, 25, 0, 0, 0, 0}},
                         });
}

TEST_F(LoadingTest, ArrayStartsAtMaximumElementsAndGrowsByAHundred) {
  ws.options.MaximumElements = 3;
  std::string bytes = CrLf({"9,0.0,0.0,0.0,1,0"});
  for (int n = 1; n <= 9; ++n) bytes += CrLf({"1," + std::to_string(n) + ".0,0.0,0.0,1,0"});
  Load(bytes);
  // With MaximumElements 3 the first three segments fill the array. One growth of 100 gives 103,
  // which holds all ten segments: the start and nine lines.
  EXPECT_EQ(profile.count, 10);
  EXPECT_EQ(profile.Capacity(), 103);
  // The ninth line runs from the eighth record's x of 8 to its own x of 9.
  ExpectSegment(profile[10], {1, 1, 0, {8, 0, 0, 9, 0, 0, 0, 0}});
}

TEST_F(LoadingTest, MissingFileLeavesTheProfileAlone) {
  Load(kOutline);
  // NotOpened comes back before anything is read, so the four segments from the earlier load stay.
  EXPECT_EQ(LoadProfile(ws, profile, (folder / "00099.CB$").string(), {}), ProfileLoadEnd::NotOpened);
  EXPECT_EQ(profile.count, 4);
}

TEST_F(LoadingTest, ShowsLinesReadEverySeventeenLinesAndTheNameAtTheEnd) {
  std::string bytes = CrLf({"9,0.0,0.0,0.0,1,0"});
  for (int n = 1; n < 40; ++n) bytes += CrLf({"1,1.0,0.0,0.0,1,0"});
  Load(bytes, {}, "outline.cb$");
  EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"Reading Chain outline.cb$ Line 17",
                                                     "Reading Chain outline.cb$ Line 34",
                                                     "Completed Input of [OUTLINE.CB$]"}));
}

// ESC arrives while window events run: on the first chance, after the first line.
class EscapingPlatform : public test::ScriptedPlatform {
 public:
  // Must be set before loading, because ProcessEvents writes through it without a check.
  Workspace* ws = nullptr;
  // Sets the flag on every call, so the first time the loader lets events run, the load is
  // aborted.
  void ProcessEvents() override { ws->AbortFlag = -1; }
};

TEST(LoadingEscape, StopsReadingAndKeepsWhatWasRead) {
  test::TempFolder folder;
  EscapingPlatform platform;
  Workspace ws(platform);
  platform.ws = &ws;
  ws.messages.SetFirstDefaults();
  Profile profile;
  const std::string path = folder.Write("00001.CB$", kOutline).string();
  // The flag is set at the first chance, which comes after the start record. Only that one segment
  // is kept.
  EXPECT_EQ(LoadProfile(ws, profile, path, {}), ProfileLoadEnd::Aborted);
  EXPECT_EQ(profile.count, 1);
  EXPECT_EQ(ws.AbortFlag, -1) << "the caller must see the ESC too";
  // An aborted load shows no completion status.
  EXPECT_EQ(platform.LastStatus().find("Completed"), std::string::npos);
}

TEST_F(LoadingTest, AnEarlierAbortDoesNotStopANewLoad) {
  // Reverse Chain would otherwise write back an empty chain file.
  ws.AbortFlag = -1;
  // The flag left at -1 before the call does not stop this load.
  EXPECT_EQ(Load(kOutline), ProfileLoadEnd::Complete);
  EXPECT_EQ(profile.count, 4);
}

struct SplitCase {
  const char* name;
  // One record line, appended after a start record at (10, 0, 0) with colour 1 and layer 2.
  std::string arc;  // the record after the start record
  // Passed to the loader as the splitArcs option.
  bool split;
  std::vector<Expected> arcs;  // the arc segments that follow the start
};

// 270 degrees round the origin with radius 10, split at the middle angle 135 degrees, whose
// point is (-10·√2/2, 10·√2/2). Travelled forwards from 0 to 270 the end is (0, -10);
// backwards from 270 to 0 it is (10, 0).
const SplitCase kSplitCases[] = {
    {"forwards",
     "2,0.0,-10.0,0.0,0.0,0.0,10.0,0.0,270.0,1,2",
     true,
     {{2, 1, 2, {-10 * kHalfRoot2, 10 * kHalfRoot2, 0, 0, 0, 10, 0, 135}},
      {2, 1, 2, {0, -10, 0, 0, 0, 10, 135, 270}}}},
    {"backwards",
     "2,10.0,0.0,0.0,0.0,0.0,-10.0,270.0,0.0,1,2",
     true,
     {{2, 1, 2, {-10 * kHalfRoot2, 10 * kHalfRoot2, 0, 0, 0, -10, 270, 135}},
      {2, 1, 2, {10, 0, 0, 0, 0, -10, 135, 0}}}},
    {"without_the_option",
     "2,0.0,-10.0,0.0,0.0,0.0,10.0,0.0,270.0,1,2",
     false,
     {{2, 1, 2, {0, -10, 0, 0, 0, 10, 0, 270}}}},
    {"half_circle_stays_whole",
     "2,-10.0,0.0,0.0,0.0,0.0,10.0,0.0,180.0,1,2",
     true,
     {{2, 1, 2, {-10, 0, 0, 0, 0, 10, 0, 180}}}},
};

class ArcSplitting : public ProfileFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ArcSplitting, ArcsBeyondAHalfCircleBecomeTwoHalves) {
  const SplitCase& c = GetParam();
  // Builds the two-line file from the shared start record and the case's arc record.
  Load(CrLf({"9,10.0,0.0,0.0,1,2", c.arc}), {.splitArcs = c.split});
  // One start segment plus however many arc pieces the case expects, so an unsplit arc gives a
  // count of 2.
  ASSERT_EQ(profile.count, 1 + static_cast<int>(c.arcs.size()));
  for (std::size_t n = 0; n < c.arcs.size(); ++n) {
    SCOPED_TRACE("arc piece " + std::to_string(n + 1));
    // Arc pieces are checked from segment 2, since segment 1 is the start.
    ExpectSegment(profile[static_cast<int>(n) + 2], c.arcs[n]);
  }
}

// The case name becomes the test name, so each case shows by name in the results.
INSTANTIATE_TEST_SUITE_P(Arcs, ArcSplitting, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, MoveAfterASplitArcStartsAtTheRecordsPoint) {
  // The arc is split into two pieces. The line then starts at the arc record's point (0, -10,
  // 0.5), not at the first half's end.
  Load(CrLf({"9,10.0,0.0,0.5,1,0", "2,0.0,-10.0,0.0,0.0,0.5,10.0,0.0,270.0,1,0", "1,0.0,-20.0,0.5,1,0"}),
       {.splitArcs = true});
  ASSERT_EQ(profile.count, 4);
  ExpectSegment(profile[4], {1, 1, 0, {0, -10, 0.5, 0, -20, 0.5, 0, 0}});
}

struct TaperCase {
  const char* name;
  int colour;
  bool option;
  double z;
};

// Only colour 23 with the taperStartAtZero option sets the start z to 0. Colour 22 with the
// option, and colour 23 without it, keep the record's 0.75.
const TaperCase kTaperCases[] = {
    {"taper_start_with_option", 23, true, 0},
    {"taper_start_without_option", 23, false, 0.75},
    {"other_colour_with_option", 22, true, 0.75},
};

class TaperStart : public ProfileFixture, public ::testing::WithParamInterface<TaperCase> {};

TEST_P(TaperStart, ZOfTheStartRecord) {
  const TaperCase& c = GetParam();
  Load(CrLf({"9,1.0,2.0,0.75," + std::to_string(c.colour) + ",0", "1,5.0,2.0,0.0,1,0"}),
       {.taperStartAtZero = c.option});
  ASSERT_EQ(profile.count, 2);
  // Exact equality holds because both 0 and 0.75 are stored exactly in a double.
  EXPECT_EQ(profile[1].values[3], c.z);
  EXPECT_EQ(profile[1].values[6], c.z);
  // The line's value 3 is its start z, which is taken from the start record after the option has
  // been applied.
  EXPECT_EQ(profile[2].values[3], c.z) << "the first move starts at the start point";
}

INSTANTIATE_TEST_SUITE_P(Colours, TaperStart, ::testing::ValuesIn(kTaperCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string ThousandFields() {
  // The kind followed by the five values x, y, z, colour and layer, with a thousand more fields
  // after them. The expected segment shows that only colour 4 and layer 5 are kept from the tail.
  std::string line = "9,1,2,3,4,5";
  for (int n = 0; n < 1000; ++n) line += ",7";
  return line;
}

struct BadFileCase {
  const char* name;
  std::string bytes;
  std::vector<Expected> segments;
};

// Expected results traced from the cases. A missing field reads as 0. "2y" gives 2 and "x1" gives
// 0. The "s" literal keeps the embedded NUL bytes in the string. 1e400 reads as 0. A record with
// colour 70000 or layer -40000 is dropped, and the next line starts at the last kept end. Lines
// that begin with '#', with kind 5 or with a space are skipped. A move with no start record before
// it gets a start at the origin with colour 0.
const BadFileCase kBadFiles[] = {
    {"empty", "", {}},
    {"only_line_ends", "\r\n\r\n\n", {}},
    {"truncated_lines", "9,1.0,2.0\r\n1,5", {{9, 0, 0, {1, 2, 0, 1, 2, 0, 0, 0}}, {1, 0, 0, {1, 2, 0, 5, 0, 0, 0, 0}}}},
    {"text_where_numbers_belong",
     "9,abc,def,ghi,jkl,mno\r\n1,x1,2y,,z,w\r\n",
     {{9, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, {1, 0, 0, {0, 0, 0, 0, 2, 0, 0, 0}}}},
    {"nul_bytes",
     "9,1.0,\0\0,3.0,1,0\r\n\0\0\0\r\n1,\0"s,
     {{9, 1, 0, {1, 0, 3, 1, 0, 3, 0, 0}}, {1, 0, 0, {1, 0, 3, 0, 0, 0, 0, 0}}}},
    {"a_thousand_fields", ThousandFields(), {{9, 4, 5, {1, 2, 3, 1, 2, 3, 0, 0}}}},
    {"numbers_beyond_double", "9,1e300,-1e300,1e400,1,0", {{9, 1, 0, {1e300, -1e300, 0, 1e300, -1e300, 0, 0, 0}}}},
    {"colour_beyond_16_bits_skips_the_record",
     CrLf({"9,0,0,0,1,0", "1,1,1,1,70000,0", "1,2,2,2,1,-40000", "1,3,3,3,1,0"}),
     {{9, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, {1, 1, 0, {0, 0, 0, 3, 3, 3, 0, 0}}}},
    {"lines_of_no_record_kind_skipped",
     CrLf({"9,0,0,0,1,0", "#note", "5,1,1,1,1,0", " 1,2,2,2,1,0", "1,3,0,0,1,0"}),
     {{9, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, {1, 1, 0, {0, 0, 0, 3, 0, 0, 0, 0}}}},
    {"move_before_any_start_starts_at_the_origin",
     "1,5,0,0,1,0\r\n",
     {{9, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}, {1, 1, 0, {0, 0, 0, 5, 0, 0, 0, 0}}}},
    {"line_feeds_only_and_no_last_line_end",
     "9,1,0,0,1,0\n1,2,0,0,1,0",
     {{9, 1, 0, {1, 0, 0, 1, 0, 0, 0, 0}}, {1, 1, 0, {1, 0, 0, 2, 0, 0, 0, 0}}}},
};

class DamagedFiles : public ProfileFixture, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(DamagedFiles, WhatCanBeReadIsKept) {
  // Every damaged file still loads to the end with Complete.
  EXPECT_EQ(Load(GetParam().bytes), ProfileLoadEnd::Complete);
  ExpectProfile(profile, GetParam().segments);
}

// Asserts nothing itself. It only runs splitting, saving and reversing on each damaged profile,
// and the test fails if any of them does.
TEST_P(DamagedFiles, SplitSaveAndReverseSurvive) {
  Load(GetParam().bytes, {.splitArcs = true, .taperStartAtZero = true});
  SaveAndRead();
  ReverseProfile(profile);
  SaveAndRead();
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, ArcsWithAbsurdAnglesSurvive) {
  // With splitting on, both arcs become two pieces each, giving 1 + 2 + 2 = 5 segments.
  Load(CrLf({"9,0,0,0,1,0", "2,0,0,0,0,0,1e308,-1e308,1e308,1,0", "2,0,0,0,0,0,1,0,1e300,1,0"}),
       {.splitArcs = true});
  EXPECT_EQ(profile.count, 5);
  ReverseProfile(profile);
  SaveAndRead();
}

using SavingTest = ProfileFixture;

TEST_F(SavingTest, LoadAndSaveReproduceTheFile) {
  // The second arc is the first travelled backwards: radius negated, angles exchanged.
  const std::string bytes = CrLf({
      "9,0.0,0.0,1.0,5,2",
      "1,10.0,0.0,1.0,5,2",
      "2,10.0,10.0,10.0,5.0,1.0,5.0,270.0,450.0,6,3",
      "2,10.0,0.0,10.0,5.0,1.0,-5.0,450.0,270.0,6,3",
      "1,0.0,0.0,1.25,0,9",
      "0,0.333333333333,-7.5,0.0,1,0",
  });
  Load(bytes);
  EXPECT_EQ(SaveAndRead(), bytes);
}

TEST_F(SavingTest, PointChainKeepsItsStartColour) {
  // Colour 9928 on the start of a point chain is written back as it was loaded.
  const std::string bytes = CrLf({"9,1.0,2.0,0.0,9928,0", "0,3.0,4.0,0.0,1,0", "0,5.0,6.0,0.0,1,0"});
  Load(bytes);
  EXPECT_EQ(SaveAndRead(), bytes);
}

TEST_F(SavingTest, ArcPointComesFromCentreRadiusAndEndAngle) {
  // Clears the profile to a capacity of 10 before appending by hand. The appended segments keep
  // colour 0 and layer 0, as the saved text shows.
  profile.Reset(10);
  ProfileSegment& start = profile.Append();
  start.kind = chain_record::kStart;
  // Index 0 is a placeholder; values 1..8 follow. For an arc, 1 and 2 are the end point, 3 and 4
  // the centre, 5 the z, 6 the radius and 7 and 8 the start and end angles.
  start.values = {0, 10, 0, 0, 10, 0, 0, 0, 0};
  ProfileSegment& arc = profile.Append();
  arc.kind = chain_record::kArc;
  // Stale end point (99, 99); the centre (0, 0), radius -10 and end angle 90 put it at (0, 10).
  arc.values = {0, 99, 99, 0, 0, 0, -10, 180, 90};
  ProfileSegment& other = profile.Append();
  other.kind = 3;  // any kind but start, arc and point is written as a line
  other.values = {0, 0, 10, 0, 4, 5, 6, 0, 0};
  // The saved arc point is recomputed from the centre and end angle, not taken from values 1 and
  // 2.
  EXPECT_EQ(SaveAndRead(), CrLf({"9,10.0,0.0,0.0,0,0", "2,0.0,10.0,0.0,0.0,0.0,-10.0,180.0,90.0,0,0",
                                 "1,4.0,5.0,6.0,0,0"}));
}

TEST_F(SavingTest, UnwritableFileIsReported) {
  Load(kOutline);
  // Saving into a folder that does not exist returns false.
  EXPECT_FALSE(SaveProfile(profile, (folder / "no-such-folder" / "00001.CB$").string()));
}

using ReversingTest = ProfileFixture;

TEST_F(ReversingTest, LinesAndArcRunBackwards) {
  Load(kOutline);
  // Each segment takes the end of the next segment in the old order as its new end, keeping its
  // own colour and layer.
  ReverseProfile(profile);
  // The old end (0, 10, 1) is the new start; the half circle now runs clockwise from 450 to 270
  // degrees and ends at (10 + 5·cos 270°, 5 + 5·sin 270°) = (10, 0). Every segment keeps its
  // own colour and layer; the start keeps the start's.
  ExpectProfile(profile, {
                             {9, 5, 2, {0, 10, 1, 0, 10, 1, 0, 0}},
                             {1, 4, 1, {0, 10, 1, 10, 10, 1, 0, 0}},
                             {2, 6, 3, {10, 0, 10, 5, 1, -5, 450, 270}},
                             {1, 5, 2, {10, 0, 1, 0, 0, 1, 0, 0}},
                         });
  EXPECT_EQ(SaveAndRead(), CrLf({
                               "9,0.0,10.0,1.0,5,2",
                               "1,10.0,10.0,1.0,4,1",
                               "2,10.0,0.0,10.0,5.0,1.0,-5.0,450.0,270.0,6,3",
                               "1,0.0,0.0,1.0,5,2",
                           }));
}

TEST_F(ReversingTest, EndingArcGivesTheNewStart) {
  // A quarter circle round the origin from (10, 0) to (0, 10) at z 2.
  Load(CrLf({"9,10.0,0.0,2.0,1,0", "2,0.0,10.0,0.0,0.0,2.0,10.0,0.0,90.0,1,0"}));
  ReverseProfile(profile);
  // The arc's end becomes (10, 0) with its radius negated and its angles swapped. The new start is
  // the old arc's end.
  ExpectProfile(profile, {
                             {9, 1, 0, {0, 10, 2, 0, 10, 2, 0, 0}},
                             {2, 1, 0, {10, 0, 0, 0, 2, -10, 90, 0}},
                         });
}

TEST_F(ReversingTest, PointChainRunsBackwards) {
  Load(CrLf({"9,1.0,0.0,0.0,9928,0", "0,2.0,0.0,0.0,1,0", "0,3.0,0.0,0.0,1,0"}));
  ReverseProfile(profile);
  // The start record takes the last point but keeps colour 9928. Each point after it keeps colour
  // 1.
  EXPECT_EQ(SaveAndRead(), CrLf({"9,3.0,0.0,0.0,9928,0", "0,2.0,0.0,0.0,1,0", "0,1.0,0.0,0.0,1,0"}));
}

TEST_F(ReversingTest, TwiceGivesTheOriginalBack) {
  // A half circle and a three-quarter circle, which the option splits in two.
  Load(kOutline + CrLf({"2,0.0,0.0,0.0,5.0,1.0,5.0,90.0,270.0,1,0", "2,5.0,-5.0,0.0,-5.0,1.0,5.0,90.0,360.0,1,0"}),
       {.splitArcs = true});
  ASSERT_EQ(profile.count, 7);
  // A copy taken before reversing, so the comparison sees the values as they were loaded.
  const Profile original = profile;
  ReverseProfile(profile);
  ReverseProfile(profile);
  ASSERT_EQ(profile.count, original.count);
  for (int n = 1; n <= profile.count; ++n) {
    SCOPED_TRACE("segment " + std::to_string(n));
    const ProfileSegment& o = original[n];
    ExpectSegment(profile[n], {o.kind, o.colour, o.layer,
                               {o.values[1], o.values[2], o.values[3], o.values[4], o.values[5], o.values[6],
                                o.values[7], o.values[8]}});
  }
}

TEST_F(ReversingTest, EmptyAndStartOnlyProfilesStayAsTheyAre) {
  // Reversing an empty profile leaves the count at 0.
  profile.Reset(5);
  ReverseProfile(profile);
  EXPECT_EQ(profile.count, 0);
  Load(CrLf({"9,1.0,2.0,3.0,1,0"}));
  ReverseProfile(profile);
  ExpectProfile(profile, {{9, 1, 0, {1, 2, 3, 1, 2, 3, 0, 0}}});
}

TEST_F(ReversingTest, ProfileOfMaximumElementsIsRefused) {
  ws.options.MaximumElements = 4;
  Load(kOutline);
  // Four segments against a maximum of 4 are refused with one error message, and the profile is
  // left untouched.
  EXPECT_FALSE(ReverseProfileWithinLimit(ws, profile));
  ASSERT_EQ(platform.Messages().size(), 1u);
  EXPECT_EQ(platform.Messages()[0].title, "Chain Error");
  EXPECT_EQ(platform.Messages()[0].text, "Maximum number of elements exceeded");
  EXPECT_EQ(profile[1].values[2], 0) << "the start must not move";
}

TEST_F(ReversingTest, ProfileBelowMaximumElementsIsReversed) {
  ws.options.MaximumElements = 5;
  Load(kOutline);
  EXPECT_TRUE(ReverseProfileWithinLimit(ws, profile));
  EXPECT_TRUE(platform.Messages().empty());
  // Below the limit the profile is reversed, so the start moves to the old end's y of 10.
  EXPECT_EQ(profile[1].values[2], 10);
}

// A circle of two half arcs closes where the last one's end angle puts it, a few units in the
// last place off the start record. A ray through that joint still crosses the circle once.
TEST(ProfileContainsTest, ARayThroughTheClosingJointOfACircleCountsIt) {
  Profile circle;
  circle.Reset(4);
  const double r = 80.62257748298549;
  ProfileSegment& start = circle.Append();
  start.kind = chain_record::kStart;
  start.values = {0, r, 0, 0, r, 0, 0, 0, 0};
  for (const double from : {0.0, 180.0}) {
    ProfileSegment& arc = circle.Append();
    arc.kind = chain_record::kArc;
    // Angles go from 0 to 180 and then from 180 to 360. Values 1 and 2 are filled from SegmentEnd
    // below rather than given.
    arc.values = {0, 0, 0, 0, 0, 0, r, from, from + 180};
    const Point3 end = SegmentEnd(arc);
    arc.values[1] = end.x;
    arc.values[2] = end.y;
  }
  // The second arc ends at angle 360, which lands slightly off y = 0, so its y is the closing
  // joint's offset from the start.
  const double closing = SegmentEnd(circle[3]).y;
  // Guards the premise. If the joint fell exactly on 0, the test would not reach the case it is
  // about.
  ASSERT_NE(closing, 0.0);
  // Between the closing end and the start, and either side of them.
  for (const double y : {closing / 2, closing, 0.0, -closing, 1e-9, -1e-9}) {
    // x = 71.7 lies inside radius r and x = 90 outside it. Both are checked at heights on either
    // side of, and at, the joint and the start.
    EXPECT_TRUE(ProfileContains(circle, {71.7, y})) << y;
    EXPECT_FALSE(ProfileContains(circle, {90, y})) << y;
  }
}

}  // namespace
}  // namespace nvx
