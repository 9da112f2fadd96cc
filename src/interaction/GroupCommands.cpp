// Create Group from a window, Modify Group, Group to Chain on its own or with a start picked per
// chain, and the changes to a picked chain or group: colour, layer, stop, line style.
#include <string>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainEdits.h"
#include "chains/ChainNumbers.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"
#include "groups/GroupToChain.h"
#include "groups/Groups.h"
#include "interaction/AnalysisCommands.h"
#include "interaction/CommandCodes.h"
#include "interaction/CommandEngine.h"
#include "interaction/CommandHelpers.h"
#include "interaction/Picking.h"

namespace nvx {

namespace {

constexpr int kGroupPointsCode = 5510;
constexpr int kGroupLinesCode = 5515;
constexpr int kGroupArcsCode = 5516;
constexpr int kGroupColourCode = 5517;
constexpr int kGroupLinesArcsCode = 5518;
constexpr int kGroupToChainCode = 5519;
constexpr int kSetStopCode = 7001;
constexpr int kLineStyleCode = 7002;

constexpr int kFirstCornerText = 65;     // "Pick first position for Window"
constexpr int kGroupWordText = 13;       // " Group"
constexpr int kOfPointsText = 15;        // " of Points"
constexpr int kOfLinesText = 1181;       // " of Lines"
constexpr int kOfArcsText = 1021;        // " of Arcs"
constexpr int kOfLinesArcsText = 1283;   // " of Lines and Arcs"
constexpr int kOfColourText = 1282;      // " of Colour"
constexpr int kPickStartOnGroup = 87;    // "Pick Start position on Group ["
constexpr int kForChainText = 12;        // "] for Chain ["
constexpr int kAddOrRemoveText = 93;     // "Select element to Add or Remove"
constexpr int kSelectToChangeText = 94;  // "Select element to change"

constexpr double kGroupLabelHeight = 10;  // the group number written while a start is picked

void StartWindow(CommandEngine& e, int code, GroupFilter filter, int suffix) {
  CloseAnalysis(e);  // the group commands take the viewport back from an analysis
  std::string prompt = e.ws().Text(kFirstCornerText) + e.ws().Text(kGroupWordText);
  if (suffix != 0) prompt += e.ws().Text(suffix);
  if (filter.colour == 0 && suffix == kOfColourText) filter.colour = e.ws().layers.CurrentColour;
  filter.leaveOutConstruction = e.ws().command.toggles.LeaveOutConstruction;
  e.StartGroupWindow(code, filter, prompt);
}

GroupFilter Kind(GroupFilter::Kind kind) {
  GroupFilter filter;
  filter.kind = kind;
  return filter;
}

GroupFilter Colour(bool notColour) {
  GroupFilter filter;
  filter.notColour = notColour;
  return filter;
}

// ---- Group to Chain with a start picked for each chain ----

bool HasMembers(const Workspace& ws, int group) {
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    const int type = DecodeType(r.code);
    if (r.tag == -group && type >= element_type::kPoint && type <= element_type::kArc) return true;
  }
  return false;
}

std::vector<int> Groups(const Workspace& ws) {
  std::vector<int> groups;
  for (int number = 1; number <= ws.chains.table.Size(); ++number)
    if (HasMembers(ws, number)) groups.push_back(number);
  return groups;
}

// The label as a text of height 10 in the current colour, drawn or erased in the paper colour.
void DrawGroupLabel(Workspace& ws, bool erase) {
  const GroupToChainPicks& run = ws.chains.picks;
  const auto hook = erase ? ws.hooks.eraseCurrentElement : ws.hooks.drawCurrentElement;
  if (run.labelGroup == 0 || !hook) return;
  const ElementBuffer kept = ws.CurrentElement;
  ElementBuffer& label = ws.CurrentElement;
  label = ElementBuffer{};
  label.type = element_type::kText;
  label.P[1] = run.labelX;
  label.P[2] = run.labelY;
  label.P[3] = kGroupLabelHeight;
  label.colour = ws.layers.CurrentColour;
  label.layer = ws.layers.CurrentLayer;
  label.text = std::to_string(run.labelGroup);
  hook();
  ws.CurrentElement = kept;
}

// At the first member's first point (an arc's start), right and up by the pick gravity.
void ShowGroupLabel(Workspace& ws, int group) {
  GroupToChainPicks& run = ws.chains.picks;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    const int type = DecodeType(r.code);
    if (r.tag != -group || type < element_type::kPoint || type > element_type::kArc) continue;
    const Point2 at = type == element_type::kArc ? PointOnArc(r.P, r.P[5]) : Point2{r.P[1], r.P[2]};
    const double shift = ws.views.Active().pickRadius;
    run.labelGroup = group;
    run.labelX = at.x + shift;
    run.labelY = at.y + shift;
    DrawGroupLabel(ws, false);
    return;
  }
}

// The next group with members gets its label and prompt; false when every group is done.
bool PromptNext(CommandEngine& e, GroupToChainPicks& run) {
  Workspace& ws = e.ws();
  EraseGroupToChainLabel(ws);
  while (run.group < run.groups.size() && !HasMembers(ws, run.groups[run.group])) {
    ++run.group;
    run.chainsOfGroup = 0;
  }
  if (run.group >= run.groups.size()) return false;
  const int group = run.groups[run.group];
  ShowGroupLabel(ws, group);
  e.ShowPrompt(ws.Text(kPickStartOnGroup) + std::to_string(group) + ws.Text(kForChainText) +
               std::to_string(group + run.chainsOfGroup) + "]");
  e.state().savedPrompt = e.state().prompt;
  return true;
}

void FinishGroupToChain(CommandEngine& e) {
  Workspace& ws = e.ws();
  EraseGroupToChainLabel(ws);
  EndChain(ws);
  ws.chains.table.groupsInUse = 0;
  ws.menus.SetAvailable("mnuMGroupToChain", false);
  ws.chains.picks = GroupToChainPicks{};
  e.state().CommandCode = 0;
  e.state().CommandStep = 0;
  e.ShowPrompt("");
  e.EnableMenus();
}

void GroupToChainStart(CommandEngine& e) {
  Workspace& ws = e.ws();
  if (ws.chains.table.inUse == 0) return;
  CloseAnalysis(e);
  EndChain(ws);
  if (ws.command.toggles.BranchMode) {
    GroupToChainOptions options;
    options.byLayer = ws.options.WindowChainByLayer != 0;
    options.orientation = ws.options.OrientByContainment ? ChainOrientation::Containment : ChainOrientation::Layer;
    if (ws.hooks.busyPointer) ws.hooks.busyPointer();
    GroupToChainAutomatic(ws, options);
    if (ws.hooks.normalPointer) ws.hooks.normalPointer();
    ws.platform.SetStatusText("");
    e.EnableMenus();
    if (ws.hooks.redrawAll) ws.hooks.redrawAll();
    return;
  }
  e.StartCommand(kGroupToChainCode, 0);
  ws.chains.picks = GroupToChainPicks{};
  ws.chains.picks.groups = Groups(ws);
  if (!PromptNext(e, ws.chains.picks)) FinishGroupToChain(e);
}

// A click names the start: the nearest point of the group when the drawing has points, else
// the nearest element, which must be a member; the chain runs from its end nearer the click.
void GroupToChainClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  GroupToChainPicks& run = ws.chains.picks;
  if (run.group >= run.groups.size()) return;
  const int group = run.groups[run.group];
  PickContext scope = e.PickScope();
  scope.chain.groupToChain = true;
  const PickResult pick = ws.counts.PointCount > 0 ? PickPoint(ws, scope) : PickElement(ws, scope);
  const bool member = pick.Found() && pick.element >= kFirstDrawingSlot && pick.element <= ws.store.LastSlot() &&
                      ws.store[pick.element].tag == -group;
  if (!member) {
    e.Beep();
    return;
  }
  // The group's own number goes to its first chain.
  if (run.chainsOfGroup == 0 && !ws.chains.table.Free(group)) FreeChainNumber(ws, group, false);
  if (!StartChain(ws, pick, -group)) {
    FinishGroupToChain(e);
    return;
  }
  if (DecodeType(ws.store[pick.element].code) != element_type::kPoint) {
    FollowRequest request;
    request.close = true;
    request.groupToChain = true;
    request.groupTag = -group;
    request.takeFirstBranch = true;
    if (FollowChain(ws, request) == FollowEnd::Aborted) {
      e.CancelCommand();
      return;
    }
  }
  EndChain(ws);
  ++run.chainsOfGroup;
  if (!PromptNext(e, run)) FinishGroupToChain(e);
}

// ---- One pick changes a chain, a group or an element ----

template <void (*Apply)(Workspace&, int)>
void ChangePicked(CommandEngine& e) {
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  Apply(e.ws(), pick->element);
  e.EnableMenus();
  e.CompleteCommand(kSelectToChangeText);
}

void ChangeColour(Workspace& ws, int picked) { ChangeColourOfMembers(ws, picked); }
void ChangeLayer(Workspace& ws, int picked) { ChangeLayerOfMembers(ws, picked); }

void ModifyGroupStart(CommandEngine& e) {
  Workspace& ws = e.ws();
  CloseAnalysis(e);
  EndChain(ws);
  const int group = ws.chains.modifiedGroup;
  const bool inUse = group >= 1 && group <= ws.chains.table.Size() && !ws.chains.table.Free(group);
  if (!inUse) {
    ws.chains.modifiedGroup = AllocateChainNumber(ws);
    if (ws.chains.modifiedGroup == 0) {
      e.Beep();
      return;
    }
    ++ws.chains.table.groupsInUse;
  }
  e.StartCommand(command::kModifyGroup, kAddOrRemoveText);
}

void ModifyGroupClick(CommandEngine& e) {
  Workspace& ws = e.ws();
  const auto pick = e.PickOfKind(PickKind::AnyButPoint);
  if (!pick) return;
  if (!AddOrRemoveFromGroup(ws, pick->element, ws.chains.modifiedGroup)) {
    e.Beep();
    return;
  }
  ws.menus.SetAvailable("mnuMGroupToChain", true);
  e.EnableMenus();
  e.CompleteCommand(kAddOrRemoveText);
}

const CommandRow kGroupCommands[] = {
    {command::kModifyGroup, "mnuMModifyGroup", kAddOrRemoveText, ModifyGroupStart, ModifyGroupClick, nullptr},
    {command::kChangeColour, "mnuMChangeColour", kSelectToChangeText, nullptr, ChangePicked<ChangeColour>, nullptr},
    {command::kChangeLayer, "mnuMChangeLayer", kSelectToChangeText, nullptr, ChangePicked<ChangeLayer>, nullptr},
    {kSetStopCode, "mnuMSetStop", kSelectToChangeText, nullptr, ChangePicked<ToggleStop>, nullptr},
    {kLineStyleCode, "mnuMLineStyle", kSelectToChangeText, nullptr, ChangePicked<ToggleLineStyle>, nullptr},
    {command::kGroupAll, "mnuMGroupAll", 0,
     [](CommandEngine& e) { StartWindow(e, command::kGroupAll, {}, 0); }, nullptr, nullptr},
    {kGroupPointsCode, "mnuMGroupPoints", 0,
     [](CommandEngine& e) { StartWindow(e, kGroupPointsCode, Kind(GroupFilter::Kind::Points), kOfPointsText); },
     nullptr, nullptr},
    {kGroupLinesCode, "mnuMGroupLines", 0,
     [](CommandEngine& e) { StartWindow(e, kGroupLinesCode, Kind(GroupFilter::Kind::Lines), kOfLinesText); },
     nullptr, nullptr},
    {kGroupArcsCode, "mnuMGroupArcs", 0,
     [](CommandEngine& e) { StartWindow(e, kGroupArcsCode, Kind(GroupFilter::Kind::Arcs), kOfArcsText); },
     nullptr, nullptr},
    {kGroupLinesArcsCode, "mnuMGroupLinesArcs", 0,
     [](CommandEngine& e) {
       StartWindow(e, kGroupLinesArcsCode, Kind(GroupFilter::Kind::LinesAndArcs), kOfLinesArcsText);
     },
     nullptr, nullptr},
    {kGroupColourCode, "mnuMGroupColour", 0,
     [](CommandEngine& e) { StartWindow(e, kGroupColourCode, Colour(false), kOfColourText); }, nullptr, nullptr},
    {kGroupColourCode, "mnuMGroupNotColour", 0,
     [](CommandEngine& e) { StartWindow(e, kGroupColourCode, Colour(true), kOfColourText); }, nullptr, nullptr},
    {kGroupToChainCode, "mnuMGroupToChain", 0, GroupToChainStart, GroupToChainClick, nullptr},
};

}  // namespace

void EraseGroupToChainLabel(Workspace& ws) {
  DrawGroupLabel(ws, true);
  ws.chains.picks.labelGroup = 0;
}

std::span<const CommandRow> GroupCommands() { return kGroupCommands; }

}  // namespace nvx
