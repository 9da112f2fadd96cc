// Selection, checks, in-place saving and the chains-to-groups step shared by the transforms.
#include "transform/TransformSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "chains/ChainBuilder.h"
#include "chains/ChainFile.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// Two coordinates the store calls one place (they differ by less than half its fourth decimal).
constexpr double kHalfPlace = 0.00005;

bool SamePlace(double a, double b) { return std::fabs(a - b) < kHalfPlace; }

// The last slot the store can reach: it grows in steps while the slot asked for is within its
// growth limit, so the step that passes the limit is the last.
int LargestSlot(const ElementStore& store) {
  int capacity = store.Capacity();
  while (capacity < store.GrowthLimit()) capacity += kCapacityStep;
  return capacity;
}

}  // namespace

bool InSelection(const ElementRecord& record) {
  if (record.tag == 0) return false;
  const int type = DecodeType(record.code);
  if (type < 0) return false;
  return !(type == element_type::kHatch && record.tag > 0);
}

std::vector<int> SelectedSlots(const Workspace& ws, int first, int last, bool (*moves)(int type, ScaleAxisMode mode),
                               ScaleAxisMode mode) {
  std::vector<int> slots;
  for (int slot = first; slot <= last; ++slot) {
    const ElementRecord& record = ws.store[slot];
    if (InSelection(record) && moves(DecodeType(record.code), mode)) slots.push_back(slot);
  }
  return slots;
}

bool RoomFor(const Workspace& ws, long long added) {
  return added <= static_cast<long long>(LargestSlot(ws.store)) - ws.store.ElementCount;
}

Storability CheckStorable(int type, const ElementValues& P) {
  for (int k = 1; k <= 6; ++k)
    if (!(std::fabs(P[static_cast<std::size_t>(k)]) <= kCoordinateLimit)) return Storability::OutOfRange;
  switch (type) {
    case element_type::kLine:
      if (SamePlace(P[1], P[4]) && SamePlace(P[2], P[5]) && SamePlace(P[3], P[6])) return Storability::ZeroLength;
      break;
    case element_type::kHandLine:
      if (SamePlace(P[1], P[4]) && SamePlace(P[2], P[5])) return Storability::ZeroLength;
      break;
    case element_type::kArc:
      if (P[4] == 0) return Storability::ZeroLength;
      break;
    default: break;
  }
  return Storability::Fine;
}

void SaveInPlace(Workspace& ws, int slot) {
  const int count = ws.store.ElementCount;
  SaveElem(ws, slot);
  ws.store.ElementCount = count;
}

std::string RefuseTransform(Workspace& ws, int text) {
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(kModifyGeometryTitle), ws.Text(text), Icon::Warning);
  return ws.Text(text);
}

void ChainsBecomeGroups(Workspace& ws, int highestTag, const std::set<int>* chains) {
  if (highestTag == 0) return;
  std::error_code ignored;
  if (chains == nullptr) {
    for (const std::string& file : ChainFilesInOrder(ws)) std::filesystem::remove(file, ignored);
  } else {
    for (const int chain : *chains) std::filesystem::remove(ChainFilePath(ws, chain), ignored);
  }
  // Members the transform did not reach (outside its slots) would be left with a chain tag and
  // no chain file.
  for (int slot = kFirstDrawingSlot; slot <= ws.store.ElementCount; ++slot) {
    const ElementRecord& record = ws.store[slot];
    if (record.tag <= 0 || !InSelection(record)) continue;
    if (chains != nullptr && chains->count(record.tag) == 0) continue;
    LoadElem(ws, slot);
    ws.CurrentElement.tag = -ws.CurrentElement.tag;
    SaveInPlace(ws, slot);
  }
  ws.chains.table.groupsInUse =
      chains == nullptr ? highestTag : std::max(ws.chains.table.groupsInUse, highestTag);
  ws.menus.SetAvailable("mnuMGroupToChain", true);
}

}  // namespace nvx
