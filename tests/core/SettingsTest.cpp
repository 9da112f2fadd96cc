// Tests of the settings file, the keys read from it, the per-user store and the program paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/SettingKeys.h"
#include "core/Startup.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using namespace std::string_literals;

// The plain settings file name, which ChoosePaths prefers when present. DamagedFilesTest writes
// its garbage under this name so StartUp reads it.
constexpr char kSettingsName[] = "Geometry NVX-V3.INI";

// ---------------------------------------------------------------------------------------------
// IniFile

TEST(IniFileTest, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
  // Section names and keys match without regard to case, with surrounding blanks trimmed, and
  // spaces and tabs around values are trimmed too. Lines starting with a semicolon are comments.
  // The value is everything after the first equals sign, and CR LF and a bare LF both end a line.
  test::TempFolder folder;
  const std::string longValue(300, 'v');
  IniFile ini;
  ASSERT_TRUE(ini.Load(folder.Write("a.ini",
                                    "; GravityField=1\r\n"
                                    "[ Options ]\r\n"
                                    "  GravityField =  12  \r\n"
                                    ";FontName=Commented\r\n"
                                    "FontName=\t Courier New \t\r\n"
                                    "Empty=\r\n"
                                    "Formula = a=b\r\n"
                                    "Long=" + longValue + "\r\n"
                                    "[ToolPathBurn]\n"  // a bare LF ends a line too
                                    "Scale=5\n")));

  EXPECT_EQ(ini.Find("OPTIONS", "gravityfield"), "12");
  EXPECT_EQ(ini.Read("options", "FONTNAME"), "Courier New");
  EXPECT_EQ(ini.Find("Options", "Empty"), "");
  EXPECT_EQ(ini.Find("Options", "Formula"), "a=b");
  // Find tells a missing key (nullopt) from an empty value, while Read returns empty for both.
  EXPECT_EQ(ini.Find("Options", "Missing"), std::nullopt);
  EXPECT_EQ(ini.Read("Options", "Missing"), "");
  EXPECT_EQ(ini.Find("Options", ";FontName"), std::nullopt) << "a comment is not a key";
  EXPECT_EQ(ini.Find("Options", "Scale"), std::nullopt) << "keys belong to their own section";
  EXPECT_EQ(ini.Find("ToolPathBurn", "Scale"), "5");
  // Read gives at most the first 255 characters of a value.
  EXPECT_EQ(ini.Read("Options", "Long"), longValue.substr(0, 255));
}

// Load returns false for a missing file, and reads then give empty. Write creates the file, along
// with its missing parent folder, using CR LF line ends.
TEST(IniFileTest, MissingFileReadsEmptyAndIsCreatedByWrite) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "new folder" / "store.ini";
  IniFile ini;
  EXPECT_FALSE(ini.Load(file));
  EXPECT_EQ(ini.Read("Display", "Simple"), "");

  ASSERT_TRUE(ini.Write("Display", "Simple", "True"));
  EXPECT_EQ(test::ReadFileBytes(file), "[Display]\r\nSimple=True\r\n");
}

// Write rewrites the whole file with CR LF ends and keeps every line it does not change, comments
// and unknown lines included. A key matched without regard to case is replaced in place under the
// caller's spelling, while the section header keeps its own. A new key goes after the last
// non-blank line of its section, and a new section is appended after a blank line.
TEST(IniFileTest, WriteKeepsEveryOtherLineAndReplacesKeysWithoutRegardToCase) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.Write("settings.ini",
                                                  "; written by the installer\n"
                                                  "[Options]\n"
                                                  "GravityField=8\n"
                                                  "a line the program does not know\n"
                                                  "\n"
                                                  "[toolpathburn]\n"
                                                  "RECENT=old.nvx\n");
  IniFile ini;
  ASSERT_TRUE(ini.Load(file));
  ASSERT_TRUE(ini.Write("ToolPathBurn", "Recent", "new.nvx`old.nvx"));
  ASSERT_TRUE(ini.Write("OPTIONS", "FontName", "Courier"));
  ASSERT_TRUE(ini.Write("Plate", "Length0", "1000"));

  EXPECT_EQ(test::ReadFileBytes(file),
            "; written by the installer\r\n"
            "[Options]\r\n"
            "GravityField=8\r\n"
            "a line the program does not know\r\n"
            "FontName=Courier\r\n"
            "\r\n"
            "[toolpathburn]\r\n"
            "Recent=new.nvx`old.nvx\r\n"
            "\r\n"
            "[Plate]\r\n"
            "Length0=1000\r\n");

  IniFile reread;
  ASSERT_TRUE(reread.Load(file));
  EXPECT_EQ(reread.Read("toolpathburn", "recent"), "new.nvx`old.nvx");
  EXPECT_EQ(reread.Read("Options", "FontName"), "Courier");
  EXPECT_EQ(reread.Read("Plate", "Length0"), "1000");

  // Nothing but the file itself is left in the folder.
  std::vector<std::string> names;
  // No temporary or backup file may remain beside the settings file after the writes.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"settings.ini"});
}

// Write builds the new content in a file named with .new after the settings name. When that cannot
// be made, Write returns false and the old file keeps every byte.
TEST(IniFileTest, FailedWriteLeavesTheOldFileWhole) {
  test::TempFolder folder;
  const std::string original = "[Options]\r\nGravityField=8\r\n";
  const std::filesystem::path file = folder.Write("settings.ini", original);
  // The temporary file cannot be made where a folder of its name stands.
  std::filesystem::create_directory(folder / "settings.ini.new");
  IniFile ini;
  ASSERT_TRUE(ini.Load(file));
  EXPECT_FALSE(ini.Write("Options", "GravityField", "12"));
  EXPECT_EQ(test::ReadFileBytes(file), original);
}

// ---------------------------------------------------------------------------------------------
// NumericPrefix

TEST(NumericPrefixTest, ReadsTheNumberAtTheStartOfATextOnly) {
  struct Case {
    std::string text;
    std::optional<double> expected;
  };
  // A number may follow blanks, tabs and a sign, needs a digit on one side of its point, and takes
  // an exponent only when digits follow it. So 1e reads as 1, and a comma ends the number. No
  // leading number, nan, inf, an out-of-range 1e400 and a leading NUL all give nullopt.
  const Case cases[] = {
      {"12", 12},         {"12abc", 12},      {" \t-3.5e2x", -350}, {"+7", 7},
      {".5", 0.5},        {"5.", 5},          {"1e", 1},            {"2E+1", 20},
      {"1,5", 1},         {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt},
      {".", std::nullopt}, {"e5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"1e400", std::nullopt}, {"\0"s + "5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(NumericPrefix(c.text), c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// ReadOptions

#define FIELD(name) [](const Options& o) { return static_cast<double>(o.name); }

// One key read through ReadOptions. The field function turns the member under test into a double,
// so booleans, integers and decimals share one table.
struct OptionCase {
  const char* section;
  const char* key;
  std::optional<std::string> text;  // nothing: the key is not in the file
  double expected;
  double (*field)(const Options&);
};

// Writes the bytes as the settings file in a fresh folder and reads Options from it, resolving
// folder keys against programFolder.
Options ReadOptionsFrom(const std::string& bytes, const std::filesystem::path& programFolder) {
  test::TempFolder folder;
  IniFile ini;
  ini.Load(folder.Write(kSettingsName, bytes));
  return ReadOptions(ini, programFolder);
}

TEST(ReadOptionsTest, DefaultsAndTheRulesForZeroAndBadValues) {
  // Numeric keys keep their default for a missing, zero, empty, non-numeric or overflowing value,
  // and take the leading number of a text such as 12 pixels. MaximumChains is accepted up to
  // 1000000 and MaximumElements up to 32765. AxesDotted turns off only for 0 or a negative,
  // ReverseSliders takes Yes or 1, and ShowOutline takes TRUE or -1 but not Yes. DXFText in
  // ToolPathBurn also sets DXFPolyline. For ErrorSound, 15 and -20 give 0, 47 and 47.9 give 32, 48
  // gives 48, and 100 gives 64.
  const OptionCase cases[] = {
      {"Options", "GravityField", std::nullopt, 8, FIELD(GravityField)},
      {"Options", "GravityField", "0", 8, FIELD(GravityField)},
      {"Options", "GravityField", "", 8, FIELD(GravityField)},
      {"Options", "GravityField", "abc", 8, FIELD(GravityField)},
      {"Options", "GravityField", "1e400", 8, FIELD(GravityField)},
      {"Options", "GravityField", "12 pixels", 12, FIELD(GravityField)},
      {"ToolPathBurn", "MaximumChains", "1000001", 99, FIELD(MaximumChains)},
      {"ToolPathBurn", "MaximumChains", "1000000", 1000000, FIELD(MaximumChains)},
      {"ToolPathBurn", "MaximumChains", "100000", 100000, FIELD(MaximumChains)},
      {"ToolPathBurn", "MaximumChains", "0", 99, FIELD(MaximumChains)},
      {"ToolPathBurn", "MaximumChains", "-5", 99, FIELD(MaximumChains)},
      {"ToolPathBurn", "MaximumChains", "250", 250, FIELD(MaximumChains)},
      {"Options", "MaximumElements", "40000", 2000, FIELD(MaximumElements)},
      {"Options", "MaximumElements", "32766", 2000, FIELD(MaximumElements)},
      {"Options", "MaximumElements", "32765", 32765, FIELD(MaximumElements)},
      {"Options", "MaximumElements", "0", 2000, FIELD(MaximumElements)},
      {"Options", "MaximumElements", "-1", 2000, FIELD(MaximumElements)},
      {"Options", "MaximumElements", "5000", 5000, FIELD(MaximumElements)},
      {"Options", "AxesDotted", std::nullopt, 1, FIELD(AxesDotted)},
      {"Options", "AxesDotted", "0", 0, FIELD(AxesDotted)},
      {"Options", "AxesDotted", "-1", 0, FIELD(AxesDotted)},
      {"Options", "AxesDotted", "2", 1, FIELD(AxesDotted)},
      {"Options", "AxesDotted", "abc", 1, FIELD(AxesDotted)},
      {"Options", "AxesDotted", "", 1, FIELD(AxesDotted)},
      {"Options", "ReverseSliders", std::nullopt, 0, FIELD(ReverseSliders)},
      {"Options", "ReverseSliders", "Yes", 1, FIELD(ReverseSliders)},
      {"Options", "ReverseSliders", "1", 1, FIELD(ReverseSliders)},
      {"Options", "ReverseSliders", "No", 0, FIELD(ReverseSliders)},
      {"Options", "ReverseSliders", "0", 0, FIELD(ReverseSliders)},
      {"ToolPathBurn", "DXFText", "True", 1, FIELD(DXFText)},
      {"ToolPathBurn", "DXFText", "True", 1, FIELD(DXFPolyline)},
      {"ToolPathBurn", "DXFText", "False", 0, FIELD(DXFPolyline)},
      {"Options", "DXFPolyline", "1", 1, FIELD(DXFPolyline)},
      {"ToolPathBurn", "BackPlotDelay", std::nullopt, 0.1, FIELD(BackPlotDelay)},
      {"ToolPathBurn", "BackPlotDelay", "0", 0.1, FIELD(BackPlotDelay)},
      {"ToolPathBurn", "BackPlotDelay", "-2", 0.1, FIELD(BackPlotDelay)},
      {"ToolPathBurn", "BackPlotDelay", "0.5", 0.5, FIELD(BackPlotDelay)},
      {"ToolPathBurn", "ChainingTolerance", "0", 0.001, FIELD(ChainingTolerance)},
      {"ToolPathBurn", "ChainingTolerance", "0.01", 0.01, FIELD(ChainingTolerance)},
      {"ToolPathBurn", "ExpandPecking", std::nullopt, 1, FIELD(ExpandPecking)},
      {"ToolPathBurn", "ExpandPecking", "", 1, FIELD(ExpandPecking)},
      {"ToolPathBurn", "ExpandPecking", "0", 0, FIELD(ExpandPecking)},
      {"ToolPathBurn", "ZFeedPercentage", "0", 0.25, FIELD(ZFeedPercentage)},
      {"ToolPathBurn", "Scale", "0", 2, FIELD(Scale)},
      {"ToolPathBurn", "Scale", "5", 5, FIELD(Scale)},
      {"ToolPathBurn", "MemoriseTools", std::nullopt, 1, FIELD(MemoriseTools)},
      {"ToolPathBurn", "MemoriseTools", "0", 0, FIELD(MemoriseTools)},
      {"ToolPathBurn", "MemoriseTools", "abc", 1, FIELD(MemoriseTools)},
      {"Options", "ArcDrawStep", "0", 0.25, FIELD(ArcDrawStep)},
      {"Options", "ChordalDeviation", "0", 0.1, FIELD(ChordalDeviation)},
      {"Options", "MaximumRad", "0", 100000, FIELD(MaximumRad)},
      {"Options", "PrinterScaleModifier", std::nullopt, 205, FIELD(PrinterScaleModifier)},
      {"Options", "PrinterScaleModifier", "150", 150, FIELD(PrinterScaleModifier)},
      {"Options", "ErrorSound", std::nullopt, 32, FIELD(ErrorSound)},
      {"Options", "ErrorSound", "47", 32, FIELD(ErrorSound)},
      {"Options", "ErrorSound", "47.9", 32, FIELD(ErrorSound)},
      {"Options", "ErrorSound", "48", 48, FIELD(ErrorSound)},
      {"Options", "ErrorSound", "15", 0, FIELD(ErrorSound)},
      {"Options", "ErrorSound", "100", 64, FIELD(ErrorSound)},
      {"Options", "ErrorSound", "-20", 0, FIELD(ErrorSound)},
      {"Options", "LineStyle", std::nullopt, 1, FIELD(LineStyle)},
      {"Options", "LineStyle", "False", 0, FIELD(LineStyle)},
      {"Options", "ShowOutline", "TRUE", 1, FIELD(ShowOutline)},
      {"Options", "ShowOutline", "-1", 1, FIELD(ShowOutline)},
      {"Options", "ShowOutline", "Yes", 0, FIELD(ShowOutline)},
      {"Options", "HideMenus", "True", 1, FIELD(HideMenus)},
      {"Options", "WaitMouseUp", "x", 1, FIELD(WaitMouseUp)},
      {"Options", "WaitMouseUp", "", 0, FIELD(WaitMouseUp)},
      {"ToolPathMill", "ShowMinimumZ", "0", 1, FIELD(ShowMinimumZ)},
      {"Options", "LockMenu", "1", 1, FIELD(LockMenu)},
      {"Options", "AllowDosInput", "abc", 0, FIELD(AllowDosInput)},
  };
  // The program folder only matters for folder keys, so one is shared by all cases.
  test::TempFolder program;
  for (const OptionCase& c : cases) {
    SCOPED_TRACE("["s + c.section + "] " + c.key + (c.text ? "=" + *c.text : " missing"));
    // Each case is a one-section file. A nullopt text leaves the key out, so the value for a
    // missing key is checked.
    std::string bytes = "["s + c.section + "]\r\n";
    if (c.text) bytes += c.key + "="s + *c.text + "\r\n";
    EXPECT_DOUBLE_EQ(c.field(ReadOptionsFrom(bytes, program.path())), c.expected);
  }
}

// An empty FontName keeps Arial, as the other text values do when absent, and Recent defaults to
// empty. Set values are taken as written, spaces and backquote included.
TEST(ReadOptionsTest, TextValuesKeepTheirDefaultWhenEmpty) {
  test::TempFolder program;
  const Options defaults = ReadOptionsFrom("[Options]\r\nFontName=\r\n", program.path());
  EXPECT_EQ(defaults.FontName, "Arial");
  EXPECT_EQ(defaults.MachiningFonts, "Text,Roman,Solid");
  EXPECT_EQ(defaults.DataFile, "MILL");
  EXPECT_EQ(defaults.Recent, "");

  const Options set = ReadOptionsFrom(
      "[Options]\r\nFontName=Courier New\r\nMachiningFonts=Roman\r\n"
      "[ToolPathBurn]\r\nDataFile=TOOLS\r\nRecent=a.nvx`b.nvx\r\n",
      program.path());
  EXPECT_EQ(set.FontName, "Courier New");
  EXPECT_EQ(set.MachiningFonts, "Roman");
  EXPECT_EQ(set.DataFile, "TOOLS");
  EXPECT_EQ(set.Recent, "a.nvx`b.nvx");
}

// Folder keys end with exactly one '/', backslashes become '/', and absolute names stand as given.
// Relative names are joined to the program folder. A missing or empty geometry folder means NVX
// under the program folder, and a missing temporary folder means the program folder itself.
TEST(ReadOptionsTest, FoldersAreResolvedFromTheProgramFolderAndEndWithASeparator) {
  test::TempFolder program;
  const std::string p = program.path().string();
  struct Case {
    const char* section;
    const char* key;
    std::string Options::*field;
    std::optional<std::string> text;
    std::string expected;
  };
  constexpr char kBurn[] = "ToolPathBurn";
  constexpr char kGeometry[] = "NORVPathDirectory";
  constexpr char kTemporary[] = "TemporaryDirectory";
  const Case cases[] = {
      {kBurn, kGeometry, &Options::NORVPathDirectory, std::nullopt, p + "/NVX/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "", p + "/NVX/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "Parts", p + "/Parts/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "Parts\\", p + "/Parts/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "Parts\\2024", p + "/Parts/2024/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "/srv/parts", "/srv/parts/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "/srv/parts/", "/srv/parts/"},
      {kBurn, kGeometry, &Options::NORVPathDirectory, "\\srv\\parts\\", "/srv/parts/"},
      {"Options", kTemporary, &Options::TemporaryDirectory, std::nullopt, p + "/"},
      {"Options", kTemporary, &Options::TemporaryDirectory, "work", p + "/work/"},
      {"Options", kTemporary, &Options::TemporaryDirectory, "/var/tmp", "/var/tmp/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.text ? "=" + *c.text : " missing"));
    const std::string file = "["s + c.section + "]\r\n" + (c.text ? c.key + "="s + *c.text + "\r\n" : ""s);
    EXPECT_EQ(ReadOptionsFrom(file, program.path()).*c.field, c.expected);
    // A program folder passed with its trailing separator must give the same path, with no doubled
    // '/'.
    EXPECT_EQ(ReadOptionsFrom(file, p + "/").*c.field, c.expected) << "program folder given with its separator";
  }
}

// ---------------------------------------------------------------------------------------------
// Per-user values

UserValues ReadUserFrom(const std::string& bytes) {
  // Reads the per-user values from a store written in a fresh folder, taking layer values from its
  // Layer section.
  test::TempFolder folder;
  IniFile store;
  store.Load(folder.Write("user.ini", bytes));
  return ReadUserValues(store, "Layer");
}

TEST(UserValuesTest, EmptyStoreGivesTheDefaults) {
  const UserValues v = ReadUserFrom("");
  EXPECT_FALSE(v.display.Simple);
  EXPECT_FALSE(v.display.DosStyle);
  EXPECT_FALSE(v.display.ToolTips);
  EXPECT_FALSE(v.display.AutoFitOff);
  EXPECT_FALSE(v.display.ScrollOn);
  // Without stored placement keys the state is Normal and placementStored stays false.
  EXPECT_EQ(v.placement.state, WindowPlacement::State::Normal);
  EXPECT_FALSE(v.placementStored);

  // Default colours for entries 16 to 23 in turn.
  const std::uint32_t colours[] = {Rgb(0, 192, 192),  Rgb(224, 224, 128), Rgb(192, 32, 224),
                                   Rgb(192, 192, 192), Rgb(96, 160, 224),  Rgb(224, 96, 128),
                                   Rgb(128, 160, 128), Rgb(128, 96, 128)};
  for (int n = 16; n <= 23; ++n) EXPECT_EQ(v.colours[n], colours[n - 16]) << "colour " << n;
  // Rgb puts red in the low byte and blue in the high byte, so 192,192,192 packs to 0xC0C0C0.
  EXPECT_EQ(Rgb(192, 192, 192), 0xC0C0C0u);
  EXPECT_EQ(Rgb(96, 160, 224), 0xE0A060u) << "red is the low byte";

  EXPECT_EQ(v.annotation.HatchSpacing, 5);
  EXPECT_EQ(v.annotation.HatchAngle, 45);
  EXPECT_EQ(v.annotation.DimHeight, 10);
  EXPECT_EQ(v.annotation.DimPlaces, 3);
  // By default layer n is named Layer n and takes colour n.
  for (int n = 0; n < kLayerCount; ++n) {
    EXPECT_EQ(v.layerNames[static_cast<std::size_t>(n)], "Layer " + std::to_string(n));
    EXPECT_EQ(v.layerColours[static_cast<std::size_t>(n)], n);
  }
  EXPECT_EQ(v.currentLayer, 0);
}

TEST(UserValuesTest, StoredValuesAndTheirSpecialMeanings) {
  // Display flags here are stored as TRUE, True, 1 and -1, and AutoFit=1 sets AutoFitOff. Size=2
  // means maximised, and the stored placement keys set placementStored. LayerOn picks the current
  // layer, and nName and nColour name and colour layer n.
  const UserValues v = ReadUserFrom(
      "[Display]\r\nSimple=TRUE\r\nDosStyle=True\r\nToolTips=1\r\nAutoFit=1\r\nScrollOn=-1\r\n"
      "Size=2\r\nTop=100\r\nLeft=200\r\nWidth=3000\r\nHeight=4000\r\n"
      "[Colour]\r\nDisplay=1\r\nStop=0\r\nChain=255\r\n"
      "[Options]\r\nHatchSpacing=0\r\nHatchAngle=30\r\nDimHeight=2.5\r\n"
      "[Layer]\r\nLayerOn=3\r\n3Name=Cut\r\n3Colour=12\r\n4Colour=16\r\n");
  EXPECT_TRUE(v.display.Simple);
  EXPECT_TRUE(v.display.DosStyle);
  EXPECT_TRUE(v.display.ToolTips);
  EXPECT_TRUE(v.display.AutoFitOff);
  EXPECT_TRUE(v.display.ScrollOn);
  EXPECT_EQ(v.placement.state, WindowPlacement::State::Maximised);
  EXPECT_TRUE(v.placementStored);
  EXPECT_EQ(v.placement.top, 100);
  EXPECT_EQ(v.placement.left, 200);
  EXPECT_EQ(v.placement.width, 3000);
  EXPECT_EQ(v.placement.height, 4000);

  EXPECT_EQ(v.colours[19], 0u) << "paper stored as 1 is black";
  EXPECT_EQ(v.colours[16], 0u) << "any other colour stored as 0 is black";
  EXPECT_EQ(v.colours[17], 255u);
  EXPECT_EQ(v.annotation.HatchSpacing, 5) << "a stored 0 keeps the default";
  EXPECT_EQ(v.annotation.HatchAngle, 30);
  EXPECT_EQ(v.annotation.DimHeight, 2.5);

  EXPECT_EQ(v.currentLayer, 3);
  EXPECT_EQ(v.layerNames[3], "Cut");
  EXPECT_EQ(v.layerColours[3], 12);
  EXPECT_EQ(v.layerColours[4], 4) << "not a colour number: the layer's default";
}

// Plate lists come from the settings file, indexed by the digits after Length, Width, Material and
// Thickness, with values kept as text. Plate values come from the per-user store, where a missing
// or non-numeric key gives 0.
TEST(UserValuesTest, PlateListsAndPlateValues) {
  test::TempFolder folder;
  IniFile settings;
  settings.Load(folder.Write("settings.ini",
                             "[Plate]\r\nLength0=2000\r\nWidth20=1000\r\nMaterial3=Steel;7.85\r\nLength21=9\r\n"));
  const PlateLists lists = ReadPlateLists(settings);
  EXPECT_EQ(lists.length[0], "2000");
  EXPECT_EQ(lists.width[20], "1000");
  EXPECT_EQ(lists.material[3], "Steel;7.85");
  EXPECT_EQ(lists.thickness[0], "");

  IniFile store;
  store.Load(folder.Write("user.ini", "[PDDisplay]\r\nTop=300\r\n[Plate]\r\nLength=2500.5\r\nYScrap=abc\r\n"));
  const PlateUserValues plate = ReadPlateUserValues(store);
  EXPECT_EQ(plate.windowTop, 300);
  EXPECT_EQ(plate.windowLeft, 0);
  EXPECT_EQ(plate.length, 2500.5);
  EXPECT_EQ(plate.yScrap, 0) << "not a number: no value";
}

// AutoFit and ToolTips are on only for 1, while Simple is on for any non-zero number or True.
// False, 0 and empty leave all three off.
TEST(UserValuesTest, DisplayTogglesAndPaperColourTable) {
  struct Case {
    std::string stored;
    bool autoFitOff;
    bool toolTips;
    bool simple;
  };
  const Case cases[] = {
      {"1", true, true, true},    {"0", false, false, false},  {"", false, false, false},
      {"True", false, false, true}, {"False", false, false, false}, {"2", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored \"" + c.stored + "\"");
    const UserValues v = ReadUserFrom("[Display]\r\nAutoFit=" + c.stored + "\r\nToolTips=" + c.stored +
                                      "\r\nSimple=" + c.stored + "\r\n");
    EXPECT_EQ(v.display.AutoFitOff, c.autoFitOff);
    EXPECT_EQ(v.display.ToolTips, c.toolTips);
    EXPECT_EQ(v.display.Simple, c.simple);
  }

  struct Paper {
    std::string stored;
    std::uint32_t expected;
  };
  // The paper colour reads as the stored value less one: 1 gives black and 16777216 gives
  // 0xFFFFFF. Zero, empty, non-numeric and negative values keep the grey default, as does
  // 16777218, which lies past the 24-bit range after the subtraction.
  const Paper papers[] = {
      {"0", Rgb(192, 192, 192)}, {"", Rgb(192, 192, 192)}, {"abc", Rgb(192, 192, 192)},
      {"-5", Rgb(192, 192, 192)}, {"1", 0u},               {"16777216", 0xFFFFFFu},
      {"16777218", Rgb(192, 192, 192)},
  };
  for (const Paper& p : papers) {
    SCOPED_TRACE("paper stored \"" + p.stored + "\"");
    EXPECT_EQ(ReadUserFrom("[Colour]\r\nDisplay=" + p.stored + "\r\n").colours[19], p.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST(PathsTest, ChoosesTheSettingsFileAndTheTextFileWithTheSameBaseName) {
  struct Case {
    const char* name;
    std::vector<std::string> present;
    std::string settings;
    std::string text;
  };
  // The plain INI wins when present, and the -USA one is used only when it is the sole one. The
  // text file takes the chosen INI's base name whether or not it exists, so a lone -USA text file
  // changes nothing. Names found on disk keep their letter case, while a text name not found is
  // built in the standard spelling.
  const Case cases[] = {
      {"neither", {}, "Geometry NVX-V3.INI", "Geometry NVX-V3.RC"},
      {"plain only", {"Geometry NVX-V3.INI"}, "Geometry NVX-V3.INI", "Geometry NVX-V3.RC"},
      {"USA only", {"Geometry NVX-V3-USA.INI"}, "Geometry NVX-V3-USA.INI", "Geometry NVX-V3-USA.RC"},
      {"both", {"Geometry NVX-V3.INI", "Geometry NVX-V3-USA.INI"}, "Geometry NVX-V3.INI",
       "Geometry NVX-V3.RC"},
      {"USA text file only", {"Geometry NVX-V3-USA.RC"}, "Geometry NVX-V3.INI", "Geometry NVX-V3.RC"},
      {"other letter case", {"geometry nvx-v3.ini", "GEOMETRY NVX-V3.rc"}, "geometry nvx-v3.ini",
       "GEOMETRY NVX-V3.rc"},
      {"USA in other letter case", {"Geometry NVX-V3-usa.ini"}, "Geometry NVX-V3-usa.ini",
       "Geometry NVX-V3-USA.RC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder program;
    test::TempFolder user;
    for (const std::string& name : c.present) program.Write(name, "[Options]\r\n");
    const Paths paths = ChoosePaths(program.path(), user.path());
    EXPECT_EQ(paths.programFolder, program.path());
    EXPECT_EQ(paths.settingsFile, program / c.settings);
    EXPECT_EQ(paths.textFile, program / c.text);
    // The per-user store lies directly in the user folder.
    EXPECT_EQ(paths.userStoreFile.parent_path(), user.path());
  }
}

// A folder under the plain settings name is not a file, so the -USA file is chosen.
TEST(PathsTest, ASettingsFileThatIsAFolderCountsAsMissing) {
  test::TempFolder program;
  test::TempFolder user;
  std::filesystem::create_directory(program / "Geometry NVX-V3.INI");
  program.Write("Geometry NVX-V3-USA.INI", "");
  EXPECT_EQ(ChoosePaths(program.path(), user.path()).settingsFile, program / "Geometry NVX-V3-USA.INI");
}

// Matches the name without regard to case and returns the entry as spelt on disk. A folder of that
// name, a missing file and a missing folder all give an empty path.
TEST(PathsTest, FindFileNoCase) {
  test::TempFolder folder;
  folder.Write("PPRC32.EXE", "");
  folder.Write("hpglconv.exe", "");
  std::filesystem::create_directory(folder / "SHPWIZ32.EXE");
  EXPECT_EQ(FindFileNoCase(folder.path(), "PPRC32.EXE"), folder / "PPRC32.EXE");
  EXPECT_EQ(FindFileNoCase(folder.path(), "pprc32.exe"), folder / "PPRC32.EXE");
  EXPECT_EQ(FindFileNoCase(folder.path(), "HPGLCONV.EXE"), folder / "hpglconv.exe");
  EXPECT_TRUE(FindFileNoCase(folder.path(), "SHPWIZ32.EXE").empty()) << "a folder is not a program";
  EXPECT_TRUE(FindFileNoCase(folder.path(), "NCEDIT.EXE").empty());
  EXPECT_TRUE(FindFileNoCase(folder / "no such folder", "PPRC32.EXE").empty());
}

// ---------------------------------------------------------------------------------------------
// Start-up on damaged files

// Bytes no editor would write: each case is used as the settings file and the per-user store.
std::vector<std::pair<std::string, std::string>> GarbageFiles() {
  // A fixed seed keeps the random bytes the same on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::string binary(64 * 1024, '\0');
  for (char& c : binary) c = static_cast<char>(random() & 0xFF);
  const std::string hugeLine(1024 * 1024, 'x');
  // Every key below keeps its default for a value that is not a number.
  const std::vector<std::string> keys = {
      "GravityField", "MaximumChains", "MaximumElements", "Scale", "AxesDotted", "ErrorSound",
      "BackPlotDelay", "Size", "Width", "LayerOn", "0Colour", "Display", "Stop", "HatchSpacing",
      "Simple", "AutoFit"};
  // Writes every key with the same value into each of the five sections, so the value is met
  // wherever a key is read from.
  auto everywhere = [](const std::vector<std::string>& names, const std::string& value) {
    std::string out;
    for (const char* section : {"Options", "ToolPathBurn", "Display", "Colour", "Layer"}) {
      out += "["s + section + "]\r\n";
      for (const std::string& key : names) out += key + "=" + value + "\r\n";
    }
    return out;
  };
  // Each entry pairs a trace name with file bytes. The unterminated section case stores only zeros
  // or keys outside their own section. The nameless keys case has empty key and section names, so
  // neither case may change a default.
  return {
      {"random bytes", binary},
      {"NUL bytes", std::string(4096, '\0')},
      {"NUL before the number", everywhere(keys, "\0"s + "5")},
      {"a 1 MB line", "[Options]\r\n" + hugeLine + "\r\n[" + hugeLine + "\r\nGravityField=" + hugeLine},
      {"a 1 MB number", [] {
         // Keys that keep their default for a number too large for them as well.
         const std::string n(1024 * 1024, '9');
         // A 1 MiB run of nines overflows a double, so each of these keys meets a value too large
         // for it.
         return "[Options]\r\nMaximumElements=" + n + "\r\n[ToolPathBurn]\r\nMaximumChains=" + n +
                "\r\n[Display]\r\nSize=" + n + "\r\nWidth=" + n + "\r\n[Colour]\r\nDisplay=" + n +
                "\r\nStop=" + n + "\r\n[Layer]\r\nLayerOn=" + n + "\r\n0Colour=" + n + "\r\n";
       }()},
      {"1e400", everywhere(keys, "1e400")},
      {"nan", everywhere(keys, "nan")},
      {"-inf", everywhere(keys, "-inf")},
      {"unterminated section",
       "[Options]\r\nGravityField=0\r\n[unterminated\r\nScale=0\r\n[Options\r\nMaximumChains=9000\r\n"},
      {"keys without names", "[Options]\r\n=novalue\r\n=\r\n==5\r\n[]\r\n=3\r\n"},
      {"only line ends", "\r\r\r\n\n\n\r\n[\r\n]\r\n"},
  };
}

// Runs StartUp, OpenCommandLineFile with no file name, then FinishStartUp, in that order, with the
// settings file and the per-user store holding the same garbage. It checks that options, user
// values, layers, menus, the element store and the file name all hold their defaults, and that no
// message reached the platform.
TEST(DamagedFilesTest, StartUpKeepsEveryDefault) {
  for (const auto& [name, bytes] : GarbageFiles()) {
    SCOPED_TRACE(name);
    test::TempFolder program;
    test::TempFolder user;
    program.Write(kSettingsName, bytes);
    user.Write("user.ini", bytes);
    test::ScriptedPlatform platform;
    Workspace ws(platform);
    StartUp(ws, program.path(), user.path());
    ASSERT_EQ(ws.paths.userStoreFile, user / "user.ini") << "the garbage must be what is read";
    OpenCommandLineFile(ws, "");
    FinishStartUp(ws);

    const Options& o = ws.options;
    EXPECT_EQ(o.GravityField, 8);
    EXPECT_EQ(o.MaximumChains, 99);
    EXPECT_EQ(o.MaximumElements, 2000);
    EXPECT_EQ(o.Scale, 2);
    EXPECT_TRUE(o.AxesDotted);
    EXPECT_EQ(o.ErrorSound, 32);
    EXPECT_EQ(o.BackPlotDelay, 0.1);
    // The folders fall back to the program folder with a '/' appended, and to NVX under it.
    EXPECT_EQ(o.TemporaryDirectory, program.path().string() + "/");
    EXPECT_EQ(o.NORVPathDirectory, program.path().string() + "/NVX/");

    const UserValues& u = ws.user;
    EXPECT_EQ(u.placement.state, WindowPlacement::State::Normal);
    // 9585 is the width used when no valid width is stored.
    EXPECT_EQ(u.placement.width, 9585);
    EXPECT_EQ(u.colours[19], Rgb(192, 192, 192));
    EXPECT_EQ(u.colours[16], Rgb(0, 192, 192));
    EXPECT_EQ(u.annotation.HatchSpacing, 5);
    EXPECT_EQ(ws.layers.CurrentLayer, 0);
    EXPECT_EQ(ws.layers.LayerColour[0], 0);
    EXPECT_EQ(ws.layers.LayerName[0], "Layer 0");
    // The short menu stays unchecked and auto-fit stays on, as with an empty store.
    EXPECT_FALSE(ws.menus.Checked("mnuWShortMenu"));
    EXPECT_TRUE(ws.AutoFit());
    // A workspace that started on garbage still ends with an element count of 10 and the untitled
    // file name.
    EXPECT_EQ(ws.store.ElementCount, 10);
    EXPECT_EQ(ws.currentFileName, "Untitled.nvx");
    EXPECT_TRUE(platform.Messages().empty());
  }
}

}  // namespace
}  // namespace nvx
