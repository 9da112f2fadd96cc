// Tests of the main window's menu items: the item table, the short menu, captions and separators.
#include "core/MenuModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/MessageTable.h"

namespace nvx {
namespace {

// The menu `parent` as it shows: shown items by id, a shown separator as "-".
std::vector<std::string> Layout(const MenuModel& model, const std::string& parent) {
  // Walks the children in table order. A separator enters the list only when SeparatorShows allows
  // it, and hidden items are left out.
  std::vector<std::string> shown;
  for (const MenuItem* item : model.Children(parent)) {
    if (item->separator) {
      if (model.SeparatorShows(*item)) shown.push_back("-");
    } else if (item->Visible()) {
      shown.push_back(item->id);
    }
  }
  return shown;
}

// The main window's items as start-up leaves them before the recent-file list has entries.
MenuModel StartModel() {
  // Hiding the recent-file separator and four entries by setting keeps the File menu layouts below
  // independent of that list.
  MenuModel model = MenuModel::MainWindow();
  for (const char* id : {"mnuFSepRecent", "mnuFRecent1", "mnuFRecent2", "mnuFRecent3", "mnuFRecent4"})
    model.SetHidden(id, kHiddenBySetting, true);
  return model;
}

// Every item's parent must be empty, one of the two button groups, or an existing item id. Items
// with text number 0 that are not separators have no caption requirement.
TEST(MenuModelTest, ItemTableIsWellFormed) {
  const MenuModel model = MenuModel::MainWindow();
  std::set<std::string> ids;
  for (const MenuItem& item : model.items()) {
    SCOPED_TRACE(item.id);
    // set::insert returns false in .second for an id already present.
    EXPECT_TRUE(ids.insert(item.id).second) << "ids are unique";
    const bool topLevel = item.parent.empty() || item.parent == kCommandButtons || item.parent == kMessageBarButtons;
    EXPECT_TRUE(topLevel || model.Find(item.parent) != nullptr) << "parent " << item.parent;
    if (item.separator) {
      EXPECT_EQ(item.textNumber, 0);
      EXPECT_EQ(item.caption, "") << "a separator has no caption";
    } else if (item.textNumber != 0) {
      EXPECT_FALSE(item.caption.empty());
      // Each built-in caption must equal the message table's built-in default for its number, so
      // translated captions can be matched back to it.
      EXPECT_EQ(item.caption, MessageTable::BuiltinDefault(item.textNumber));
    }
  }
}

TEST(MenuModelTest, ShortMenuLeavesOutExactlyTheListedCommands) {
  struct Listed {
    const char* id;
    const char* caption;
  };
  const Listed listed[] = {
      {"mnuFWriteChain", "&Write Chain..."},   {"mnuFWriteDxf", "Write &Dxf..."},
      {"mnuFPrint", "Pr&int..."},              {"mnuFPrinterSetup", "Prin&ter Setup..."},
      {"mnuFShapeMacro", "Shape &Macro..."},   {"mnuFHpgl", "&HPGL to Cnk..."},
      {"mnuPAlongChain", "Alon&g Chain..."},   {"mnuPOnCentres", "&On Centres"},
      {"mnuLRectangle", "Rec&tangle"},         {"mnuWColour", "&Colour"},
      {"mnuWRepeatLast", "Re&peat Last"},      {"mnuWZoomSize", "Si&ze"},
      {"mnuMGroupToChain", "Group to Ch&ain"}, {"mnuMSetTaper", "Set T&aper"},
      {"mnuMSetStop", "Set St&op"},            {"mnuMLineStyle", "Toggle Line&Style"},
      {"mnuMChangeColour", "Change &Colour"},  {"mnuMChangeLayer", "Change &Layer"},
      {"mnuMGroupColour", "Colour"},           {"mnuTByMouse", "&By Mouse"},
      {"mnuMOffsetChain", "&Offset Chain"},    {"mnuMFilletChain", "&Fillet Chain"},
      {"mnuMReverseChain", "&Reverse Chain"},  {"mnuTSwapZY", "&Swap Z and Y..."},
      {"mnuTSetDatum", "Set as &Datum"},       {"mnuHToolTips", "&Tool Tips"},
      {"mnuDSelectFont", "&Select Font..."},   {"mnuDMachiningFonts", "&Machining Fonts..."},
      {"mnuDHatchToLines", "Hatch to &Lines"}, {"mnuDAnnotate", "A&nnotate..."},
      {"mnuDCalculateArea", "&Calculate Area"},
  };
  // The captions pin each listed id to its shown text. The shortMenu flag must mark exactly these
  // ids; separators are excluded from the comparison.
  MenuModel model = MenuModel::MainWindow();
  std::set<std::string> expected;
  for (const Listed& l : listed) {
    expected.insert(l.id);
    const MenuItem* item = model.Find(l.id);
    ASSERT_NE(item, nullptr) << l.id;
    EXPECT_EQ(item->caption, l.caption) << l.id;
  }
  std::set<std::string> marked;
  for (const MenuItem& item : model.items())
    if (item.shortMenu && !item.separator) marked.insert(item.id);
  EXPECT_EQ(marked, expected);

  model.ApplyShortMenu(true);
  for (const Listed& l : listed) EXPECT_FALSE(model.Find(l.id)->Visible()) << l.id;
  model.ApplyShortMenu(false);
  for (const Listed& l : listed)
    EXPECT_EQ(model.Find(l.id)->Visible(), (model.Find(l.id)->hidden & kHiddenInBuild) == 0) << l.id;
}

TEST(MenuModelTest, ShortMenuKeepsItemsHiddenForOtherReasons) {
  MenuModel model = MenuModel::MainWindow();
  // Hidden reasons are separate bits. Clearing the short-menu reason must leave the
  // missing-program bit in force.
  model.SetHidden("mnuFHpgl", kHiddenMissingProgram, true);
  const int revision = model.revision();
  model.ApplyShortMenu(true);
  // Switching the short menu must advance the revision, so views that compare revisions redraw.
  EXPECT_GT(model.revision(), revision);
  model.ApplyShortMenu(false);
  EXPECT_TRUE(model.Find("mnuFWriteChain")->Visible());
  EXPECT_FALSE(model.Find("mnuFHpgl")->Visible());
  // mnuMSetTaper is on the short list yet stays hidden after switching off, so another hidden bit
  // holds it in the freshly built table.
  EXPECT_FALSE(model.Find("mnuMSetTaper")->Visible());
  model.SetHidden("mnuFHpgl", kHiddenMissingProgram, false);
  EXPECT_TRUE(model.Find("mnuFHpgl")->Visible());
}

// Separators: one between two groups of shown items, whatever was hidden in between; none at
// either end of a menu.
TEST(MenuModelTest, SeparatorsShowOnlyBetweenShownItems) {
  struct Case {
    const char* name;
    bool shortMenu;
    std::vector<std::string> hidden;
    const char* menu;
    std::vector<std::string> expected;
  };
  // In "short File menu", the Write and Print groups vanish and the three separators around them
  // collapse to one. Hiding the last or first group drops the separator on that end instead of
  // leaving one at the menu's edge.
  const Case cases[] = {
      {"full File menu", false, {}, "mnuF",
       {"mnuFNew", "mnuFOpen", "mnuFSave", "mnuFSaveAs", "-", "mnuFWriteChain", "mnuFWriteDxf", "-",
        "mnuFBrowse", "mnuFBasic", "-", "mnuFPrint", "mnuFPrinterSetup", "-", "mnuFPostProcessor",
        "mnuFShapeMacro", "mnuFShapeWizard", "mnuFHpgl", "-", "mnuFExit"}},
      {"short File menu", true, {}, "mnuF",
       {"mnuFNew", "mnuFOpen", "mnuFSave", "mnuFSaveAs", "-", "mnuFBrowse", "mnuFBasic", "-",
        "mnuFPostProcessor", "mnuFShapeWizard", "-", "mnuFExit"}},
      {"short File menu without sibling programs", true, {"mnuFPostProcessor", "mnuFShapeWizard"}, "mnuF",
       {"mnuFNew", "mnuFOpen", "mnuFSave", "mnuFSaveAs", "-", "mnuFBrowse", "mnuFBasic", "-", "mnuFExit"}},
      {"short Dimension menu", true, {}, "mnuD",
       {"mnuDPoints", "mnuDElement", "mnuDAngle", "-", "mnuDAnalyse", "mnuDDistance", "-", "mnuDHatch"}},
      {"short Modify menu", true, {}, "mnuM",
       {"mnuMTrim", "mnuMBreakPoint", "mnuMBreakMiddle", "mnuMDeleteDuplicate", "-", "mnuMCreateGroup",
        "mnuMModifyGroup", "mnuMUndoChain", "mnuMDeleteChain", "-", "mnuMGridValue"}},
      {"short Window menu", true, {}, "mnuW",
       {"mnuWZoom", "mnuWScreenCentre", "mnuWRedraw", "mnuWAutoFit", "mnuWView", "-", "mnuWAxisVisible",
        "mnuWEndpointsVisible", "-", "mnuWShortMenu"}},
      {"Window menu with LockMenu", true, {"mnuWShortMenu"}, "mnuW",
       {"mnuWZoom", "mnuWScreenCentre", "mnuWRedraw", "mnuWAutoFit", "mnuWView", "-", "mnuWAxisVisible",
        "mnuWEndpointsVisible"}},
      {"Help menu without its first group", false, {"mnuHContents", "mnuHGeometryTutorial"}, "mnuH",
       {"mnuHToolTips", "mnuHDosStyle", "mnuHCalculator", "mnuHWebUpdate", "-", "mnuHAbout"}},
      {"Help menu without its last group", false, {"mnuHAbout"}, "mnuH",
       {"mnuHContents", "mnuHGeometryTutorial", "-", "mnuHToolTips", "mnuHDosStyle", "mnuHCalculator",
        "mnuHWebUpdate"}},
  };
  // Each case starts from the same model, applies the short menu first, then hides its ids by
  // setting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuModel model = StartModel();
    model.ApplyShortMenu(c.shortMenu);
    for (const std::string& id : c.hidden) model.SetHidden(id, kHiddenBySetting, true);
    EXPECT_EQ(Layout(model, c.menu), c.expected);
  }
}

// Texts are matched by message number. Number 670 is used by both the Points and Circles arc-arc
// items, so both take the new text.
TEST(MenuModelTest, ReplaceCaptionsTakesTheTextOfTheSameBuiltInCaption) {
  MessageTable table;
  table.SetFirstDefaults();
  table.Set(645, "&Abrir...");
  table.Set(670, "A&rco Arco");  // shared by Points and Circles
  table.Set(900, "&Si");
  table.Set(605, "&Basico");
  MenuModel model = StartModel();
  // false leaves items with an empty text shown.
  model.ReplaceCaptions(table, false);
  EXPECT_EQ(model.Find("mnuFOpen")->caption, "&Abrir...");
  EXPECT_EQ(model.Find("mnuPArcArc")->caption, "A&rco Arco");
  EXPECT_EQ(model.Find("mnuCArcArc")->caption, "A&rco Arco");
  EXPECT_EQ(model.Find("cmdYes")->caption, "&Si");
  EXPECT_EQ(model.Find("mnuFBasic")->caption, "&Basico");
  // Save has no text set, so it keeps the default loaded by SetFirstDefaults.
  EXPECT_EQ(model.Find("mnuFSave")->caption, "&Save");
  EXPECT_EQ(model.Find("mnuWColourSystem")->caption, "&System") << "no message text: left alone";
  // builtinCaption keeps the built-in text after replacement, so later replacements can still
  // match by it.
  EXPECT_EQ(model.Find("mnuFOpen")->builtinCaption, "&Open...");
}

TEST(MenuModelTest, HideEmptyHidesTheItemAndTheSeparatorAfterIt) {
  MessageTable table;
  table.SetFirstDefaults();
  table.Set(725, "");  // File > Write Dxf, last of its group
  table.Set(642, "");  // File > New, first item of the menu

  // With hiding off, an empty caption is stored but the item stays shown and the separator after
  // its group still shows.
  MenuModel kept = StartModel();
  kept.ReplaceCaptions(table, false);
  EXPECT_EQ(kept.Find("mnuFWriteDxf")->caption, "");
  EXPECT_TRUE(kept.Find("mnuFWriteDxf")->Visible());
  EXPECT_TRUE(kept.SeparatorShows(*kept.Find("mnuFSep2")));

  // With hiding on, New and Write Dxf are hidden. The separator after Write Dxf goes too, so Write
  // Chain runs straight into Browse, and the menu opens with Open.
  MenuModel hidden = StartModel();
  hidden.ReplaceCaptions(table, true);
  EXPECT_EQ(Layout(hidden, "mnuF"),
            (std::vector<std::string>{"mnuFOpen", "mnuFSave", "mnuFSaveAs", "-", "mnuFWriteChain",
                                      "mnuFBrowse", "mnuFBasic", "-", "mnuFPrint", "mnuFPrinterSetup", "-",
                                      "mnuFPostProcessor", "mnuFShapeMacro", "mnuFShapeWizard", "mnuFHpgl",
                                      "-", "mnuFExit"}));
  // Neither the recent entry, hidden only by setting, nor the item without message text gets the
  // empty-caption bit.
  for (const char* id : {"mnuFRecent1", "mnuWColourSystem"})
    EXPECT_EQ(hidden.Find(id)->hidden & kHiddenEmptyCaption, 0) << id;
}

}  // namespace
}  // namespace nvx
