// Tests of start-up, New, closing the main window, the short menu and the instance lock.
#include "core/Startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/InstanceLock.h"
#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

using namespace std::string_literals;
using test::ShownEvent;

// Window titles are this prefix followed by the bracketed drawing name, e.g. the prefix plus
// "[Untitled.nvx]" after start-up or New.
constexpr char kProductCaption[] = "Burn Geometry NVX-V3 v3.265 - ";

// One program installation with its own program folder, per-user folder and platform.
struct Session {
  // Holds the settings file, the text file and any sibling programs; start-up reads them from
  // here.
  test::TempFolder program;
  // Holds the per-user store, whose file path ChoosePaths derives from both folders.
  test::TempFolder user;
  // Records each shown title, message, beep and started program as an event, and answers questions
  // from its scripted answers in order.
  test::ScriptedPlatform platform;
  // Members are built in declaration order, so platform exists before ws takes it; moving ws above
  // platform would hand it an unbuilt object.
  Workspace ws{platform};
  // These counters are raised only by the hooks set in the constructor, so tests compare a value
  // taken before a call with the value after it.
  int toolDatabaseOpened = 0;
  int chainResets = 0;
  int viewResets = 0;
  int commandCancels = 0;
  int fits = 0;
  int menuChanges = 0;

  // The hooks capture this, so a copied or moved Session would still count into the original
  // object.
  Session() {
    ws.hooks.openToolDatabase = [this] { ++toolDatabaseOpened; };
    ws.hooks.resetChains = [this] { ++chainResets; };
    ws.hooks.resetViews = [this] { ++viewResets; };
    ws.hooks.cancelCommand = [this] { ++commandCancels; };
    ws.hooks.fitView = [this] { ++fits; };
    ws.hooks.menusChanged = [this] { ++menuChanges; };
  }

  // StartUp looks for these fixed names in the program folder unless the -USA pair is present, as
  // the tests below show.
  void Settings(const std::string& text) const { program.Write("Geometry NVX-V3.INI", text); }
  void TextFile(const std::string& text) const { program.Write("Geometry NVX-V3.RC", text); }
  // Uses the same ChoosePaths as start-up, so the test writes the store exactly where start-up
  // will read it.
  std::filesystem::path UserStoreFile() const { return ChoosePaths(program.path(), user.path()).userStoreFile; }
  void UserStore(const std::string& text) const {
    // Write takes a name relative to the folder, so the absolute store path is made relative to
    // the user folder first.
    user.Write(UserStoreFile().lexically_relative(user.path()).string(), text);
  }

  // Runs only the first step; tests that check state between steps call OpenCommandLineFile and
  // FinishStartUp themselves.
  void Start() { StartUp(ws, program.path(), user.path()); }
  // Start-up as the program runs it, with the command line `argument`.
  void StartFully(const std::string& argument = {}) {
    // The order matters: HideMenus takes effect only in FinishStartUp, after the command-line file
    // is handled.
    Start();
    OpenCommandLineFile(ws, argument);
    FinishStartUp(ws);
  }

  // Throws rather than returning null, so a misspelt id fails the test with its name instead of
  // crashing it.
  const MenuItem& Item(const std::string& id) const {
    const MenuItem* item = ws.menus.Find(id);
    if (!item) throw std::runtime_error("no menu item " + id);
    return *item;
  }
  bool Shows(const std::string& id) const { return Item(id).Visible(); }

  // The per-user store as a fresh reader finds it on disk.
  IniFile StoredUser() const {
    // A separate IniFile loaded from disk shows what was really written, not values cached in the
    // workspace.
    IniFile store;
    store.Load(ws.paths.userStoreFile);
    return store;
  }
  // Keeps only Title events, in the order shown, so a test can count how many titles a call set.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const ShownEvent& e : platform.events)
      if (e.kind == ShownEvent::Kind::Title) titles.push_back(e.text);
    return titles;
  }
};

// ---------------------------------------------------------------------------------------------
// Start-up

TEST(StartUpTest, WithoutSettingsFilesEveryDefaultApplies) {
  Session s;
  s.StartFully();
  const Workspace& ws = s.ws;

  // No settings file exists, so the plain names are chosen and the text file is not loaded.
  EXPECT_EQ(ws.paths.settingsFile, s.program / "Geometry NVX-V3.INI");
  EXPECT_EQ(ws.paths.textFile, s.program / "Geometry NVX-V3.RC");
  EXPECT_FALSE(ws.messages.TextFileLoaded);

  const Options& o = ws.options;
  EXPECT_EQ(o.AllowDosInput, 0);
  EXPECT_EQ(o.PrinterScaleModifier, 205);
  EXPECT_EQ(o.MaximumElements, 2000);
  EXPECT_EQ(o.ArcDrawStep, 0.25);
  EXPECT_EQ(o.ChordalDeviation, 0.1);
  EXPECT_EQ(o.GravityField, 8);
  EXPECT_EQ(o.MaximumRad, 100000);
  EXPECT_EQ(o.FontName, "Arial");
  EXPECT_EQ(o.MachiningFonts, "Text,Roman,Solid");
  EXPECT_TRUE(o.AxesDotted);
  EXPECT_TRUE(o.LineStyle);
  EXPECT_FALSE(o.HideMenus);
  EXPECT_FALSE(o.ReverseSliders);
  EXPECT_FALSE(o.DXFPolyline);
  EXPECT_EQ(o.ErrorSound, 32);
  EXPECT_TRUE(o.MemoriseTools);
  EXPECT_EQ(o.DataFile, "MILL");
  EXPECT_EQ(o.BackPlotDelay, 0.1);
  EXPECT_EQ(o.ChainingTolerance, 0.001);
  EXPECT_EQ(o.ExpandPecking, 1);
  EXPECT_EQ(o.ZFeedPercentage, 0.25);
  EXPECT_EQ(o.MaximumChains, 99);
  EXPECT_EQ(o.Scale, 2);
  // The default temporary folder is the program folder with a trailing slash, and the path folder
  // is NVX/ beneath it.
  EXPECT_EQ(o.TemporaryDirectory, s.program.path().string() + "/");
  EXPECT_EQ(o.NORVPathDirectory, s.program.path().string() + "/NVX/");

  EXPECT_EQ(ws.productCaption, kProductCaption);
  EXPECT_EQ(s.platform.LastTitle(), kProductCaption + "[Untitled.nvx]"s);
  EXPECT_EQ(ws.currentFileName, "Untitled.nvx");
  // An empty drawing starts with 10 elements; NewDrawing returns to the same count.
  EXPECT_EQ(ws.store.ElementCount, 10);
  EXPECT_EQ(ws.store.Capacity(), 8202);
  EXPECT_DOUBLE_EQ(ws.valueMemory[0], 3.14159265358979);
  EXPECT_TRUE(ws.layers.LayerInUse[10]);
  EXPECT_TRUE(ws.layers.LayerVisible[10]);
  EXPECT_EQ(ws.layers.LayerName[7], "Layer 7");
  // Opened once because MemoriseTools defaults to true; the test below sets it to 0 and expects no
  // opening.
  EXPECT_EQ(s.toolDatabaseOpened, 1);

  // Commands this build does not offer, and menu items that only settings show.
  for (const char* id : {"mnuLHandRough", "mnuTSwapZY", "mnuPAlongChain", "mnuMSetTaper",
                         "mnuWMultipleViewports", "mnuWViewZX", "mnuWViewZY", "mnuWColourAlternate",
                         "mnuWColourTaper", "mnuFRecent1", "mnuFRecent4", "mnuFSepRecent", "mnuHDosStyle"})
    EXPECT_FALSE(s.Shows(id)) << id;
  // This item shows the plate database text whatever the text file says.
  EXPECT_EQ(s.Item("mnuFBasic").caption, "Plate Management");
  EXPECT_TRUE(s.Shows("mnuFBasic"));
  EXPECT_TRUE(s.Shows("mnuWShortMenu"));
  EXPECT_FALSE(ws.menus.Checked("mnuWShortMenu"));
  EXPECT_TRUE(s.Shows("mnuFWriteChain"));
  EXPECT_EQ(ws.helpFile, "full");
  // With no stored AutoFit value, AutoFit starts on.
  EXPECT_TRUE(ws.AutoFit());
  EXPECT_TRUE(s.platform.Messages().empty());
}

// When the -USA settings file exists, both the settings and the text file switch to the -USA
// names, and the plain text file is ignored: "&Wrong..." never appears.
TEST(StartUpTest, OnlyTheUsaSettingsFileIsUsedWithItsOwnTextFile) {
  Session s;
  s.program.Write("Geometry NVX-V3-USA.INI", "[Options]\r\nGravityField=5\r\n");
  s.program.Write("Geometry NVX-V3-USA.RC", "  645,\"&Abrir...\"\r\n");
  s.TextFile("  645,\"&Wrong...\"\r\n");
  s.StartFully();
  EXPECT_EQ(s.ws.paths.settingsFile, s.program / "Geometry NVX-V3-USA.INI");
  EXPECT_EQ(s.ws.paths.textFile, s.program / "Geometry NVX-V3-USA.RC");
  EXPECT_EQ(s.ws.options.GravityField, 5);
  EXPECT_TRUE(s.ws.messages.TextFileLoaded);
  EXPECT_EQ(s.Item("mnuFOpen").caption, "&Abrir...");
}

TEST(StartUpTest, SettingsAndUserValuesReachTheWorkspace) {
  Session s;
  s.Settings("[Options]\r\nErrorSound=50\r\n[ToolPathBurn]\r\nMemoriseTools=0\r\n");
  // LayerOn=3 makes layer 3 current; keys prefixed with a layer number, such as 3Colour and 3Name,
  // set that layer's colour and name.
  s.UserStore("[Layer]\r\nLayerOn=3\r\n3Colour=12\r\n3Name=Cut\r\n[Display]\r\nToolTips=1\r\nAutoFit=1\r\n");
  s.StartFully();
  EXPECT_EQ(s.toolDatabaseOpened, 0);
  EXPECT_EQ(s.ws.layers.CurrentLayer, 3);
  EXPECT_EQ(s.ws.layers.CurrentColour, 12);
  EXPECT_EQ(s.ws.layers.LayerName[3], "Cut");
  // Layer 2 has no keys in the store, so it keeps its default colour, 2.
  EXPECT_EQ(s.ws.layers.LayerColour[2], 2);
  EXPECT_TRUE(s.ws.menus.Checked("mnuHToolTips"));
  // The stored AutoFit value is inverted: 1 starts with AutoFit off, while 0 or no value starts
  // with it on.
  EXPECT_FALSE(s.ws.AutoFit()) << "a stored AutoFit of 1 starts with AutoFit off";
  // With ErrorSound=50 the beep event records "48", so the setting is not passed to the platform
  // unchanged.
  WarningBeep(s.ws);
  ASSERT_EQ(s.platform.Beeps(), 1);
  EXPECT_EQ(s.platform.events.back().text, "48");
}

TEST(StartUpTest, NumericLibraryBelowTheRequiredVersionEndsTheProgram) {
  struct Case {
    double version;
    std::vector<Answer> answers;
    bool goesOn;
    std::size_t programsStarted;
  };
  const Case cases[] = {
      {1.2, {}, true, 0},
      {1.35, {}, true, 0},
      {1.19, {Answer::No}, false, 0},
      {1.19, {Answer::Yes}, false, 1},
      {0, {Answer::No}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("library version " + std::to_string(c.version));
    Session s;
    // The scripted answers are consumed in order, one per question shown.
    s.platform.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(CheckNumericLibrary(s.ws, c.version), c.goesOn);
    EXPECT_EQ(s.platform.startedPrograms.size(), c.programsStarted);
    const std::vector<ShownEvent> messages = s.platform.Messages();
    // A passing version shows nothing; a failing one shows exactly one question.
    ASSERT_EQ(messages.size(), c.goesOn ? 0u : 1u);
    if (!c.goesOn) {
      EXPECT_EQ(messages[0].title, "Geometry NVX-V3");
      EXPECT_EQ(messages[0].text, "Get this from the Web now?\nDLL Update to 1.20 required");
      EXPECT_EQ(messages[0].buttons, Buttons::YesNo);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Captions from the text file and HideMenus

constexpr char kTranslation[] =
    "  645,\"&Abrir...\"\r\n"    // File > Open
    "  725,\"\"\r\n"             // File > Write Dxf: emptied
    "  726,\"Cadena\"\r\n"       // the Chain button
    "  605,\"&Basico\"\r\n"      // File > BaSiC, which shows the plate database text instead
    "  218,\"Capa\"\r\n";        // the word of the default layer names

// Texts are matched to items by number. A number present with an empty string empties the caption,
// and a missing number keeps the built-in one.
TEST(CaptionTest, TextFileRenamesCaptionsAndKeepsBuiltInsItLacks) {
  Session s;
  s.TextFile(kTranslation);
  s.StartFully();
  EXPECT_EQ(s.Item("mnuFOpen").caption, "&Abrir...");
  EXPECT_EQ(s.Item("cmdChain").caption, "Cadena");
  EXPECT_EQ(s.Item("mnuFSave").caption, "&Save") << "a number the file lacks keeps its built-in text";
  EXPECT_EQ(s.Item("mnuFWriteDxf").caption, "");
  EXPECT_TRUE(s.Shows("mnuFWriteDxf")) << "without HideMenus an empty caption stays";
  // Emptying an item's caption does not hide the separator that follows it while HideMenus is off.
  EXPECT_TRUE(s.ws.menus.SeparatorShows(s.Item("mnuFSep2")));
  EXPECT_EQ(s.Item("mnuFBasic").caption, "Plate Management");
  // Default layer names are built from text 218 followed by the layer number, so layer 2 becomes
  // "Capa 2".
  EXPECT_EQ(s.ws.layers.LayerName[2], "Capa 2");
}

// Calls the three start-up steps separately so the state before FinishStartUp can be checked.
TEST(CaptionTest, HideMenusHidesItemsLeftWithoutCaptionAtTheEndOfStartUp) {
  Session s;
  s.TextFile(kTranslation);
  s.Settings("[Options]\r\nHideMenus=True\r\n");
  s.Start();
  OpenCommandLineFile(s.ws, "");
  EXPECT_TRUE(s.Shows("mnuFWriteDxf")) << "HideMenus applies when start-up finishes";
  FinishStartUp(s.ws);

  EXPECT_FALSE(s.Shows("mnuFWriteDxf"));
  EXPECT_FALSE(s.ws.menus.SeparatorShows(s.Item("mnuFSep2"))) << "the separator after it goes too";
  EXPECT_TRUE(s.Shows("mnuFWriteChain"));
  EXPECT_TRUE(s.Shows("mnuFBrowse"));
  EXPECT_EQ(s.Item("mnuFOpen").caption, "&Abrir...");
  EXPECT_EQ(s.Item("cmdChain").caption, "Cadena");
  EXPECT_EQ(s.Item("mnuFBasic").caption, "Plate Management");
  EXPECT_TRUE(s.Shows("mnuFBasic"));
  // hidden is a bit mask of reasons. Recent-file items have no built-in caption, so HideMenus does
  // not set the empty-caption bit on them.
  EXPECT_EQ(s.Item("mnuFRecent1").hidden & kHiddenEmptyCaption, 0)
      << "recent-file items have no built-in caption and are left to the recent-file list";
}

// Without a text file no caption is emptied, so no item gets the empty-caption bit, and every
// numbered, non-separator item keeps its built-in caption; mnuFBasic is skipped because its
// caption is always replaced.
TEST(CaptionTest, HideMenusWithoutTextFileChangesNothing) {
  Session s;
  s.Settings("[Options]\r\nHideMenus=True\r\n");
  s.StartFully();
  EXPECT_EQ(s.Item("mnuFBasic").caption, "Plate Management");
  for (const MenuItem& item : s.ws.menus.items()) {
    EXPECT_EQ(item.hidden & kHiddenEmptyCaption, 0) << item.id;
    if (!item.separator && item.id != "mnuFBasic" && item.textNumber != 0) {
      EXPECT_EQ(item.caption, item.builtinCaption) << item.id;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Menu items switched by settings, the per-user store and installed programs

TEST(MenuStartStateTest, SettingsAndUserValuesShowAndCheckItems) {
  struct Case {
    const char* settings;
    const char* user;
    const char* id;
    bool shows;
    bool checked;
  };
  // AllowDosInput=1 is needed before DosStyle can show or check its item. LockMenu=1 hides the
  // short-menu toggle, yet Simple=True still checks it. ToolTips is checked by 1 but not by True,
  // and AutoFit's check is inverted and on by default.
  const Case cases[] = {
      {"", "", "mnuHDosStyle", false, false},
      {"AllowDosInput=0", "DosStyle=True", "mnuHDosStyle", false, false},
      {"AllowDosInput=1", "", "mnuHDosStyle", true, false},
      {"AllowDosInput=1", "DosStyle=True", "mnuHDosStyle", true, true},
      {"", "", "mnuWShortMenu", true, false},
      {"LockMenu=0", "", "mnuWShortMenu", true, false},
      {"LockMenu=1", "", "mnuWShortMenu", false, false},
      {"LockMenu=1", "Simple=True", "mnuWShortMenu", false, true},
      {"", "ToolTips=1", "mnuHToolTips", true, true},
      {"", "ToolTips=True", "mnuHToolTips", true, false},
      {"", "AutoFit=1", "mnuWAutoFit", true, false},
      {"", "AutoFit=0", "mnuWAutoFit", true, true},
      {"", "", "mnuWAutoFit", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("settings \""s + c.settings + "\", user \"" + c.user + "\", " + c.id);
    Session s;
    // Each case writes its single line under the section; an empty string just leaves an empty
    // line, so defaults apply.
    s.Settings("[Options]\r\n"s + c.settings + "\r\n");
    s.UserStore("[Display]\r\n"s + c.user + "\r\n");
    s.StartFully();
    EXPECT_EQ(s.Shows(c.id), c.shows);
    EXPECT_EQ(s.ws.menus.Checked(c.id), c.checked);
  }
}

// Each item shows only if a program file with a matching name sits in the program folder. The name
// match ignores case, and a folder with that name does not count. SHPWIZ32.EXE shows two items,
// while PPRC32.EXE and PTSGEN32.EXE show none of the four.
TEST(MenuStartStateTest, MissingSiblingProgramsHideTheirItems) {
  // The post processor's item always shows: this program has a post processor window too.
  const std::vector<std::string> items = {"mnuFHpgl", "mnuFShapeMacro", "mnuFShapeWizard", "mnuPAlongChain"};
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::set<std::string> shown;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{"PPRC32.EXE"}, {}, {}},
      {{"HPGLCONV.EXE"}, {}, {"mnuFHpgl"}},
      {{"hpglconv.exe"}, {}, {"mnuFHpgl"}},
      {{"Hpglconv.Exe"}, {}, {"mnuFHpgl"}},
      {{}, {"HPGLCONV.EXE"}, {}},
      {{"SHPWIZ32.EXE"}, {}, {"mnuFShapeMacro", "mnuFShapeWizard"}},
      {{"PTSGEN32.EXE"}, {}, {}},  // Along Chain is not offered by this build at all
      {{"PPRC32.EXE", "HPGLCONV.EXE", "SHPWIZ32.EXE", "STDSHP32.EXE"},
       {},
       {"mnuFHpgl", "mnuFShapeMacro", "mnuFShapeWizard"}},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& f : c.files) name += f + " ";
    for (const std::string& f : c.folders) name += "folder " + f + " ";
    SCOPED_TRACE("installed: " + name);
    Session s;
    for (const std::string& f : c.files) s.program.Write(f, "program");
    for (const std::string& f : c.folders) std::filesystem::create_directory(s.program / f);
    s.StartFully();
    // count(id) == 1 checks whether this case lists the item among the shown ones.
    for (const std::string& id : items) EXPECT_EQ(s.Shows(id), c.shown.count(id) == 1) << id;
    EXPECT_TRUE(s.Shows("mnuFPostProcessor"));
  }
}

TEST(ShortMenuTest, StartsFromTheUserStoreAndTheToggleIsRemembered) {
  Session s;
  // The shape wizard is installed, so mnuFShapeMacro would show if it were not for the short menu.
  s.program.Write("SHPWIZ32.EXE", "program");
  s.UserStore("[Display]\r\nSimple=True\r\nToolTips=1\r\n");
  s.StartFully();
  const std::vector<std::string> shortItems = {"mnuFWriteChain", "mnuLRectangle", "mnuWColour",
                                               "mnuHToolTips",   "mnuFShapeMacro", "mnuMGroupColour"};
  const std::vector<std::string> alwaysItems = {"mnuFNew", "mnuLHorizontal", "mnuFShapeWizard", "mnuWShortMenu"};

  EXPECT_TRUE(s.ws.menus.Checked("mnuWShortMenu"));
  EXPECT_EQ(s.ws.helpFile, "short");
  // ToolTips=1 is stored, yet the item starts unchecked because the short menu is on.
  EXPECT_FALSE(s.ws.menus.Checked("mnuHToolTips")) << "tool tips stay off with the short menu";
  for (const std::string& id : shortItems) EXPECT_FALSE(s.Shows(id)) << id;
  for (const std::string& id : alwaysItems) EXPECT_TRUE(s.Shows(id)) << id;

  // Taken before the toggle, so the check below shows the toggle reported a menu change through
  // the hook.
  const int changes = s.menuChanges;
  ToggleShortMenu(s.ws);
  EXPECT_GT(s.menuChanges, changes);
  EXPECT_FALSE(s.ws.menus.Checked("mnuWShortMenu"));
  for (const std::string& id : shortItems) EXPECT_TRUE(s.Shows(id)) << id;
  // Turning the short menu off does not show items hidden for another reason, such as a missing
  // program or a command this build does not offer.
  for (const char* id : {"mnuFHpgl", "mnuMSetTaper", "mnuTSwapZY"})
    EXPECT_FALSE(s.Shows(id)) << id << " stays hidden for its other reason";
  // Each toggle writes Simple to the store at once, as "True" or "False", keeping the other keys;
  // a fresh read parses the value back.
  EXPECT_EQ(s.StoredUser().Read("Display", "Simple"), "False");
  EXPECT_FALSE(ReadUserValues(s.StoredUser(), "Layer").display.Simple);
  EXPECT_EQ(s.StoredUser().Read("Display", "ToolTips"), "1") << "other values are kept";

  ToggleShortMenu(s.ws);
  EXPECT_TRUE(s.ws.menus.Checked("mnuWShortMenu"));
  for (const std::string& id : shortItems) EXPECT_FALSE(s.Shows(id)) << id;
  EXPECT_TRUE(ReadUserValues(s.StoredUser(), "Layer").display.Simple);
}

// ---------------------------------------------------------------------------------------------
// Command line

TEST(CommandLineTest, GeometryFileOfPreview) {
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"/a/b/NVI/PART1.NVI", "/a/b/PART1.nvx"},
      {"/a/b/nvi/part1.nvi", "/a/b/part1.nvx"},
      {"/a/b/NVI/my part.v2.NVI", "/a/b/my part.v2.nvx"},
      {"/a/b/PART1.nvx", "/a/b/PART1.nvx"},
      {"/a/b/PART1.NVIX", "/a/b/PART1.NVIX"},
      {"/a/b/NVI", "/a/b/NVI"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeometryFileOfPreview(c.path), c.expected) << c.path;
}

TEST(CommandLineTest, PreviewNameOpensTheDrawingItPreviews) {
  Session s;
  const std::filesystem::path drawing = s.program.Write("parts/PART1.nvx", "drawing");
  std::vector<std::string> read;
  // The reader records the path and marks the drawing modified, so the test shows that opening
  // clears the modified flag afterwards.
  s.ws.hooks.readGeometryFile = [&](const std::string& file) {
    read.push_back(file);
    s.ws.DrawingModified = true;
    return true;
  };
  s.Start();
  // Taken after Start, so only a fit done by OpenCommandLineFile is counted.
  const int fits = s.fits;
  OpenCommandLineFile(s.ws, (s.program / "parts" / "NVI" / "PART1.NVI").string());
  EXPECT_EQ(read, std::vector<std::string>{drawing.string()});
  // Exactly one title is set, showing the full path of the drawing rather than the preview's path.
  EXPECT_EQ(s.Titles(), std::vector<std::string>{kProductCaption + "["s + drawing.string() + "]"});
  EXPECT_FALSE(s.ws.DrawingModified);
  EXPECT_EQ(s.fits, fits + 1);
  EXPECT_TRUE(s.platform.Messages().empty());
}

TEST(CommandLineTest, NoFileNamedOrNoneReadableLeadsToNew) {
  struct Case {
    const char* name;
    // A leading @ is replaced with the program folder below, because the folder path is known only
    // at run time.
    std::string argument;  // "@" stands for the program folder
    bool reader;
  };
  const Case cases[] = {
      {"empty command line", "", true},
      {"file missing", "@/parts/MISSING.nvx", true},
      {"preview of a missing file", "@/parts/NVI/MISSING.NVI", true},
      {"folder", "@/parts", true},
      {"no geometry reader", "@/parts/PART1.nvx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.program.Write("parts/PART1.nvx", "drawing");
    int reads = 0;
    // Counts every call; ++reads > 0 always returns true, so any call the code made would look
    // like a successful read.
    if (c.reader) s.ws.hooks.readGeometryFile = [&](const std::string&) { return ++reads > 0; };
    s.Start();
    std::string argument = c.argument;
    if (!argument.empty() && argument[0] == '@') argument = s.program.path().string() + argument.substr(1);
    OpenCommandLineFile(s.ws, argument);
    // In every case the reader is never called: an empty argument, a missing file, a preview of a
    // missing drawing and a folder are not passed on, and without a reader hook the file is not
    // read either.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(s.platform.LastTitle(), kProductCaption + "[Untitled.nvx]"s);
    EXPECT_EQ(s.ws.currentFileName, "Untitled.nvx");
    EXPECT_TRUE(s.platform.Messages().empty());
  }
}

// ---------------------------------------------------------------------------------------------
// New

TEST(NewDrawingTest, EmptyDrawingAsksNothingAndResets) {
  Session s;
  s.StartFully();
  // The drawing still has only the 10 elements of an empty drawing, so New asks nothing even
  // though it is marked modified.
  s.ws.DrawingModified = true;
  // Text 0 holds the bracketed drawing name; New must overwrite the old one.
  s.ws.messages.Set(0, "[old.nvx]");
  const int chains = s.chainResets, views = s.viewResets, cancels = s.commandCancels;
  NewDrawing(s.ws);
  EXPECT_TRUE(s.platform.Messages().empty());
  EXPECT_FALSE(s.ws.DrawingModified);
  EXPECT_EQ(s.ws.Text(0), "[Untitled.nvx]");
  EXPECT_EQ(s.platform.LastTitle(), kProductCaption + "[Untitled.nvx]"s);
  EXPECT_EQ(s.chainResets, chains + 1);
  EXPECT_EQ(s.viewResets, views + 1);
  EXPECT_EQ(s.commandCancels, cancels + 1);
}

TEST(NewDrawingTest, DrawingWithElementsAsksAndCancelKeepsEverything) {
  Session s;
  s.StartFully();
  Workspace& ws = s.ws;
  // 14 elements is more than the 10 of an empty drawing, so New asks before deleting.
  ws.store.ElementCount = 14;
  ws.counts.LineCount = 2;
  ws.counts.EndPointCount = 4;
  ws.layers.LayerInUse[3] = true;
  ws.layers.LayerVisible[2] = false;
  ws.DrawingModified = true;
  ws.DrawingNamed = true;
  ws.DrawingPath = "/parts/PLATE.nvx";
  ws.currentFileName = "PLATE.nvx";
  const std::size_t titles = s.Titles().size();

  // Cancel must leave the counts, layers, name flags and title untouched.
  s.platform.answers = {Answer::Cancel};
  NewDrawing(ws);
  ASSERT_EQ(s.platform.Messages().size(), 1u);
  const ShownEvent question = s.platform.Messages().front();
  EXPECT_EQ(question.title, "Delete");
  EXPECT_EQ(question.text, "Delete all Geometry");
  EXPECT_EQ(question.buttons, Buttons::OkCancel);
  EXPECT_EQ(question.icon, Icon::Error);
  EXPECT_EQ(ws.store.ElementCount, 14);
  EXPECT_EQ(ws.counts.LineCount, 2);
  EXPECT_TRUE(ws.layers.LayerInUse[3]);
  EXPECT_FALSE(ws.layers.LayerVisible[2]);
  EXPECT_TRUE(ws.DrawingModified);
  EXPECT_EQ(ws.DrawingPath, "/parts/PLATE.nvx");
  EXPECT_EQ(ws.currentFileName, "PLATE.nvx");
  EXPECT_EQ(s.Titles().size(), titles);

  // Ok resets the element count to 10, the saved count and the line and end-point counts to 0,
  // clears layer use and restores layer visibility.
  s.platform.answers = {Answer::Ok};
  NewDrawing(ws);
  EXPECT_EQ(s.platform.Messages().size(), 2u);
  EXPECT_EQ(ws.store.ElementCount, 10);
  EXPECT_EQ(ws.store.SavedCount, 0);
  EXPECT_EQ(ws.counts.LineCount, 0);
  EXPECT_EQ(ws.counts.EndPointCount, 0);
  EXPECT_FALSE(ws.layers.LayerInUse[3]);
  EXPECT_TRUE(ws.layers.LayerVisible[2]);
  EXPECT_FALSE(ws.DrawingModified);
  EXPECT_FALSE(ws.DrawingNamed);
  EXPECT_EQ(ws.DrawingPath, "");
  EXPECT_EQ(ws.currentFileName, "Untitled.nvx");
  EXPECT_EQ(s.platform.LastTitle(), kProductCaption + "[Untitled.nvx]"s);
}

// ---------------------------------------------------------------------------------------------
// Closing the main window

TEST(CloseTest, SaveChangesQuestion) {
  struct Case {
    const char* name;
    bool modified;
    std::vector<Answer> answers;
    // e.g. 2 makes the first Save As fail and the second succeed, while 0 makes every call fail.
    int saveSucceedsFrom;  // the Save As call that writes the drawing; 0 never
    bool closes;
    std::size_t questions;
    int saves;
  };
  const Case cases[] = {
      {"unmodified", false, {}, 1, true, 0, 0},
      {"cancel", true, {Answer::Cancel}, 1, false, 1, 0},
      {"no", true, {Answer::No}, 1, true, 1, 0},
      {"yes and saved", true, {Answer::Yes}, 1, true, 1, 1},
      {"yes, save fails, yes and saved", true, {Answer::Yes, Answer::Yes}, 2, true, 2, 2},
      {"yes, save fails, cancel", true, {Answer::Yes, Answer::Cancel}, 0, false, 2, 1},
      {"yes, save fails, no", true, {Answer::Yes, Answer::No}, 0, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.StartFully();
    s.ws.DrawingModified = c.modified;
    int saves = 0;
    // A successful save clears DrawingModified, as a real save would, so the close can go on.
    s.ws.hooks.saveFileAs = [&] {
      ++saves;
      if (c.saveSucceedsFrom == 0 || saves < c.saveSucceedsFrom) return false;
      s.ws.DrawingModified = false;
      return true;
    };
    s.platform.answers.assign(c.answers.begin(), c.answers.end());

    // An unmodified drawing closes without asking. After a failed save the question is asked
    // again, and Cancel then keeps the window open.
    EXPECT_EQ(CloseMainWindow(s.ws, WindowPlacement{}, false), c.closes);
    EXPECT_EQ(saves, c.saves);
    // Zero means no question was shown beyond the scripted answers, so each case scripts exactly
    // what CloseMainWindow asks.
    EXPECT_EQ(s.platform.unscriptedQuestions, 0);
    const std::vector<ShownEvent> messages = s.platform.Messages();
    ASSERT_EQ(messages.size(), c.questions);
    for (const ShownEvent& m : messages) {
      EXPECT_EQ(m.title, "Exit");
      EXPECT_EQ(m.text, "Save Changes");
      EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
      EXPECT_EQ(m.icon, Icon::Question);
    }
    // Only a window that closes stores its placement.
    EXPECT_EQ(std::filesystem::exists(s.ws.paths.userStoreFile), c.closes);
  }
}

TEST(CloseTest, WindowPlacementLandsInTheUserStore) {
  using State = WindowPlacement::State;
  struct Case {
    WindowPlacement placement;
    bool scroll;
    const char* size;
    int top, left, width, height;
  };
  // Size stores 0, 1 or 2 for normal, minimised and maximised. Only a normal window stores its own
  // position and size; the other two store the same fixed values whatever placement is given.
  const Case cases[] = {
      {{State::Normal, 100, 200, 3000, 4000}, true, "0", 100, 200, 3000, 4000},
      {{State::Minimised, 1, 2, 3, 4}, false, "1", 510, 525, 9585, 6810},
      {{State::Maximised, -30, -30, 20000, 15000}, false, "2", 510, 525, 9585, 6810},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Size " + std::string(c.size));
    Session s;
    // The leading comment line and the keys of other sections must survive the write.
    s.UserStore("; kept\r\n[Layer]\r\nLayerOn=3\r\n[Display]\r\nSimple=True\r\n");
    s.StartFully();
    ASSERT_TRUE(CloseMainWindow(s.ws, c.placement, c.scroll));

    const IniFile stored = s.StoredUser();
    EXPECT_EQ(stored.Read("Display", "Size"), c.size);
    EXPECT_EQ(stored.Read("Display", "Top"), std::to_string(c.top));
    EXPECT_EQ(stored.Read("Display", "Left"), std::to_string(c.left));
    EXPECT_EQ(stored.Read("Display", "Width"), std::to_string(c.width));
    EXPECT_EQ(stored.Read("Display", "Height"), std::to_string(c.height));
    EXPECT_EQ(stored.Read("Layer", "LayerOn"), "3");
    EXPECT_EQ(stored.Read("Display", "Simple"), "True");
    // rfind(text, 0) == 0 checks that the file still begins with the comment line.
    EXPECT_EQ(test::ReadFileBytes(s.ws.paths.userStoreFile).rfind("; kept\r\n", 0), 0u);

    // The next start-up finds what was stored.
    const UserValues next = ReadUserValues(stored, "Layer");
    EXPECT_EQ(next.placement.state, c.placement.state);
    EXPECT_EQ(next.placement.width, c.width);
    EXPECT_EQ(next.display.ScrollOn, c.scroll);
  }
}

// A relative TemporaryDirectory is resolved under the program folder, as the files written to
// program/work show.
TEST(CloseTest, DeletesTheWorkFilesOfTheTemporaryFolder) {
  Session s;
  s.Settings("[Options]\r\nTemporaryDirectory=work\r\n");
  for (const char* name : {"a.ln$", "b.ln$", "c.rf$", "x.B$$", "y.B$$", "1.rl$", "2.RL$", "3.dl$", "4.DL$",
                           "CHAIN1.CB$", "CHAIN2.CB$", "keep.txt"})
    s.program.Write("work/"s + name, "work");
  s.program.Write("outside.rl$", "not in the temporary folder");
  s.StartFully();
  ASSERT_TRUE(CloseMainWindow(s.ws, WindowPlacement{}, false));

  std::multiset<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(s.program / "work"))
    left.insert(entry.path().extension().string());
  // Where a pattern matches two files, as with .ln$ and .B$$, one is deleted and one stays, while
  // the single .rf$ is deleted. Every .rl$ and .dl$ file goes in either case, chain files and
  // unrelated files stay, and files outside the temporary folder are untouched.
  EXPECT_EQ(left.count(".ln$"), 1u) << "only the first file of each single-file pattern";
  EXPECT_EQ(left.count(".rf$"), 0u);
  EXPECT_EQ(left.count(".B$$"), 1u);
  EXPECT_EQ(left.count(".rl$") + left.count(".RL$") + left.count(".dl$") + left.count(".DL$"), 0u);
  EXPECT_EQ(left.count(".CB$"), 2u) << "chain files stay";
  EXPECT_EQ(left.count(".txt"), 1u);
  EXPECT_TRUE(std::filesystem::exists(s.program / "outside.rl$"));
}

// ---------------------------------------------------------------------------------------------
// One instance per user

TEST(InstanceLockTest, SecondLockIsRefusedWhileTheFirstLives) {
  test::TempFolder user;
  // The parent folder does not exist yet, and the lock creates it along with the file.
  const std::filesystem::path file = user / "not yet" / "instance.lock";
  {
    InstanceLock first(file);
    ASSERT_TRUE(first.Acquired());
    EXPECT_TRUE(std::filesystem::exists(file));
    // A second lock in the same process is refused while the first object lives.
    InstanceLock second(file);
    EXPECT_FALSE(second.Acquired());
  }
  // The first lock is released when its object leaves the scope above.
  InstanceLock third(file);
  EXPECT_TRUE(third.Acquired()) << "granted once the first is gone";
}

TEST(InstanceLockTest, AnotherProcessIsRefusedAndGrantedAfterTheHolderEnds) {
  test::TempFolder user;
  const std::filesystem::path file = user / "instance.lock";
  // The child process tries the lock and reports the result through its exit status; _exit keeps
  // the child from running the parent's exit handlers and destructors.
  auto acquiredInChild = [&file] {
    const pid_t child = fork();
    if (child == 0) {
      InstanceLock lock(file);
      _exit(lock.Acquired() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only a normal exit with status 0 counts as acquired; a crash in the child counts as refused.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  {
    InstanceLock holder(file);
    ASSERT_TRUE(holder.Acquired());
    EXPECT_FALSE(acquiredInChild());
  }
  EXPECT_TRUE(acquiredInChild());
}

TEST(InstanceLockTest, ALockThatCannotBeMadeDoesNotStopTheProgram) {
  test::TempFolder user;
  user.Write("file", "a file where the lock's folder should be");
  // The lock cannot be made because its parent path is a regular file, yet Acquired still reports
  // true.
  InstanceLock lock(user / "file" / "instance.lock");
  EXPECT_TRUE(lock.Acquired()) << "no other instance holds it, so start-up goes on";
}

}  // namespace
}  // namespace nvx
