// Where the sibling programs are found: the program folder in any letter case, with or without
// ".EXE", or the [Programs] entry of the settings file; and the menu items hidden without them.
#include "core/LauncherPrograms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Startup.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

// One lookup of TPEDIT32.EXE: files to install, [Programs] lines, and whether and where the
// program must be found.
struct LookupCase {
  const char* name;
  std::vector<std::string> files;  // installed in the program folder ("tools/x" makes the folder)
  std::string programs;            // the [Programs] section's lines
  // When false, expected is still compared: it is the path the lookup names even though no file is
  // there.
  bool found;
  std::string expected;            // the file found, relative to the program folder or absolute
};

// The program folder's own name stands for "$" in `expected` and `programs`.
const LookupCase kLookups[] = {
    {"table_name", {"TPEDIT32.EXE"}, "", true, "TPEDIT32.EXE"},
    {"lower_case_without_extension", {"tpedit32"}, "", true, "tpedit32"},
    {"mixed_case_with_extension", {"Tpedit32.exe"}, "", true, "Tpedit32.exe"},
    {"native_build_preferred", {"TPEDIT32.EXE", "tpedit32"}, "", true, "tpedit32"},
    {"missing", {"SERCOM32.EXE"}, "", false, "TPEDIT32.EXE"},
    {"longer_name_is_another_file", {"tpedit32.exe.bak", "tpedit321"}, "", false, "TPEDIT32.EXE"},
    {"absolute_entry", {"tools/editor"}, "TPEDIT32.EXE=$/tools/editor", true, "tools/editor"},
    {"relative_entry_with_backslash", {"tools/editor"}, "TPEDIT32.EXE=tools\\editor", true, "tools/editor"},
    {"entry_key_in_any_case", {"tools/editor"}, "tpedit32.exe=tools/editor", true, "tools/editor"},
    {"entry_for_another_program_ignored", {"tpedit32"}, "SERCOM32.EXE=tools/terminal", true, "tpedit32"},
    {"entry_naming_a_missing_file_decides", {"TPEDIT32.EXE"}, "TPEDIT32.EXE=tools/gone", false, "tools/gone"},
    {"empty_entry_searches_the_folder", {"tpedit32"}, "TPEDIT32.EXE=", true, "tpedit32"},
    {"entry_with_blanks_and_quotes", {"my tools/it's \"the\" editor"}, "TPEDIT32.EXE=my tools/it's \"the\" editor",
     true, "my tools/it's \"the\" editor"},
};

// Replaces every occurrence of what. The next search starts after the inserted text, so text
// inside with is never rescanned; for example, "$/tools" with "$" replaced by "/tmp/p" gives
// "/tmp/p/tools".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsTheInstalledProgram) {
  const LookupCase& c = GetParam();
  test::TempFolder program;
  for (const std::string& file : c.files) {
    fs::create_directories((program / file).parent_path());
    program.Write(file, "#!/bin/sh\n");
  }
  program.Write("settings.INI", "[Programs]\r\n" + Replace(c.programs, "$", program.path().string()) + "\r\n");
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  ws.paths.programFolder = program.path();
  ws.settings.Load(program / "settings.INI");

  const SiblingLocation location = LocateSiblingProgram(ws, "TPEDIT32.EXE");
  EXPECT_EQ(location.found, c.found);
  EXPECT_EQ(location.file, program / c.expected);
  EXPECT_EQ(SiblingProgramFound(ws, sibling_slot::kToolpathEditor), c.found);
}

// The case's name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Siblings, LookupTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

// Directories named like either spelling of the program do not count; only files are found.
TEST(LookupTest, AFolderWithTheProgramsNameIsNoProgram) {
  test::TempFolder program;
  fs::create_directory(program / "tpedit32");
  fs::create_directory(program / "TPEDIT32.EXE");
  test::ScriptedPlatform platform;
  Workspace ws(platform);
  ws.paths.programFolder = program.path();
  EXPECT_FALSE(LocateSiblingProgram(ws, "TPEDIT32.EXE").found);
}

// Slot numbers map to a file name, a window title, which may be empty, and the kind of argument
// passed at launch.
TEST(SiblingTableTest, SlotsCarryTheirProgramsTitlesAndArguments) {
  struct Row {
    int slot;
    const char* file;
    const char* title;
    SiblingArgument argument;
  };
  const Row rows[] = {
      {0, "PPRC32.EXE", "NORVPost", SiblingArgument::None},
      {1, "STDSHP32.EXE", "", SiblingArgument::MachineKind},
      {2, "SHPWIZ32.EXE", "", SiblingArgument::MachineKind},
      {3, "HPGLCONV.EXE", "HPGL2QTP", SiblingArgument::None},
      {5, "TPEDIT32.EXE", "", SiblingArgument::ToolpathFile},
      {6, "SERCOM32.EXE", "CNC Terminal", SiblingArgument::None},
      {7, "NCEDIT.EXE", "CNC Note Pad", SiblingArgument::None},
      {8, "GCIMP32.EXE", "GCODE to NORV", SiblingArgument::None},
      {9, "GBRIMP.EXE", "", SiblingArgument::None},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    const SiblingProgram* sibling = SiblingOfSlot(row.slot);
    ASSERT_NE(sibling, nullptr);
    EXPECT_STREQ(sibling->fileName, row.file);
    EXPECT_STREQ(sibling->windowTitle, row.title);
    EXPECT_EQ(sibling->argument, row.argument);
  }
  // -1 and 10 lie outside the table, and slot 4 has no program.
  for (int slot : {-1, 4, 10}) EXPECT_EQ(SiblingOfSlot(slot), nullptr) << slot;
}

// Start-up hides the File items of missing programs, also where [Programs] names them; the
// post processor's item stays, as this program has a post processor window of its own.
TEST(SiblingMenuTest, StartUpHidesItemsByWhereTheProgramsAreFound) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string settings;
    bool hpgl, shapes;  // File > HPGL to Cnk; File > Shape Macro and Shape Wizard
  };
  // entry_elsewhere shows the HPGL item but not the shape items, since no shape program is
  // installed. In entry_to_a_missing_file, the entry wins over the HPGLCONV.EXE present in the
  // folder, so the item is hidden.
  const Case cases[] = {
      {"nothing_installed", {}, "", false, false},
      {"native_names", {"hpglconv", "shpwiz32"}, "", true, true},
      {"entry_elsewhere", {"bin/hpgl"}, "[Programs]\r\nHPGLCONV.EXE=bin/hpgl\r\n", true, false},
      {"entry_to_a_missing_file", {"HPGLCONV.EXE"}, "[Programs]\r\nHPGLCONV.EXE=bin/none\r\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder program, user;
    for (const std::string& file : c.files) {
      fs::create_directories((program / file).parent_path());
      program.Write(file, "program");
    }
    // Written in every case, empty when the case has no entries.
    program.Write("Geometry NVX-V3.INI", c.settings);
    test::ScriptedPlatform platform;
    Workspace ws(platform);
    StartUp(ws, program.path(), user.path());
    EXPECT_EQ(ws.menus.Find("mnuFHpgl")->Visible(), c.hpgl);
    // Both shape items show in native_names with only shpwiz32 installed, so one flag checks both.
    EXPECT_EQ(ws.menus.Find("mnuFShapeMacro")->Visible(), c.shapes);
    EXPECT_EQ(ws.menus.Find("mnuFShapeWizard")->Visible(), c.shapes);
    EXPECT_TRUE(ws.menus.Find("mnuFPostProcessor")->Visible());
  }
}

}  // namespace
}  // namespace nvx
