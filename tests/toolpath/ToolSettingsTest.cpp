// The ToolPath window's entries and ToolData, their store, and the choice of the toolpath file
// with its questions, answered from a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/ToolSettings.h"
#include "toolpath/ToolpathButton.h"
#include "toolpath/ToolpathFileChoice.h"
#include "toolpath/ToolpathHeader.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using test::ShownEvent;

// ---- The program entry ----

struct ProgramCase {
  // The text as typed into the program box.
  const char* name;
  const char* text;
  // Expected number: the numeric prefix of the text, or 0 when the text does not begin with a
  // number.
  double number;
  // Expected comment: everything from the first bracket on, with all brackets removed.
  const char* comment;
};

// Traced from these cases: "  7.5(a(b)c) d" gives 7.5 and "abc d", because every bracket is
// removed, nested ones included. "O100 (x)" gives 0 because a letter comes before the number.
// Words with no bracket are not a comment, and an unclosed bracket still opens one.
const ProgramCase kProgramCases[] = {
    {"number_and_comment", "123 (12mm Slot Drill)", 123, "12mm Slot Drill"},
    {"empty", "", 0, ""},
    {"number_only", "45", 45, ""},
    {"comment_only", "(Side plate)", 0, "Side plate"},
    {"every_bracket_removed", "  7.5(a(b)c) d", 7.5, "abc d"},
    {"text_before_number_gives_no_number", "O100 (x)", 0, "x"},
    {"words_without_bracket_are_no_comment", "12 flange", 12, ""},
    {"unclosed_bracket", "9 (open", 9, "open"},
};

class ProgramEntryTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramEntryTest, SplitsIntoNumberAndComment) {
  const ProgramCase& c = GetParam();
  const ProgramEntry entry = SplitProgramEntry(c.text);
  EXPECT_EQ(entry.number, c.number);
  EXPECT_EQ(entry.comment, c.comment);
}

// Each case's name becomes its test's suffix, so names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(Texts, ProgramEntryTest, ::testing::ValuesIn(kProgramCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Entries into ToolData ----

double PlainNumber(const std::string& text) { return NumericPrefix(text).value_or(0.0); }

// Entries 0 to 10 hold 10 to 20. Traced through the expectations below, the box order is nozzle,
// kerf, feedrate, home X, home Y, clearance, entry radius, exit radius, entry angle, exit angle
// and edge allowance.
TEST(FillToolDataTest, EveryEntryReachesItsPlace) {
  ToolEntries entries;
  // Entry n holds 10 + n, so a box read into the wrong place shows at once.
  for (int n = 0; n < tool_entry::kCount; ++n) entries.values[static_cast<std::size_t>(n)] = std::to_string(10 + n);
  entries.program = "123 (12mm Slot Drill)";
  ToolData tool;
  FillToolData(tool, entries, PlainNumber);

  // The program number and comment come from splitting the program text: 123 and "12mm Slot
  // Drill".
  EXPECT_EQ(tool[tool_value::kProgramNumber], 123);
  EXPECT_EQ(tool.comment, "12mm Slot Drill");
  EXPECT_EQ(tool[tool_value::kNozzle], 10);
  EXPECT_EQ(tool[tool_value::kKerf], 11);
  EXPECT_EQ(tool[tool_value::kFeedrate], 12);
  EXPECT_EQ(tool[tool_value::kHomeX], 13);
  EXPECT_EQ(tool[tool_value::kHomeY], 14);
  EXPECT_EQ(tool[tool_value::kClearance], 15);
  EXPECT_EQ(tool[tool_value::kEntryRadius], 16);
  EXPECT_EQ(tool[tool_value::kExitRadius], 17);
  EXPECT_EQ(tool.entryAngle, 18);
  EXPECT_EQ(tool.exitAngle, 19);
  EXPECT_EQ(tool[tool_value::kEdgeAllowance], 20);
  // Operation and corner mode get fixed codes, not values from any box; output kind "5" and
  // freshRun are set the same way.
  EXPECT_EQ(tool[tool_value::kOperation], 99996);
  EXPECT_EQ(tool[tool_value::kCornerMode], 100010);
  EXPECT_EQ(tool.outputKind, "5");
  EXPECT_TRUE(tool.freshRun);
}

TEST(FillToolDataTest, LeftOversOfAnEarlierRunAreReplaced) {
  ToolData tool;
  // Slots 1 to 18 start at -1, so any slot left at -1 afterwards shows it was not written.
  for (int k = 1; k <= 18; ++k) tool[k] = -1;  // as a run or another window may leave them
  tool.comment = "old";
  tool.retract = false;
  ToolEntries entries;
  FillToolData(tool, entries, PlainNumber);
  // With empty entries, slots 3, 9, 12 and 13 are reset to 0 instead of keeping the -1 left in
  // them.
  for (int fixed : {3, 9, 12, 13}) EXPECT_EQ(tool[fixed], 0) << "value " << fixed;
  EXPECT_EQ(tool[tool_value::kOperation], 99996) << "generation may have changed the operation";
  EXPECT_EQ(tool[tool_value::kCornerMode], 100010);
  EXPECT_EQ(tool.comment, "");
  // FillToolData leaves `retract` alone, so the false set above survives.
  EXPECT_FALSE(tool.retract) << "the retract switch belongs to the window's menu";
}

TEST(FillToolDataTest, EntriesAreReadByTheEvaluator) {
  // Known texts map to fixed values. Any other text falls back to its numeric prefix, and every
  // text asked for is recorded.
  const std::map<std::string, double> known = {{"2*3", 6}, {"V0", 3.14159}, {"junk", 0}};
  std::vector<std::string> asked;
  const EntryEvaluator evaluate = [&](const std::string& text) {
    asked.push_back(text);
    auto it = known.find(text);
    return it == known.end() ? PlainNumber(text) : it->second;
  };
  ToolEntries entries;
  entries.values[tool_entry::kKerf] = "2*3";
  entries.values[tool_entry::kEntryAngle] = "V0";
  entries.values[tool_entry::kFeedrate] = "junk";
  ToolData tool;
  FillToolData(tool, entries, evaluate);
  // Eleven calls, one per box, show that each box goes through the evaluator exactly once, so an
  // evaluator with side effects runs once per box.
  EXPECT_EQ(asked.size(), 11u) << "every box once";
  EXPECT_EQ(tool[tool_value::kKerf], 6);
  EXPECT_EQ(tool.entryAngle, 3.14159);
  // "junk" maps to 0 in `known`, so the feedrate is 0, not an error.
  EXPECT_EQ(tool[tool_value::kFeedrate], 0);
}

// A nozzle that evaluates to 0 becomes 1, and the box text is rewritten to match. "", "0.0" and
// "junk" all evaluate to 0 through PlainNumber. A negative nozzle is kept as it is.
TEST(FillToolDataTest, NozzleZeroBecomesOneAndTheBoxShowsIt) {
  struct Case {
    const char* text;
    double nozzle;
    const char* shown;
  };
  const Case cases[] = {{"0", 1, "1"}, {"", 1, "1"}, {"0.0", 1, "1"}, {"junk", 1, "1"}, {"3", 3, "3"}, {"-2", -2, "-2"}};
  for (const Case& c : cases) {
    ToolEntries entries;
    entries.values[tool_entry::kNozzle] = c.text;
    ToolData tool;
    FillToolData(tool, entries, PlainNumber);
    EXPECT_EQ(tool[tool_value::kNozzle], c.nozzle) << '"' << c.text << '"';
    EXPECT_EQ(entries.values[tool_entry::kNozzle], c.shown) << '"' << c.text << '"';
  }
}

TEST(FillToolDataTest, OptionsGiveTheirCodes) {
  struct Case {
    int compensation, coolant;
    double compensationCode, coolantCode;
  };
  // The compensation code is 99990 plus the index, so 2 gives 99992. The coolant code is 99988
  // plus the coolant value, so 5 gives 99993 and 6 gives 99994.
  const Case cases[] = {{0, 5, 99990, 99993}, {1, 5, 99991, 99993}, {2, 6, 99992, 99994}, {1, 6, 99991, 99994}};
  for (const Case& c : cases) {
    ToolEntries entries;
    entries.compensation = c.compensation;
    entries.coolant = c.coolant;
    ToolData tool;
    FillToolData(tool, entries, PlainNumber);
    EXPECT_EQ(tool[tool_value::kCompensation], c.compensationCode) << c.compensation;
    EXPECT_EQ(tool[tool_value::kCoolant], c.coolantCode) << c.coolant;
  }
}

// ---- The per-user store ----

class ToolStoreTest : public ::testing::Test {
 protected:
  // The store file does not exist yet when it is loaded, so each test begins as a fresh install.
  ToolStoreTest() { ws.userStore.Load(StoreFile()); }
  fs::path StoreFile() const { return folder / "user.ini"; }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(ToolStoreTest, FreshInstallShowsZerosAndAnEmptyProgram) {
  const ToolEntries entries = LoadToolEntries(ws);
  // On a fresh install every box shows "0".
  for (const std::string& value : entries.values) EXPECT_EQ(value, "0");
  EXPECT_EQ(entries.program, "");
  EXPECT_EQ(entries.compensation, tool_option::kCompensationLeft);
  EXPECT_EQ(entries.coolant, tool_option::kCoolantOn);
}

TEST_F(ToolStoreTest, SavedEntriesComeBackAtTheNextStart) {
  ToolEntries entries;
  // Boxes get "1.0" to "1.10", all different, so a box loaded into the wrong place would show.
  for (int n = 0; n < tool_entry::kCount; ++n) entries.values[static_cast<std::size_t>(n)] = "1." + std::to_string(n);
  entries.values[tool_entry::kKerf] = "2*1.1";  // an expression stays the text typed
  entries.program = "123 (12mm Slot Drill)";
  entries.compensation = tool_option::kCompensationRight;
  entries.coolant = tool_option::kCoolantOff;
  entries.corner = 3;
  ASSERT_TRUE(SaveToolEntries(ws, entries));

  // A second Workspace, with its own platform, reloads the same file, as the next start of the
  // program would.
  test::ScriptedPlatform otherPlatform;
  Workspace next(otherPlatform);
  next.userStore.Load(StoreFile());
  const ToolEntries loaded = LoadToolEntries(next);
  EXPECT_EQ(loaded.values, entries.values);
  EXPECT_EQ(loaded.program, entries.program);
  EXPECT_EQ(loaded.compensation, tool_option::kCompensationRight);
  EXPECT_EQ(loaded.coolant, tool_option::kCoolantOff);
  EXPECT_EQ(loaded.corner, 3) << "the corner index is written back unchanged";
  // Box keys are the entry index followed by "Box": kerf is entry 1, so its text is stored under
  // "1Box".
  EXPECT_EQ(next.userStore.Read("ToolPathBurn", "1Box"), "2*1.1");
  EXPECT_EQ(next.userStore.Read("ToolPathBurn", "ProgNo"), "123 (12mm Slot Drill)");
}

TEST_F(ToolStoreTest, StoredIndicesThatAreNoOptionKeepTheDefaults) {
  struct Case {
    const char* compensation;
    const char* coolant;
    int expectedCompensation, expectedCoolant;
  };
  // Valid compensation is 0 to 2 and valid coolant is 5 or 6. "2.0" and "6 " are still read as 2
  // and 6. Anything out of range, negative, non-numeric or empty falls back to the defaults 1 and
  // 5, the same values the fresh-install test expects.
  const Case cases[] = {{"0", "6", 0, 6}, {"2", "5", 2, 5},  {"3", "0", 1, 5},
                        {"-1", "7", 1, 5}, {"abc", "", 1, 5}, {"2.0", "6 ", 2, 6}};
  for (const Case& c : cases) {
    // Each case overwrites the same two keys in the one store before loading again.
    ws.userStore.Set("ToolPathBurn", "Compensation", c.compensation);
    ws.userStore.Set("ToolPathBurn", "Coolant", c.coolant);
    const ToolEntries entries = LoadToolEntries(ws);
    EXPECT_EQ(entries.compensation, c.expectedCompensation) << c.compensation;
    EXPECT_EQ(entries.coolant, c.expectedCoolant) << c.coolant;
  }
}

TEST_F(ToolStoreTest, OnlyStoredBoxesReplaceTheirStartValue) {
  // Only boxes 4 and 10 are stored. Box 4 is home Y and box 10 is edge allowance, so box 3, home
  // X, keeps its start value "0".
  ws.userStore.Set("ToolPathBurn", "4Box", "250");
  ws.userStore.Set("ToolPathBurn", "10Box", "");
  const ToolEntries entries = LoadToolEntries(ws);
  EXPECT_EQ(entries.values[tool_entry::kHomeY], "250");
  EXPECT_EQ(entries.values[tool_entry::kEdgeAllowance], "") << "a stored empty box stays empty";
  EXPECT_EQ(entries.values[tool_entry::kHomeX], "0");
}

// ---- Choosing the toolpath file and the Toolpath button ----

// The scripted desktop, also keeping the file dialogs it was asked for.
class DialogRecordingPlatform : public test::ScriptedPlatform {
 public:
  std::vector<FileDialogRequest> requests;
  // The request is recorded before delegating, so the scripted answer is still given as usual.
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    return ScriptedPlatform::SaveFileDialog(request);
  }
};

class ToolpathChoiceTest : public ::testing::Test {
 protected:
  ToolpathChoiceTest() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    // The temporary directory is set as a string with a trailing slash.
    ws.options.TemporaryDirectory = folder.path().string() + "/";
    ws.settings.Load(folder / "settings.ini");
    // The jobs folder must exist, because every scripted dialog answer points into it.
    fs::create_directory(Jobs());
  }
  fs::path Jobs() const { return folder / "jobs"; }
  // Folder strings here end in "/", matching the form stored in `toolpathFile.folder`.
  std::string JobsFolder() const { return Jobs().string() + "/"; }
  // Queues one answer for the next save dialog. The filter index counts from 1, in the order of
  // the filter string: 1 is .cnk, 2 is .qtp and 3 is all files.
  void Choose(const std::string& name, int filterIndex = 1) {
    platform.fileAnswers.push_back(FileDialogResult{(Jobs() / name).string(), filterIndex});
  }
  // The texts of all messages shown so far, in the order they were shown.
  std::vector<std::string> QuestionTexts() const {
    std::vector<std::string> texts;
    for (const ShownEvent& e : platform.Messages()) texts.push_back(e.text);
    return texts;
  }

  test::TempFolder folder;
  DialogRecordingPlatform platform;
  Workspace ws{platform};
  ToolEntries entries;
};

TEST_F(ToolpathChoiceTest, FirstDialogStartsInTheToolpathFolderWithTheDrawingsName) {
  // No answer is queued, so this first dialog is cancelled; only its request is checked.
  ChooseToolpathFile(ws);
  ws.DrawingPath = "/drawings/flange.nvx";
  ws.settings.Set("ToolPathBurn", "ToolPathDirectory", "cuts");
  ChooseToolpathFile(ws);
  ASSERT_EQ(platform.requests.size(), 2u);
  const FileDialogRequest& first = platform.requests[0];
  EXPECT_EQ(first.title, "ToolPath Filename");
  EXPECT_EQ(first.filter, "Toolpath Files *.cnk|*.cnk|ToolPath Files *.qtp|*.qtp|All files *.*|*.*");
  EXPECT_EQ(first.filterIndex, 1);
  // With no drawing and no folder setting, the dialog starts in the program folder's "nvx"
  // subfolder, named "Untitled".
  EXPECT_EQ(first.initialFolder, (folder / "nvx").string() + "/");
  EXPECT_EQ(first.initialName, "Untitled");
  // The ToolPathDirectory setting "cuts" is taken under the program folder, and the name is the
  // drawing's base name without its extension.
  EXPECT_EQ(platform.requests[1].initialFolder, (folder / "cuts").string() + "/");
  EXPECT_EQ(platform.requests[1].initialName, "flange");
  EXPECT_FALSE(ws.toolpathFile.Chosen()) << "both dialogs were cancelled";
}

TEST_F(ToolpathChoiceTest, TheLastChoiceStartsTheNextDialog) {
  // Filter 2 (.qtp) is chosen, and the next dialog is expected to start with that filter and
  // folder.
  Choose("part.qtp", 2);
  ASSERT_TRUE(ChooseToolpathFile(ws));
  EXPECT_EQ(ws.toolpathFile.Path(), (Jobs() / "part.qtp").string());
  ChooseToolpathFile(ws);  // cancelled
  ASSERT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[1].initialFolder, JobsFolder());
  EXPECT_EQ(platform.requests[1].filterIndex, 2);
  EXPECT_FALSE(ws.toolpathFile.Chosen());
  EXPECT_EQ(ws.toolpathFile.folder, JobsFolder()) << "a cancelled dialog keeps the folder for the next one";
}

TEST_F(ToolpathChoiceTest, NameWithoutExtensionTakesTheFiltersExtension) {
  struct Case {
    const char* typed;
    int filterIndex;
    const char* lastExtension;
    const char* expected;
  };
  // A name with no extension, or ending in a bare dot, takes the chosen filter's extension. Under
  // filter 3, all files, it takes the last extension used instead. A name that already has an
  // extension keeps it, in whatever letter case it was typed.
  const Case cases[] = {
      {"part", 1, ".qtp", "part.cnk"},      {"part", 2, ".cnk", "part.qtp"},
      {"part", 3, ".qtp", "part.qtp"},      {"part.", 1, ".cnk", "part.cnk"},
      {"part.txt", 1, ".cnk", "part.txt"},  {"part.CNK", 2, ".cnk", "part.CNK"},
  };
  for (const Case& c : cases) {
    // Set per case so the all-files cases show that the last extension is what gets used.
    ws.toolpathFile.extension = c.lastExtension;
    Choose(c.typed, c.filterIndex);
    ASSERT_TRUE(ChooseToolpathFile(ws)) << c.typed;
    EXPECT_EQ(ws.toolpathFile.Path(), (Jobs() / c.expected).string()) << c.typed << " under filter " << c.filterIndex;
    EXPECT_FALSE(ws.toolpathFile.continued);
  }
}

TEST_F(ToolpathChoiceTest, NewFileStartsWithoutAQuestion) {
  Choose("part.cnk");
  // A new file opens the window with "ToolPath [Start <name>]" and asks nothing.
  const ToolpathWindowOpening opening = PressToolpathButton(ws, entries);
  EXPECT_TRUE(opening.show);
  EXPECT_EQ(opening.caption, "ToolPath [Start part.cnk]");
  EXPECT_TRUE(platform.Messages().empty());
  EXPECT_FALSE(ws.toolpathFile.continued);
}

TEST_F(ToolpathChoiceTest, NoFileChosenEndsTheCommand) {
  const ToolpathWindowOpening opening = PressToolpathButton(ws, entries);
  EXPECT_FALSE(opening.show);
  EXPECT_FALSE(ws.toolpathFile.Chosen());
}

TEST_F(ToolpathChoiceTest, ExistingFileIsReplacedContinuedOrForgotten) {
  struct Case {
    const char* name;
    Answer answer;
    bool shown;
    bool continued;
    const char* caption;
  };
  const Case cases[] = {
      {"yes_replaces", Answer::Yes, true, false, "ToolPath [Start old.cnk]"},
      {"no_continues", Answer::No, true, true, "ToolPath [Continue old.cnk]"},
      {"cancel_forgets", Answer::Cancel, false, false, ""},
  };
  // The file already exists, so choosing it raises "Destroy existing File".
  folder.Write("jobs/old.cnk", "10\r\n1\r\n");
  for (const Case& c : cases) {
    platform.events.clear();
    // Forgetting the file before each case makes the press show the dialog again.
    ws.toolpathFile.Forget();
    Choose("old.cnk");
    platform.answers = {c.answer, Answer::No};  // the second answers "Backplot Existing Tool Path"
    const ToolpathWindowOpening opening = PressToolpathButton(ws, entries);
    EXPECT_EQ(opening.show, c.shown) << c.name;
    EXPECT_EQ(ws.toolpathFile.Chosen(), c.shown) << c.name;
    EXPECT_EQ(ws.toolpathFile.continued, c.continued) << c.name;
    if (c.shown) {
      EXPECT_EQ(opening.caption, c.caption) << c.name;
    }
    const std::vector<ShownEvent> shown = platform.Messages();
    ASSERT_FALSE(shown.empty()) << c.name;
    EXPECT_EQ(shown[0].text, "Destroy existing File");
    EXPECT_EQ(shown[0].title, (Jobs() / "old.cnk").string() + " [Machining]");
    EXPECT_EQ(shown[0].buttons, Buttons::YesNoCancel);
    // The backplot question follows only a No to the destroy question, that is, only for a
    // continued file.
    const bool backplotAsked = shown.size() > 1 && shown[1].text == "Backplot Existing Tool Path";
    EXPECT_EQ(backplotAsked, c.continued) << c.name << ": only a continued file may be backplotted";
  }
}

TEST_F(ToolpathChoiceTest, ReadOnlyFileRefusedWriteAccessIsForgotten) {
  // Write returns the file's path, used below for its permissions.
  const fs::path old = folder.Write("jobs/old.cnk", "10\r\n1\r\n");
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Choose("old.cnk");
  platform.answers = {Answer::Yes, Answer::No};  // replace it; no write access
  const ToolpathWindowOpening opening = PressToolpathButton(ws, entries);
  // Full permissions are restored before the checks, so a failed check still leaves the file
  // writable.
  fs::permissions(old, fs::perms::owner_all);
  EXPECT_FALSE(opening.show);
  EXPECT_FALSE(ws.toolpathFile.Chosen());
  ASSERT_EQ(platform.Messages().size(), 2u);
  // The second message is the refusal, its title containing "Read Only".
  EXPECT_NE(platform.Messages()[1].title.find("Read Only"), std::string::npos);
}

// An old run of "123 (Side plate)": nozzle 3, feedrate 750, home (10, 20), kerf 1.8; then a
// second tool record, whose values are the ones the window takes.
constexpr char kOldRun[] =
    "10\r\n123 1 5 2 0 0 5 0 500 0 0 0 0 1 2 0 0 500\r\n"
    "15\r\nSideplate\r\n"
    "11\r\n0 1.8 5 1 5\r\n"
    "0\r\n0 10 20 0 0\r\n"
    "14\r\n123 1 5 3 0 0 5 0 750 0 4 5 0 10 20 0 0.5 750\r\n"
    "1\r\n0 30 20 0 750\r\n";

TEST_F(ToolpathChoiceTest, BackplottedOldFileFillsTheEntries) {
  // The answers below are No, to continue the file, then Yes, to backplot it; the hook records the
  // path it is given.
  const fs::path old = folder.Write("jobs/old.cnk", kOldRun);
  std::vector<std::string> backplotted;
  ws.hooks.backplotToolpath = [&](const std::string& path) { backplotted.push_back(path); };
  entries.values[tool_entry::kClearance] = "7";
  Choose("old.cnk");
  platform.answers = {Answer::No, Answer::Yes};
  ASSERT_TRUE(PressToolpathButton(ws, entries).show);
  EXPECT_EQ(backplotted, std::vector<std::string>{old.string()});
  // Traced from kOldRun: the second record under code 14 has the nozzle as its fourth value (3),
  // the feedrate as its ninth (750) and the home point as its fourteenth and fifteenth (10, 20).
  // Kerf 1.8 is the second value under code 11. The program text joins 123 with the comment record
  // under code 15.
  EXPECT_EQ(entries.values[tool_entry::kNozzle], "3");
  EXPECT_EQ(entries.values[tool_entry::kKerf], "1.8");
  EXPECT_EQ(entries.values[tool_entry::kFeedrate], "750");
  EXPECT_EQ(entries.values[tool_entry::kHomeX], "10");
  EXPECT_EQ(entries.values[tool_entry::kHomeY], "20");
  EXPECT_EQ(entries.program, "123 (Sideplate)");
  // Only boxes the header supplies are overwritten; clearance keeps the "7" typed before.
  EXPECT_EQ(entries.values[tool_entry::kClearance], "7") << "values the window does not take stay";
}

TEST_F(ToolpathChoiceTest, HeaderOfFilesWithoutSomeRecords) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* nozzle;
    const char* kerf;
    const char* program;
  };
  // Each case drops some records. With no comment record the program is just the number. With no
  // tool record the nozzle stays "0" and the program keeps "keep". Unreadable bytes change nothing
  // but the zeros. A file cut off right after code 11 still yields its earlier tool record.
  const Case cases[] = {
      {"no_comment", "10\r\n7 1 5 2 0 0 5 0 500 0 0 0 0 1 2 0 0 500\r\n", "2", "0", "7"},
      {"no_tool_record", "11\r\n0 2.5 5 1 5\r\n0\r\n0 1 1 0 0\r\n", "0", "2.5", "keep"},
      {"nothing_readable", "\x01\x02garbage", "0", "0", "keep"},
      {"truncated_after_code", "10\r\n7 1 5 4 0 0 5 0 500 0 0 0 0 1 2 0 0 500\r\n11", "4", "0", "7"},
  };
  for (const Case& c : cases) {
    ToolEntries filled;
    filled.program = "keep";
    // Each case writes over the same h.cnk and reads it with a fresh set of entries.
    CopyHeaderIntoEntries(ReadToolpathHeader(ws, folder.Write("h.cnk", c.bytes).string()), filled);
    EXPECT_EQ(filled.values[tool_entry::kNozzle], c.nozzle) << c.name;
    EXPECT_EQ(filled.values[tool_entry::kKerf], c.kerf) << c.name;
    EXPECT_EQ(filled.program, c.program) << c.name;
  }
}

TEST_F(ToolpathChoiceTest, ContinuedFileIsAskedAboutOnlyWhenTheSettingSaysSo) {
  struct Case {
    const char* name;
    const char* setting;
    Answer preserve;
    int dialogs;
    std::vector<std::string> questions;
  };
  // With ContinueQuestion "0" a continued file goes on without asking. With "1" the program asks
  // "Preserve Existing Toolpath", and a No opens the dialog again; with no answer queued that
  // dialog is cancelled, so the window does not show.
  const Case cases[] = {
      {"setting_off_continues_silently", "0", Answer::Yes, 0, {}},
      {"preserved", "1", Answer::Yes, 0, {"Preserve Existing Toolpath"}},
      {"not_preserved_chooses_again", "1", Answer::No, 1, {"Preserve Existing Toolpath"}},
  };
  for (const Case& c : cases) {
    platform.events.clear();
    platform.requests.clear();
    ws.settings.Set("ToolPathBurn", "ContinueQuestion", c.setting);
    // The file is set up by hand as an already chosen, continued "old" in the jobs folder.
    ws.toolpathFile.folder = JobsFolder();
    ws.toolpathFile.baseName = "old";
    ws.toolpathFile.continued = true;
    platform.answers = {c.preserve};
    const ToolpathWindowOpening opening = PressToolpathButton(ws, entries);
    EXPECT_EQ(static_cast<int>(platform.requests.size()), c.dialogs) << c.name;
    EXPECT_EQ(QuestionTexts(), c.questions) << c.name;
    EXPECT_EQ(opening.show, c.dialogs == 0) << c.name << " (the dialog was cancelled)";
    if (opening.show) {
      EXPECT_EQ(opening.caption, "ToolPath [Continue old.cnk]") << c.name;
    }
  }
  ASSERT_FALSE(platform.Messages().empty());
  // The preserve question appears under the title "Toolpath".
  EXPECT_EQ(platform.Messages()[0].title, "Toolpath");
}

TEST_F(ToolpathChoiceTest, FileChosenForReplacingIsChosenAnewAtTheNextPress) {
  Choose("part.cnk");
  ASSERT_TRUE(PressToolpathButton(ws, entries).show);
  Choose("second.cnk");
  const ToolpathWindowOpening opening = PressToolpathButton(ws, entries);
  // The second press showed a dialog again, so a file started afresh is not kept for the next
  // press.
  EXPECT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(opening.caption, "ToolPath [Start second.cnk]");
}

TEST_F(ToolpathChoiceTest, FirstPressLooksForTheEditorAndEndsAChain) {
  // An editor file in the program folder, with its name in lower case, is what the first press
  // should find.
  folder.Write("tpedit32.exe", "");
  ws.chains.building.active = true;
  ws.options.ZFeedPercentage = 0.25;
  Choose("part.cnk");
  const ToolpathWindowOpening first = PressToolpathButton(ws, entries);
  EXPECT_TRUE(first.firstUse);
  EXPECT_TRUE(first.editorPresent) << "found in any letter case";
  // The first press sets the Z feed percentage to 1 and ends any chain being built; the second
  // press is no longer the first use.
  EXPECT_EQ(ws.options.ZFeedPercentage, 1);
  EXPECT_FALSE(ws.chains.building.active);
  const ToolpathWindowOpening second = PressToolpathButton(ws, entries);
  EXPECT_FALSE(second.firstUse);

  test::ScriptedPlatform otherPlatform;
  Workspace other(otherPlatform);
  // The other workspace looks in the jobs folder, which has no editor.
  other.paths.programFolder = Jobs();
  other.messages.SetFirstDefaults();
  EXPECT_FALSE(PressToolpathButton(other, entries).editorPresent);
}

TEST_F(ToolpathChoiceTest, NewToolPathKeepsTheOldFileWhenNothingIsChosen) {
  Choose("part.cnk");
  ASSERT_TRUE(PressToolpathButton(ws, entries).show);
  // With no answer queued the dialog is cancelled, and the caption still names the earlier file.
  EXPECT_EQ(ChooseNewToolpath(ws, entries), "ToolPath [Start part.cnk]") << "dialog cancelled";
  EXPECT_EQ(ws.toolpathFile.Path(), (Jobs() / "part.cnk").string());

  folder.Write("jobs/old.cnk", "");
  Choose("old.cnk");
  platform.answers = {Answer::Cancel};
  EXPECT_EQ(ChooseNewToolpath(ws, entries), "ToolPath [Start part.cnk]") << "Destroy existing File cancelled";

  Choose("old.cnk");
  // No to "Destroy existing File" continues old.cnk, and No to the backplot question skips
  // backplotting.
  platform.answers = {Answer::No, Answer::No};
  EXPECT_EQ(ChooseNewToolpath(ws, entries), "ToolPath [Continue old.cnk]");
  EXPECT_TRUE(ws.toolpathFile.continued);
}

}  // namespace
}  // namespace nvx
