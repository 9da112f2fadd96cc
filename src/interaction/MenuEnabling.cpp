// Construction items are enabled only when the drawing holds what they pick.
#include "chains/ChainMenus.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "interaction/CommandEngine.h"

namespace nvx {

namespace {

// Pairs a menu item with the test on the drawing's counts that decides whether it is enabled.
struct Needs {
  const char* item;
  bool (*met)(const ElementCounts&);
};

// Every test reads only ElementCounts; the EndPointCount tests stand for picks of snap points.
bool AnySnapPoint(const ElementCounts& c) { return c.EndPointCount > 0; }
bool TwoSnapPoints(const ElementCounts& c) { return c.EndPointCount >= 2; }
bool ThreeSnapPoints(const ElementCounts& c) { return c.EndPointCount >= 3; }
bool AnyPoint(const ElementCounts& c) { return c.PointCount > 0; }
bool AnyLine(const ElementCounts& c) { return c.LineCount > 0; }
bool TwoLines(const ElementCounts& c) { return c.LineCount >= 2; }
bool AnyArc(const ElementCounts& c) { return c.ArcCount > 0; }
bool TwoArcs(const ElementCounts& c) { return c.ArcCount >= 2; }
bool LineAndArc(const ElementCounts& c) { return c.LineCount > 0 && c.ArcCount > 0; }
// The sums let a line and an arc together satisfy the tests for any two lines or arcs.
bool AnyLineOrArc(const ElementCounts& c) { return c.LineCount + c.ArcCount >= 1; }
bool TwoLinesOrArcs(const ElementCounts& c) { return c.LineCount + c.ArcCount >= 2; }
bool AnyHatch(const ElementCounts& c) { return c.HatchCount > 0; }
// Hatches and annotations count here alongside the EndPointCount, so a drawing holding only those
// still enables analysis.
bool AnyElement(const ElementCounts& c) { return c.EndPointCount + c.HatchCount + c.AnnotationCount > 0; }

// What each item needs. Items of commands that are not built here are left disabled.
const Needs kNeeds[] = {
    {"mnuPOnPcd", AnySnapPoint},         {"mnuPPolarPoint", AnySnapPoint},
    {"mnuLPointAngle", AnySnapPoint},    {"mnuCCentrePoint", AnySnapPoint},
    {"mnuLValues", AnySnapPoint},        {"mnuMGroupColour", AnySnapPoint},
    {"mnuFNew", AnySnapPoint},           {"mnuMModifyGroup", AnySnapPoint},
    {"mnuTSetDatum", AnySnapPoint},      {"mnuMSetStop", AnySnapPoint},
    {"mnuPDelete", AnyPoint},            {"mnuMGroupPoints", AnyPoint},
    {"mnuCTwoPoints", TwoSnapPoints},    {"mnuMDeleteDuplicate", TwoSnapPoints},
    {"mnuDPoints", TwoSnapPoints},       {"mnuDDistance", TwoSnapPoints},
    {"mnuDAnalyse", AnyElement},
    {"mnuDSelectFont", TwoSnapPoints},   {"mnuCThreePoints", ThreeSnapPoints},
    {"mnuPOnLine", AnyLine},             {"mnuLOffset", AnyLine},
    {"mnuLDelete", AnyLine},             {"mnuCLinePoint", AnyLine},
    {"mnuMGroupLines", AnyLine},         {"mnuLPerpendicular", AnyLine},
    {"mnuPLineLine", TwoLines},          {"mnuLChamfer", TwoLines},
    {"mnuCLineLine", TwoLines},          {"mnuDAngle", TwoLines},
    {"mnuPCentre", AnyArc},              {"mnuPOnCentres", AnyArc},
    {"mnuLPointArc", AnyArc},            {"mnuLArcAngle", AnyArc},
    {"mnuCPointArc", AnyArc},            {"mnuCOffset", AnyArc},
    {"mnuCDelete", AnyArc},              {"mnuMGroupArcs", AnyArc},
    {"mnuPArcArc", TwoArcs},             {"mnuLArcArc", TwoArcs},
    {"mnuCArcArc", TwoArcs},             {"mnuPLineArc", LineAndArc},
    {"mnuCLineArc", LineAndArc},         {"mnuMGroupLinesArcs", LineAndArc},
    {"mnuMTrim", TwoLinesOrArcs},        {"mnuPEndPoint", AnyLineOrArc},
    {"mnuPMidPoint", AnyLineOrArc},      {"mnuDElement", AnyLineOrArc},
    {"mnuMBreakPoint", AnyLineOrArc},    {"mnuMBreakMiddle", AnyLineOrArc},
    {"mnuDHatchToLines", AnyHatch},      {"mnuMGroupAll", AnySnapPoint},
    {"mnuMGroupNotColour", AnySnapPoint}, {"mnuMChangeColour", AnySnapPoint},
    {"mnuMChangeLayer", AnySnapPoint},   {"mnuMLineStyle", AnyLineOrArc},
};

// Items whose commands need nothing in the drawing: they work whenever they are built.
const char* const kAlwaysOn[] = {
    "mnuPSketch", "mnuPValues", "mnuLPointPoint", "mnuLRectanglePoints", "mnuLRectangleValues",
    "mnuLHorizontal", "mnuLVertical", "mnuCValues", "mnuWRepeatLast", "mnuHDosStyle", "mnuHCalculator",
    "mnuMGridOff", "mnuMGridSnap", "mnuMGridGuide", "cmdUndelete", "cmdOops", "mnuWShortMenu", "mnuHToolTips",
    "cmdChain", "mnuDAnnotate", "mnuTRotationCentre", "mnuDMachiningFonts",
};

// Commands of the table, and the File items the engine runs itself that follow the drawing.
bool Built(const char* item) {
  // A command is built if the table finds it by menu item; the two File items are run by the
  // engine itself and have no row.
  const std::string id = item;
  return FindCommandByItem(item) != nullptr || id == "mnuFNew" || id == "mnuFWriteChain";
}

}  // namespace

// The order of the steps matters: the need-based settings come first, kAlwaysOn then forces its
// items on, and the backplot rule comes last so it overrides both.
void CommandEngine::EnableMenus() {
  const ElementCounts& counts = ws_.counts;
  for (const Needs& needs : kNeeds) {
    // Unbuilt items are never touched here, so they keep whatever state they already had.
    if (Built(needs.item)) ws_.menus.SetAvailable(needs.item, needs.met(counts));
  }
  // These are set on without the Built check.
  for (const char* item : kAlwaysOn) ws_.menus.SetAvailable(item, true);
  // A backplot on the screen keeps the measuring commands off until the analysis is closed.
  if (ws_.views.BackplotMode) {
    ws_.menus.SetAvailable("mnuDAnalyse", false);
    ws_.menus.SetAvailable("mnuDDistance", false);
  }
  // Delete is decided by filled slots past the scratch ones, not by ElementCounts, so any stored
  // element enables it.
  const bool anyElement = ws_.store.LastSlot() > kScratchSlots;
  ws_.menus.SetAvailable("cmdDelete", anyElement);
  UpdateFileMenuItems(ws_);
  // Chain items are given the same Built test, so only built ones are enabled.
  UpdateChainMenus(ws_, [](const std::string& item) { return Built(item.c_str()); });
}

}  // namespace nvx
