/*
 * Builds the main window's menu model from a fixed table of rows, each naming its item, its
 * parent, either a message-table text number or a literal caption, and flag bits. MainWindow turns
 * the rows into MenuItems in table order, which is also the order Children returns them in and so
 * the order a menu lists them. The setters look an item up by id, change it and bump revision_, so
 * a view can tell when to redraw; an unknown id is ignored. ReplaceCaptions swaps captions for a
 * loaded message table's texts, optionally hiding items left blank. ApplyShortMenu hides the rows
 * marked for the short menu, and SeparatorShows decides which separators appear among the items
 * still visible.
 */
#include "core/MenuModel.h"

#include <algorithm>

#include "core/MessageTable.h"

namespace nvx {

namespace {

// One row of the item table. `number` is the message text of the built-in caption; rows
// without one carry their caption in `caption`.
struct Row {
  // The id that Find, Children and the setters look items up by.
  const char* id;
  // The parent's id: "" for a top-level menu, otherwise a menu row's id or a button-group
  // constant.
  const char* parent;
  // The message number whose built-in default becomes the caption; 0 for separators and for rows
  // that carry their own caption.
  int number;
  // When set, it takes precedence over number; "" gives an item with no caption of its own, as for
  // the recent-file rows.
  const char* caption = nullptr;
  unsigned flags = 0;
};

// Bits combined in Row::flags; MainWindow maps each to a MenuItem field or, for kNotInBuild, to a
// hidden reason.
enum RowFlag : unsigned {
  kSeparator = 1,
  kAvailable = 2,    // works in this program
  kCheckable = 4,
  kChecked = 8,      // checked at start
  kShort = 16,       // left out by the short menu
  kNotInBuild = 32,  // hidden in this burning build
};

// The menu bar, top to bottom, then the command buttons and the message-bar buttons.
const Row kRows[] = {
    {"mnuF", "", 624},
    {"mnuFNew", "mnuF", 642, nullptr, kAvailable},
    {"mnuFOpen", "mnuF", 645},
    {"mnuFSave", "mnuF", 654},
    {"mnuFSaveAs", "mnuF", 714},
    {"mnuFSep1", "mnuF", 0, nullptr, kSeparator},
    {"mnuFWriteChain", "mnuF", 666, nullptr, kShort},
    {"mnuFWriteDxf", "mnuF", 725, nullptr, kShort},
    {"mnuFSep2", "mnuF", 0, nullptr, kSeparator},
    {"mnuFBrowse", "mnuF", 404},
    {"mnuFBasic", "mnuF", 605},
    {"mnuFSep3", "mnuF", 0, nullptr, kSeparator},
    {"mnuFPrint", "mnuF", 710, nullptr, kShort},
    {"mnuFPrinterSetup", "mnuF", 711, nullptr, kShort},
    {"mnuFSep4", "mnuF", 0, nullptr, kSeparator},
    {"mnuFPostProcessor", "mnuF", 649},
    {"mnuFShapeMacro", "mnuF", 718, nullptr, kShort},
    {"mnuFShapeWizard", "mnuF", 719},
    {"mnuFHpgl", "mnuF", 633, nullptr, kShort},
    {"mnuFSepRecent", "mnuF", 0, nullptr, kSeparator},
    {"mnuFRecent1", "mnuF", 0, ""},
    {"mnuFRecent2", "mnuF", 0, ""},
    {"mnuFRecent3", "mnuF", 0, ""},
    {"mnuFRecent4", "mnuF", 0, ""},
    {"mnuFSep5", "mnuF", 0, nullptr, kSeparator},
    {"mnuFExit", "mnuF", 622, nullptr, kAvailable},

    {"mnuP", "", 648},
    {"mnuPSketch", "mnuP", 657},
    {"mnuPEndPoint", "mnuP", 687},
    {"mnuPMidPoint", "mnuP", 638},
    {"mnuPCentre", "mnuP", 610},
    {"mnuPLineLine", "mnuP", 635},
    {"mnuPLineArc", "mnuP", 692},
    {"mnuPArcArc", "mnuP", 670},
    {"mnuPOnPcd", "mnuP", 702},
    {"mnuPOnLine", "mnuP", 701},
    {"mnuPPolarPoint", "mnuP", 709},
    {"mnuPOnCentres", "mnuP", 644, nullptr, kShort},
    {"mnuPAlongChain", "mnuP", 672, nullptr, kShort | kNotInBuild},
    {"mnuPValues", "mnuP", 663},
    {"mnuPSep1", "mnuP", 0, nullptr, kSeparator},
    {"mnuPDelete", "mnuP", 705},
    {"mnuPUnDelete", "mnuP", 704},

    {"mnuL", "", 636},
    {"mnuLPointPoint", "mnuL", 647},
    {"mnuLPointAngle", "mnuL", 707},
    {"mnuLPointArc", "mnuL", 703},
    {"mnuLArcAngle", "mnuL", 674},
    {"mnuLArcArc", "mnuL", 603},
    {"mnuLRectangle", "mnuL", 713, nullptr, kShort},
    {"mnuLRectanglePoints", "mnuLRectangle", 677},
    {"mnuLRectangleValues", "mnuLRectangle", 678},
    {"mnuLHorizontal", "mnuL", 632},
    {"mnuLVertical", "mnuL", 664},
    {"mnuLPerpendicular", "mnuL", 706},
    {"mnuLOffset", "mnuL", 700},
    {"mnuLChamfer", "mnuL", 612},
    {"mnuLValues", "mnuL", 724},
    {"mnuLHandRough", "mnuL", 690, nullptr, kNotInBuild},
    {"mnuLSep1", "mnuL", 0, nullptr, kSeparator},
    {"mnuLDelete", "mnuL", 693},
    {"mnuLUnDelete", "mnuL", 694},

    {"mnuC", "", 613},
    {"mnuCCentrePoint", "mnuC", 609},
    {"mnuCTwoPoints", "mnuC", 723},
    {"mnuCThreePoints", "mnuC", 722},
    {"mnuCPointArc", "mnuC", 646},
    {"mnuCArcArc", "mnuC", 670},
    {"mnuCLineLine", "mnuC", 635},
    {"mnuCLineArc", "mnuC", 695},
    {"mnuCLinePoint", "mnuC", 696},
    {"mnuCOffset", "mnuC", 700},
    {"mnuCValues", "mnuC", 663},
    {"mnuCSep1", "mnuC", 0, nullptr, kSeparator},
    {"mnuCDelete", "mnuC", 679},
    {"mnuCUnDelete", "mnuC", 680},

    {"mnuD", "", 617},
    {"mnuDPoints", "mnuD", 648},
    {"mnuDElement", "mnuD", 620},
    {"mnuDAngle", "mnuD", 602},
    {"mnuDAnnotate", "mnuD", 669, nullptr, kShort},
    {"mnuDSep1", "mnuD", 0, nullptr, kSeparator},
    {"mnuDAnalyse", "mnuD", 673},
    {"mnuDDistance", "mnuD", 618},
    {"mnuDSep2", "mnuD", 0, nullptr, kSeparator | kShort},
    {"mnuDSelectFont", "mnuD", 411, nullptr, kShort},
    {"mnuDMachiningFonts", "mnuD", 637, nullptr, kShort},
    {"mnuDSep3", "mnuD", 0, nullptr, kSeparator},
    {"mnuDHatch", "mnuD", 630},
    {"mnuDHatchToLines", "mnuD", 691, nullptr, kShort},
    {"mnuDCalculateArea", "mnuD", 608, nullptr, kShort},

    {"mnuT", "", 660},
    {"mnuTRotationCentre", "mnuT", 653},
    {"mnuTXform", "mnuT", 667},
    {"mnuTMirror", "mnuT", 639},
    {"mnuTByMouse", "mnuT", 607, nullptr, kShort},
    {"mnuTSetDatum", "mnuT", 715, nullptr, kShort},
    {"mnuTSwapZY", "mnuT", 658, nullptr, kShort | kNotInBuild},

    {"mnuM", "", 640},
    {"mnuMTrim", "mnuM", 661},
    {"mnuMBreakPoint", "mnuM", 606},
    {"mnuMBreakMiddle", "mnuM", 676},
    {"mnuMDeleteDuplicate", "mnuM", 685},
    {"mnuMSep1", "mnuM", 0, nullptr, kSeparator},
    {"mnuMCreateGroup", "mnuM", 684},
    {"mnuMGroupAll", "mnuMCreateGroup", 671},
    {"mnuMGroupPoints", "mnuMCreateGroup", 708},
    {"mnuMGroupLines", "mnuMCreateGroup", 698},
    {"mnuMGroupArcs", "mnuMCreateGroup", 675},
    {"mnuMGroupLinesArcs", "mnuMCreateGroup", 697},
    {"mnuMGroupColour", "mnuMCreateGroup", 683, nullptr, kShort},
    {"mnuMGroupNotColour", "mnuMCreateGroup", 686},
    {"mnuMGroupSep1", "mnuMCreateGroup", 0, nullptr, kSeparator},
    {"mnuMGroupConstruction", "mnuMCreateGroup", 0, "Leave Out &Construction Lines", kAvailable | kCheckable | kChecked},
    {"mnuMModifyGroup", "mnuM", 699},
    {"mnuMGroupToChain", "mnuM", 689, nullptr, kShort},
    {"mnuMUndoChain", "mnuM", 662},
    {"mnuMDeleteChain", "mnuM", 616},
    {"mnuMSep2", "mnuM", 0, nullptr, kSeparator | kShort},
    {"mnuMOffsetChain", "mnuM", 643, nullptr, kShort},
    {"mnuMFilletChain", "mnuM", 345, nullptr, kShort},
    {"mnuMReverseChain", "mnuM", 652, nullptr, kShort},
    {"mnuMSep3", "mnuM", 0, nullptr, kSeparator | kShort},
    {"mnuMChangeColour", "mnuM", 681, nullptr, kShort},
    {"mnuMChangeLayer", "mnuM", 682, nullptr, kShort},
    {"mnuMSetStop", "mnuM", 716, nullptr, kShort},
    {"mnuMSetTaper", "mnuM", 717, nullptr, kShort | kNotInBuild},
    {"mnuMLineStyle", "mnuM", 805, nullptr, kShort},
    {"mnuMSep4", "mnuM", 0, nullptr, kSeparator},
    {"mnuMGridValue", "mnuM", 688},
    {"mnuMGridOff", "mnuMGridValue", 1123, nullptr, kCheckable | kChecked},
    {"mnuMGridSnap", "mnuMGridValue", 739, nullptr, kCheckable},
    {"mnuMGridGuide", "mnuMGridValue", 740, nullptr, kCheckable},

    {"mnuW", "", 665},
    {"mnuWZoom", "mnuW", 668},
    {"mnuWZoomFit", "mnuWZoom", 625},
    {"mnuWZoomHalf", "mnuWZoom", 629},
    {"mnuWZoomDouble", "mnuWZoom", 619},
    {"mnuWZoomLast", "mnuWZoom", 634},
    {"mnuWZoomWindow", "mnuWZoom", 665},
    {"mnuWZoomSize", "mnuWZoom", 720, nullptr, kShort},
    {"mnuWScreenCentre", "mnuW", 655},
    {"mnuWRedraw", "mnuW", 651},
    {"mnuWAutoFit", "mnuW", 983, nullptr, kCheckable | kChecked},
    {"mnuWView", "mnuW", 1129},
    {"mnuWViewXY", "mnuWView", 736},
    {"mnuWViewZX", "mnuWView", 737, nullptr, kNotInBuild},
    {"mnuWViewZY", "mnuWView", 738, nullptr, kNotInBuild},
    {"mnuWViewISO", "mnuWView", 735},
    {"mnuWMultipleViewports", "mnuW", 641, nullptr, kCheckable | kNotInBuild},
    {"mnuWSep1", "mnuW", 0, nullptr, kSeparator},
    {"mnuWAxisVisible", "mnuW", 604, nullptr, kCheckable | kChecked},
    {"mnuWEndpointsVisible", "mnuW", 621, nullptr, kCheckable},
    {"mnuWRepeatLast", "mnuW", 712, nullptr, kCheckable | kChecked | kShort},
    {"mnuWSep2", "mnuW", 0, nullptr, kSeparator | kShort},
    {"mnuWColour", "mnuW", 614, nullptr, kShort},
    {"mnuWColourGeometry", "mnuWColour", 627},
    {"mnuWColourPaper", "mnuWColour", 656},
    {"mnuWColourSystem", "mnuWColour", 0, "&System"},
    {"mnuWColourGroup", "mnuWColour", 628},
    {"mnuWColourStop", "mnuWColour", 721},
    {"mnuWColourChain", "mnuWColour", 611},
    {"mnuWColourRapids", "mnuWColour", 650},
    {"mnuWColourFeeds", "mnuWColour", 623},
    {"mnuWColourTaper", "mnuWColour", 659, nullptr, kNotInBuild},
    {"mnuWColourAlternate", "mnuWColour", 601, nullptr, kNotInBuild},
    {"mnuWSep3", "mnuW", 0, nullptr, kSeparator},
    {"mnuWShortMenu", "mnuW", 989, nullptr, kAvailable | kCheckable},

    {"mnuH", "", 631},
    {"mnuHContents", "mnuH", 615},
    {"mnuHGeometryTutorial", "mnuH", 626},
    {"mnuHSep1", "mnuH", 0, nullptr, kSeparator},
    {"mnuHToolTips", "mnuH", 734, nullptr, kAvailable | kCheckable | kShort},
    {"mnuHDosStyle", "mnuH", 1122, nullptr, kCheckable},
    {"mnuHCalculator", "mnuH", 903},
    {"mnuHWebUpdate", "mnuH", 1291},
    {"mnuHSep2", "mnuH", 0, nullptr, kSeparator},
    {"mnuHAbout", "mnuH", 600, nullptr, kAvailable},

    {"cmdChain", kCommandButtons, 726},
    {"cmdToolpath", kCommandButtons, 727},
    {"cmdBackplot", kCommandButtons, 728},
    {"cmdDelete", kCommandButtons, 729},
    {"cmdUndelete", kCommandButtons, 730},
    {"cmdOops", kCommandButtons, 731},
    {"cmdLayer", kCommandButtons, 732},
    {"cmdYes", kMessageBarButtons, 900, nullptr, kAvailable},
    {"cmdNo", kMessageBarButtons, 902, nullptr, kAvailable},
};

// Texts that may replace a caption of the main window.
bool IsCaptionText(int n) {
  // These are the numbers the rows of kRows use. A number outside this set is never found by
  // CaptionTextFor, so that item's caption would never be replaced by a loaded table.
  return n == 345 || n == 404 || n == 411 || (n >= 600 && n <= 732) || (n >= 734 && n <= 740) ||
         n == 805 || n == 900 || n == 902 || n == 903 || (n >= 983 && n <= 985) || n == 989 ||
         n == 1122 || n == 1123 || n == 1129 || n == 1291;
}

// The first caption text whose built-in default is `caption`; 0 when none.
int CaptionTextFor(const std::string& caption) {
  // An empty caption never matches, so separators and recent-file rows are skipped.
  if (caption.empty()) return 0;
  // The search goes by default text, not by the row's number. When two caption texts share a
  // default, the lower number is used for both, and a literal row caption is replaced only if some
  // caption text has it as its default.
  for (int n = 1; n < MessageTable::kFirstTableSize; ++n)
    if (IsCaptionText(n) && MessageTable::BuiltinDefault(n) == caption) return n;
  return 0;
}

}  // namespace

// Every item starts with its built-in caption, the flags of its row, and hidden only when its row
// is not in this build.
MenuModel MenuModel::MainWindow() {
  MenuModel model;
  for (const Row& row : kRows) {
    MenuItem item;
    item.id = row.id;
    item.parent = row.parent;
    item.textNumber = row.number;
    // Separators and rows without a text have no caption of their own (text 0 is no caption).
    if (row.caption) item.builtinCaption = row.caption;
    else if (row.number != 0) item.builtinCaption = MessageTable::BuiltinDefault(row.number);
    // builtinCaption stays fixed from here on and is what ReplaceCaptions and HideEmptyCaptions go
    // by; caption is what changes.
    item.caption = item.builtinCaption;
    item.separator = row.flags & kSeparator;
    // A menu that holds items is available; what its items do decides their own state.
    item.available = (row.flags & kAvailable) || item.parent.empty();
    item.checkable = row.flags & kCheckable;
    item.checked = row.flags & kChecked;
    item.shortMenu = row.flags & kShort;
    // kNotInBuild becomes a hidden reason bit, so setting or clearing other reasons never shows
    // such an item.
    if (row.flags & kNotInBuild) item.hidden |= kHiddenInBuild;
    model.items_.push_back(std::move(item));
  }
  // A second pass is needed because a submenu's children come after it in the table:
  // mnuLRectangle, mnuWZoom and the other submenus become available because they hold items,
  // whatever their own flags say.
  for (MenuItem& item : model.items_)
    if (!model.Children(item.id).empty()) item.available = true;
  return model;
}

MenuItem* MenuModel::Find(const std::string& id) {
  auto it = std::find_if(items_.begin(), items_.end(), [&](const MenuItem& item) { return item.id == id; });
  // nullptr for an unknown id, which each setter below treats as nothing to do.
  return it == items_.end() ? nullptr : &*it;
}

const MenuItem* MenuModel::Find(const std::string& id) const {
  // Reuses the non-const search; the item comes back as const, so nothing is changed through it.
  return const_cast<MenuModel*>(this)->Find(id);
}

// Items come back in table order, as pointers into items_.
std::vector<const MenuItem*> MenuModel::Children(const std::string& parent) const {
  std::vector<const MenuItem*> children;
  for (const MenuItem& item : items_)
    if (item.parent == parent) children.push_back(&item);
  return children;
}

void MenuModel::SetHidden(const std::string& id, HiddenReason reason, bool hidden) {
  if (MenuItem* item = Find(id)) {
    // Only the bit of `reason` is set or cleared, so an item hidden in the build stays hidden
    // when, say, its short-menu bit is cleared.
    item->hidden = static_cast<std::uint8_t>(hidden ? item->hidden | reason : item->hidden & ~reason);
    // revision_ is bumped only when the id exists.
    ++revision_;
  }
}

void MenuModel::SetAvailable(const std::string& id, bool available) {
  if (MenuItem* item = Find(id)) {
    item->available = available;
    ++revision_;
  }
}

void MenuModel::SetChecked(const std::string& id, bool checked) {
  if (MenuItem* item = Find(id)) {
    item->checked = checked;
    ++revision_;
  }
}

// An unknown id reads as unchecked.
bool MenuModel::Checked(const std::string& id) const {
  const MenuItem* item = Find(id);
  return item && item->checked;
}

// Only the shown caption changes; builtinCaption is kept, so a later ReplaceCaptions still finds
// the item by its default text and overwrites this caption.
void MenuModel::SetCaption(const std::string& id, std::string caption) {
  if (MenuItem* item = Find(id)) {
    item->caption = std::move(caption);
    ++revision_;
  }
}

void MenuModel::ReplaceCaptions(const MessageTable& table, bool hideEmpty) {
  for (MenuItem& item : items_) {
    if (item.separator) continue;
    // Working from builtinCaption means a second call with another table, or a call after
    // SetCaption, still finds each item.
    int number = CaptionTextFor(item.builtinCaption);
    if (number == 0) continue;
    // The table's text may be empty; the item then keeps an empty caption, which HideEmptyCaptions
    // hides.
    item.caption = table(number);
  }
  // Bumped once per call, even when no caption changed.
  ++revision_;
  // Hiding must follow the replacement, since it looks at the new captions.
  if (hideEmpty) HideEmptyCaptions();
}

// Nothing here clears kHiddenEmptyCaption, even when a caption is filled again; clearing it takes
// SetHidden.
void MenuModel::HideEmptyCaptions() {
  for (MenuItem& item : items_) {
    // Items without a built-in caption (the recent-file entries) get theirs later.
    if (!item.separator && !item.builtinCaption.empty() && item.caption.empty())
      item.hidden |= kHiddenEmptyCaption;
  }
  ++revision_;
}

void MenuModel::ApplyShortMenu(bool shortMenu) {
  for (MenuItem& item : items_) {
    // Only rows flagged kShort take part; every other item keeps its hidden bits.
    if (!item.shortMenu) continue;
    // Only the short-menu bit changes, so items hidden for other reasons stay hidden when the full
    // menu returns.
    item.hidden = static_cast<std::uint8_t>(shortMenu ? item.hidden | kHiddenShortMenu
                                                      : item.hidden & ~kHiddenShortMenu);
  }
  ++revision_;
}

// A separator that is not itself in its parent's list of children never becomes pending, so the
// answer for it is false.
bool MenuModel::SeparatorShows(const MenuItem& separator) const {
  // Walk the menu once: a separator shows when a shown item stands before it and another
  // after it, and only the first of several separators between two shown items counts.
  const MenuItem* pending = nullptr;
  const MenuItem* previous = nullptr;
  bool itemShown = false;
  for (const MenuItem* item : Children(separator.parent)) {
    if (item->separator) {
      // A separator is a candidate only when it is visible itself and the item just before it,
      // shown or not, was not blanked by HideEmptyCaptions.
      bool candidate = item->Visible() && !(previous && (previous->hidden & kHiddenEmptyCaption));
      // Candidates before the first shown item are passed over, and once one is pending, later
      // ones are passed over too.
      if (candidate && itemShown && !pending) pending = item;
    } else if (item->Visible()) {
      // Example: shown A, separators S1 and S2, then shown B. S1 becomes pending and S2 is passed
      // over, so at B the answer is true for S1 and false for S2.
      if (pending == &separator) return true;
      // Each shown item clears pending, so the next separator after it can become pending.
      pending = nullptr;
      itemShown = true;
    }
    previous = item;
  }
  // Reached for separators with no shown item after them, such as trailing ones, and for
  // separators that were never pending.
  return false;
}

}  // namespace nvx
