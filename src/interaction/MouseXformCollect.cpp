/*
 * Gathers into one list the records that the By Mouse mode carries. Chain files come first: each
 * is loaded, appending into one profile, and deleted, and their segments become records. The
 * drawing slots are walked next. Chained elements (positive tag) are only turned into group
 * members, since the files already described them. Grouped elements become records, and the first
 * is preceded by a start record at its first point. Both passes stop adding at a limit grown from
 * the maximum element count and set overflow. The caller learns whether dimensions were taken, so
 * it can call DeleteCarriedAnnotation and collect again.
 */
#include "interaction/MouseXformCollect.h"

#include <filesystem>
#include <set>
#include <string>

#include "chains/ChainBuilder.h"
#include "chains/ChainColours.h"
#include "chains/ChainFile.h"
#include "chains/ProfileFiles.h"
#include "core/ElementCounts.h"
#include "core/Workspace.h"
#include "geometry/ArcPoints.h"
#include "geometry/DeleteElements.h"

namespace nvx {

namespace {

constexpr int kLastGrowingCapacity = 7999;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// A chain file record as a carried record.
CarriedElement FromSegment(const ProfileSegment& segment) {
  CarriedElement record;
  record.colour = segment.colour;
  record.layer = segment.layer;
  const auto& v = segment.values;
  switch (segment.kind) {
    case chain_record::kStart:
      record.start = true;
      record.type = element_type::kChainStart;
      record.P = {0, v[1], v[2], v[3], 0, 0, 0};
      break;
    case chain_record::kPoint:
      record.type = element_type::kPoint;
      record.P = {0, v[4], v[5], v[6], 0, 0, 0};
      break;
    case chain_record::kArc:
      // Centre, signed radius and the angles in the order of travel.
      record.type = element_type::kArc;
      record.P = {0, v[3], v[4], v[5], v[6], v[7], v[8]};
      break;
    default:
      record.type = element_type::kLine;
      record.P = {0, v[1], v[2], v[3], v[4], v[5], v[6]};
      break;
  }
  return record;
}

// Where an element begins: a line's first end, an arc's start angle, the point of the rest.
Point2 FirstPoint(const ElementBuffer& e) {
  if (e.type == element_type::kArc) return PointOnArc(e.P, e.P[5]);
  return {e.P[1], e.P[2]};
}

CarriedElement FromElement(const ElementBuffer& e, int slot) {
  CarriedElement record;
  record.type = e.type;
  record.P = e.P;
  record.colour = e.colour;
  record.layer = e.layer;
  record.slot = slot;
  record.extraValue = e.extraValue;
  return record;
}

CarriedElement StartAt(Point2 point, const ElementBuffer& e) {
  CarriedElement record;
  record.start = true;
  record.type = element_type::kChainStart;
  record.P = {0, point.x, point.y, e.P[3], 0, 0, 0};
  record.colour = e.colour;
  record.layer = e.layer;
  return record;
}

// Reads and deletes every chain file; false when there was none.
bool TakeChainFiles(Workspace& ws, std::vector<CarriedElement>& carried, int limit, CarryCollection& outcome) {
  const std::vector<std::string> files = ChainFilesInOrder(ws);
  if (files.empty()) return false;
  Profile profile;
  ProfileLoadOptions options;
  options.append = true;
  for (const std::string& file : files) {
    LoadProfile(ws, profile, file, options);
    std::error_code ignored;
    // Each file is removed right after it is loaded, with any removal error ignored.
    std::filesystem::remove(file, ignored);
  }
  for (int n = 1; n <= profile.count; ++n) {
    // The check comes before each push, so at most limit records come from the files. The rest of
    // the profile is dropped and overflow is set.
    if (static_cast<int>(carried.size()) >= limit) {
      outcome.overflow = true;
      break;
    }
    carried.push_back(FromSegment(profile[n]));
  }
  return true;
}

bool Collectable(const ElementRecord& record) {
  const int type = DecodeType(record.code);
  return type >= 0 && record.tag != 0 && type != element_type::kHatch;
}

}  // namespace

// Adds kProfileGrowth until the capacity passes kLastGrowingCapacity. A start already above 7999
// comes back unchanged, so the result is always above 7999.
int CarriedRecordLimit(int initialCapacity) {
  int capacity = initialCapacity;
  while (capacity <= kLastGrowingCapacity) capacity += kProfileGrowth;
  return capacity;
}

CarryCollection CollectCarried(Workspace& ws, std::vector<CarriedElement>& carried) {
  CarryCollection outcome;
  carried.clear();
  const int limit = CarriedRecordLimit(ws.options.MaximumElements);
  // The area calculation and chain-writing items are made unavailable only when chain files were
  // read.
  if (TakeChainFiles(ws, carried, limit, outcome)) {
    ws.menus.SetAvailable("mnuDCalculateArea", false);
    ws.menus.SetAvailable("mnuFWriteChain", false);
  }
  std::set<int> turned;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (!Collectable(ws.store[slot])) continue;
    LoadElem(ws, slot);
    ElementBuffer& e = ws.CurrentElement;
    if (e.tag > 0) {
      // The chain file described it as it was; from now on it belongs to a group.
      turned.insert(e.tag);
      // Only the sign flips and the magnitude is kept. turned collects distinct tags, so
      // groupsInUse grows once per chain rather than once per element.
      e.tag = -e.tag;
      SaveElem(ws, slot);
      if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kGroupColourSlot);
      continue;
    }
    // The first element needs room for its start record too. With a limit of 10, an empty list
    // needs 0+2 ≤ 10, while a list of 10 gives 10+1 > 10 and flags overflow. The loop goes on, so
    // later chained slots are still turned.
    const int room = carried.empty() ? 2 : 1;
    if (static_cast<int>(carried.size()) + room > limit) {
      outcome.overflow = true;
      continue;
    }
    if (carried.empty()) carried.push_back(StartAt(FirstPoint(e), e));
    carried.push_back(FromElement(e, slot));
    if (e.type == element_type::kDimension || e.type == element_type::kDimension2) outcome.dimensions = true;
  }
  outcome.chainsTurned = static_cast<int>(turned.size());
  // The group count and the group-to-chain item change only when at least one chain was turned.
  if (!turned.empty()) {
    ws.chains.table.groupsInUse += outcome.chainsTurned;
    ws.menus.SetAvailable("mnuMGroupToChain", true);
  }
  return outcome;
}

int DeleteCarriedAnnotation(Workspace& ws) {
  int deleted = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& record = ws.store[slot];
    // Only collectable records whose decoded type is kHandLine or later are deleted; the other
    // carried records stay.
    if (!Collectable(record) || DecodeType(record.code) < element_type::kHandLine) continue;
    LoadElem(ws, slot);
    // The tag is cleared before the delete, so the element reaches DeleteLoadedElement with no
    // chain or group tag.
    ws.CurrentElement.tag = 0;
    DeleteLoadedElement(ws, slot, true);
    ++deleted;
  }
  if (deleted > 0) {
    ws.DrawingModified = true;
    Call(ws.hooks.redrawAll);
  }
  return deleted;
}

}  // namespace nvx
