// Machine profiles: the shipped files read, and every mistake in one is named by its key and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "post/MachineProfile.h"

namespace nvx {
namespace {

// The keys every profile needs, in the order the errors below refer to by line.
constexpr char kMinimal[] =
    "units = mm\n"                   // 1
    "decimals = 3\n"                 // 2
    "torch_on = M3\n"                // 3
    "torch_off = M5\n"               // 4
    "dwell = G4 P{seconds}\n"        // 5
    "arc_format = ij\n"              // 6
    "stop = M0\n"                    // 7
    "comment_style = parentheses\n"  // 8
    "rapid_speed = 6000\n"           // 9
    "acceleration = 100\n";          // 10

// Parses profile text under the file name "test.post", which starts every message the bad-profile
// cases expect; the second argument "test" is the profile's name, which later messages such as the
// missing default_feed error quote.
ProfileReading Parse(const std::string& text) { return ParseMachineProfile(text, "test.post", "test"); }

TEST(MachineProfileTest, EveryShippedProfileReads) {
  int read = 0;
  // Every file in the shipped posts folder whose extension is exactly ".post" must parse; a
  // failure prints the reader's own message, so the broken key and line show in the test output.
  for (const auto& entry : std::filesystem::directory_iterator(NVX_POSTS_DIR)) {
    if (entry.path().extension() != ".post") continue;
    const ProfileReading reading = ReadMachineProfile(entry.path().string());
    EXPECT_TRUE(reading.profile) << reading.error;
    // The count includes profiles that failed, so the check below only guards against a wrong or
    // empty folder, where the loop would pass with nothing read.
    ++read;
  }
  // At least four profiles must be found in the folder.
  EXPECT_GE(read, 4);
}

TEST(MachineProfileTest, TheShippedPlasmaProfileSaysWhatItsControllerWants) {
  const ProfileReading reading = ReadMachineProfile(std::string(NVX_POSTS_DIR) + "/linuxcnc-plasma.post");
  ASSERT_TRUE(reading.profile) << reading.error;
  const MachineProfile& p = *reading.profile;
  EXPECT_EQ(p.name, "linuxcnc-plasma");
  EXPECT_EQ(p.units, LengthUnits::Millimetres);
  EXPECT_EQ(p.torchOn, "M3 $0 S1");
  EXPECT_EQ(p.torchOff, "M5 $0");
  EXPECT_EQ(p.arcFormat, ArcFormat::CentreIncremental);
  EXPECT_FALSE(p.heights);
  // The header keeps its placeholders as written ({units} stays literal here), since they are
  // filled in only when a program is posted.
  ASSERT_EQ(p.header.size(), 3U);
  EXPECT_EQ(p.header[2], "G17 {units} G90 G91.1 G40 G64 P0.05");
  EXPECT_EQ(p.footer.front(), "M2");
}

// Mixes CRLF endings, a '#' comment line, an upper-case key, a key with no spaces around '=', and
// surrounding whitespace, to show that none of these change what is read.
TEST(MachineProfileTest, RepeatedLinesKeepTheirOrderAndCommentsAndCaseDoNotMatter) {
  const ProfileReading reading = Parse(std::string(kMinimal) +
                                       "# the program's frame\r\n"
                                       "HEADER = %\r\n"
                                       "  header=G17 {units}  \r\n"
                                       "footer = M2\r\n"
                                       "travel_height = 10\n"
                                       "pierce_height = 4\n"
                                       "cut_height = 1.5\n"
                                       "pierce_feed = 300\n"
                                       "line_numbers = on\n");
  ASSERT_TRUE(reading.profile) << reading.error;
  const MachineProfile& p = *reading.profile;
  // Repeated header keys collect in file order, and "  header=G17 {units}  " is stored trimmed as
  // "G17 {units}".
  EXPECT_EQ(p.header, (std::vector<std::string>{"%", "G17 {units}"}));
  EXPECT_EQ(p.footer, (std::vector<std::string>{"M2"}));
  ASSERT_TRUE(p.heights);
  EXPECT_EQ(p.heights->travel, 10);
  EXPECT_EQ(p.heights->pierce, 4);
  // An exact comparison is sound here because 1.5 is exact in binary floating point.
  EXPECT_EQ(p.heights->cut, 1.5);
  EXPECT_EQ(p.heights->pierceFeed, 300);
  EXPECT_TRUE(p.lineNumbers);
  // Only "line_numbers = on" is given, so the step comes out as 10 when line_number_step is
  // absent.
  EXPECT_EQ(p.lineNumberStep, 10);
}

// One broken profile; name becomes the test's suffix through the lambda at the end of the
// instantiation.
struct BadProfile {
  const char* name;
  std::string text;
  const char* error;  // the whole message
};

class BadProfileTest : public ::testing::TestWithParam<BadProfile> {};

// Each case must yield no profile and exactly the expected text, so any change of wording in a
// parser message has to be made here too.
TEST_P(BadProfileTest, TheMessageNamesTheKeyAndTheLine) {
  const ProfileReading reading = Parse(GetParam().text);
  EXPECT_FALSE(reading.profile);
  EXPECT_EQ(reading.error, GetParam().error);
}

// kMinimal ends on line 10, so a line added after it is line 11.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadProfileTest,
    ::testing::Values(
        BadProfile{"unknown_key", std::string(kMinimal) + "torch_of = M5\n", "test.post, line 11: unknown key 'torch_of'"},
        BadProfile{"missing_key", "units = mm\ndecimals = 3\n", "test.post: missing key 'torch_on' (read to line 2)"},
        BadProfile{"key_given_twice", std::string(kMinimal) + "\n# again\ndecimals = 4\n",
                   "test.post, line 13: key 'decimals' is given again (first on line 2)"},
        BadProfile{"not_key_and_value", std::string(kMinimal) + "G21\n", "test.post, line 11: 'G21' is not \"key = value\""},
        BadProfile{"units_unknown", "units = furlong\n", "test.post, line 1: key 'units' takes mm or inch, not 'furlong'"},
        BadProfile{"decimals_fraction", "units = mm\ndecimals = 2.5\n",
                   "test.post, line 2: key 'decimals' takes a whole number from 0 to 6, not '2.5'"},
        BadProfile{"feed_negative", std::string(kMinimal) + "default_feed = -1\n",
                   "test.post, line 11: key 'default_feed' takes a number of 0 or more, not '-1'"},
        BadProfile{"arc_format_unknown", "arc_format = polar\n",
                   "test.post, line 1: key 'arc_format' takes ij or r, not 'polar'"},
        BadProfile{"dwell_without_time", "dwell = G4\n",
                   "test.post, line 1: key 'dwell' needs {seconds} or {milliseconds} where the time goes"},
        BadProfile{"placeholder_misspelt", "header = O{programme}\n",
                   "test.post, line 1: key 'header' has the unknown placeholder {programme}"},
        BadProfile{"brace_in_a_word", "torch_on = M3 {S}\n",
                   "test.post, line 1: key 'torch_on' has the unknown placeholder {S}"},
        BadProfile{"control_character", std::string("stop = M0\x01\n"),
                   "test.post, line 1: key 'stop' holds a control character"},
        BadProfile{"one_height_none", std::string(kMinimal) +
                                          "travel_height = 10\npierce_height = none\ncut_height = 1\npierce_feed = 5\n",
                   "test.post, line 12: key 'pierce_height' is none while other heights are numbers (all three, or none)"},
        BadProfile{"height_missing", std::string(kMinimal) + "travel_height = 10\npierce_height = 4\n",
                   "test.post: missing key 'cut_height' (the heights go together: all three, or none)"},
        BadProfile{"heights_without_feed", std::string(kMinimal) + "travel_height = 10\npierce_height = 4\ncut_height = 1\n",
                   "test.post: missing key 'pierce_feed' (the heights need it)"},
        BadProfile{"height_control_half", std::string(kMinimal) + "height_control_off = M62 P2\n",
                   "test.post: key 'height_control_on' is missing its partner: height control needs both words"},
        BadProfile{"height_control_radius_alone", std::string(kMinimal) + "height_control_radius = 5\n",
                   "test.post, line 11: key 'height_control_radius' needs height_control_off and height_control_on"}),
    [](const auto& info) { return std::string(info.param.name); });

// The path is quoted as given, and a missing file is reported like an unreadable one, with no
// system reason appended.
TEST(MachineProfileTest, AMissingFileIsNamed) {
  const ProfileReading reading = ReadMachineProfile("/no/such/folder/plasma.post");
  EXPECT_FALSE(reading.profile);
  EXPECT_EQ(reading.error, "/no/such/folder/plasma.post: cannot be read");
}

}  // namespace
}  // namespace nvx
