#include "offset/OffsetChain.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "core/Workspace.h"
#include "geometry/ArcAngles.h"
#include "geometry/DeleteElements.h"
#include "geometry/ElementCreators.h"
#include "offset/OffsetProfile.h"

namespace nvx {

namespace {


// The offset with the corner mode asked for, the tool data's own put back afterwards.
OffsetOutcome Offset(Workspace& ws, Profile& profile, double distance, bool rolled) {
  const double corner = ws.tool[tool_value::kCornerMode];
  ws.tool[tool_value::kCornerMode] = rolled ? kRolledCorners : kSharpCorners;
  const OffsetOutcome outcome = OffsetProfile(ws, profile, distance + kOffsetNudge);
  ws.tool[tool_value::kCornerMode] = corner;
  return outcome;
}

void JoinGroup(Workspace& ws, int slot, int group) {
  if (slot <= 0) return;
  LoadElem(ws, slot);
  ws.CurrentElement.tag = -group;
  SaveElem(ws, slot);
  if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kGroupColourSlot);
}

// Every segment but the start becomes an element of the group; returns how many.
int DrawProfile(Workspace& ws, const Profile& profile, int group) {
  int made = 0;
  for (int i = 2; i <= profile.count; ++i) {
    const ProfileSegment& s = profile[i];
    int slot = 0;
    if (s.kind == chain_record::kArc) {
      double a1 = s.values[7], a2 = s.values[8];
      const double r = s.values[6];
      // Elements run anticlockwise: a clockwise segment is the same arc from its end angle.
      if (r < 0) std::swap(a1, a2);
      NormaliseArcAngles(a1, a2);
      slot = AddArc(ws, s.values[3], s.values[4], s.values[5], std::fabs(r), a1, a2).index;
    } else if (s.kind == chain_record::kPoint) {
      slot = AddPoint(ws, s.values[4], s.values[5], s.values[6]);
    } else {
      slot = AddLine(ws, s.values[1], s.values[2], s.values[3], s.values[4], s.values[5], s.values[6]);
    }
    JoinGroup(ws, slot, group);
    if (slot > 0) ++made;
  }
  return made;
}

// Fillet mode: the picked chain goes, with the mark that Undelete Last Delete restores.
void TakeChainAway(Workspace& ws, int chain) {
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (ws.store[slot].tag != chain || DecodeType(ws.store[slot].code) < 0) continue;
    LoadElem(ws, slot);
    DeleteLoadedElement(ws, slot, true);
  }
  std::error_code ignored;
  std::filesystem::remove(ChainFilePath(ws, chain), ignored);
  FreeChainNumber(ws, chain, false);
}

}  // namespace

int OffsetChainToGroup(Workspace& ws, const OffsetChainRequest& request) {
  if (request.distance == 0 || request.chain <= 0) return 0;
  EndChain(ws);
  const int group = AllocateChainNumber(ws);
  if (group == 0) return 0;
  Profile profile;
  ProfileLoadOptions options;
  options.taperStartAtZero = true;
  if (LoadProfile(ws, profile, ChainFilePath(ws, request.chain), options) != ProfileLoadEnd::Complete) {
    FreeChainNumber(ws, group, false);
    return 0;
  }
  if (ws.hooks.busyPointer) ws.hooks.busyPointer();
  int made = 0;
  const int repetitions = request.fillet ? 1 : std::max(request.repetitions, 1);
  for (int round = 0; round < repetitions && profile.count >= 2; ++round) {
    if (Offset(ws, profile, request.distance, request.rolled).aborted) break;
    if (request.fillet) {
      // Out, back in by twice as much and out again: every corner rounded by the distance.
      if (Offset(ws, profile, -2 * request.distance, request.rolled).aborted) break;
      TakeChainAway(ws, request.chain);
      if (Offset(ws, profile, request.distance, request.rolled).aborted) break;
    }
    made += DrawProfile(ws, profile, group);
  }
  if (ws.hooks.normalPointer) ws.hooks.normalPointer();
  ws.DrawingModified = ws.DrawingModified || made > 0;
  if (made == 0) {
    FreeChainNumber(ws, group, false);
    return 0;
  }
  ++ws.chains.table.groupsInUse;
  ws.menus.SetAvailable("mnuMGroupToChain", true);
  return group;
}

}  // namespace nvx
