#include "groups/GroupToChain.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "chains/ChainBuilder.h"
#include "chains/ChainEndIndex.h"
#include "chains/ChainEnds.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "chains/ChainOrder.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileMeasure.h"
#include "chains/ProfileReverse.h"
#include "core/MessageNumbers.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"
#include "offset/OffsetProfile.h"

namespace nvx {

namespace {

constexpr int kChainErrorText = 1053;  // "Chain Error"
constexpr int kTooManyText = 1115;     // "Maximum number of elements exceeded"
// The trial offset that tells which way a chain turns, nudged as every offset is.
constexpr double kTrialOffset = 0.00200000000317;

bool LayerVisible(const Workspace& ws, int layer) {
  return layer < 0 || layer >= kLayerCount || ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

// The group numbers that have members, ascending.
std::vector<int> GroupsWithMembers(const Workspace& ws) {
  std::set<int> groups;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    if (r.tag < 0 && r.tag > -ws.chains.table.Size() - 1 && DecodeType(r.code) >= 0) groups.insert(-r.tag);
  }
  return {groups.begin(), groups.end()};
}

// Finds a group's members in store order; members only ever leave, so the search moves on.
class MemberCursor {
 public:
  MemberCursor(Workspace& ws, int group, int layer) : ws_(ws), tag_(-group), layer_(layer) {}

  // The next member from the cursor on; 0 when none is left.
  int Next() {
    for (; slot_ <= ws_.store.LastSlot(); ++slot_)
      if (IsMember(slot_)) return slot_;
    return 0;
  }
  bool IsMember(int slot) {
    const ElementRecord& r = ws_.store[slot];
    const int type = DecodeType(r.code);
    if (r.tag != tag_ || type < element_type::kPoint || type > element_type::kArc) return false;
    const int layer = DecodeLayer(r.code);
    if (layer_ >= 0 && layer != layer_) return false;
    if (!LayerVisible(ws_, layer)) {
      hiddenSeen_ = true;
      return false;
    }
    return true;
  }
  bool HiddenSeen() const { return hiddenSeen_; }

 private:
  Workspace& ws_;
  int tag_;
  int layer_;
  int slot_ = kFirstDrawingSlot;
  bool hiddenSeen_ = false;
};

// The start of a chain at `slot` as a pick would give it, keeping the stored direction.
PickResult PickAtFirstEnd(Workspace& ws, int slot) {
  PickResult pick;
  pick.element = slot;
  const ElementRecord& r = ws.store[slot];
  pick.type = DecodeType(r.code);
  if (pick.type == element_type::kPoint) {
    pick.snap = {r.P[1], r.P[2], r.P[3]};
    pick.other = pick.snap;
    return pick;
  }
  const std::optional<ElementEnds> ends = ChainableEnds(ws, r);
  if (!ends) return pick;
  pick.snap = {ends->first.x, ends->first.y, ends->first.z};
  pick.other = {ends->second.x, ends->second.y, ends->second.z};
  pick.radius = r.P[4];
  pick.start = r.P[5];
  pick.end = r.P[6];
  return pick;
}

// The remaining points of the group appended to the point chain in progress, each the nearest
// to the last.
void AppendPointsNearestFirst(Workspace& ws, MemberCursor& cursor, int group) {
  std::vector<int> points;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot)
    if (cursor.IsMember(slot) && DecodeType(ws.store[slot].code) == element_type::kPoint) points.push_back(slot);
  (void)group;
  while (!points.empty()) {
    const double x = ws.chains.building.x, y = ws.chains.building.y;
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& P = ws.store[points[i]].P;
      const double d = std::hypot(P[1] - x, P[2] - y);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    AppendChainPoint(ws, points[best]);
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(best));
  }
}

// The layer rule: a trial offset to the left tells whether the chain runs clockwise (it grows)
// or anticlockwise (it shrinks); chains on even layers are made to run clockwise, on odd layers
// anticlockwise. `text` is the chain file's text.
void OrientByLayer(Workspace& ws, int number, std::string& text, int layer) {
  Profile profile;
  ProfileLoadOptions options;
  options.taperStartAtZero = true;
  if (LoadProfileText(ws, profile, text, ChainFileName(number), options) != ProfileLoadEnd::Complete ||
      profile.count < 2)
    return;
  const ProfileExtents before = ExtentsOf(profile);
  Profile trial = profile;
  const double corner = ws.tool[tool_value::kCornerMode];
  ws.tool[tool_value::kCornerMode] = kSharpCorners;
  const OffsetOutcome outcome = OffsetProfile(ws, trial, kTrialOffset);
  ws.tool[tool_value::kCornerMode] = corner;
  if (outcome.aborted || trial.count < 2) return;
  const ProfileExtents after = ExtentsOf(trial);
  const double widthBefore = before.xmax - before.xmin, widthAfter = after.xmax - after.xmin;
  const bool even = layer % 2 == 0;
  const bool reverse = even ? widthAfter < widthBefore : widthAfter > widthBefore;
  if (!reverse) return;
  ReverseProfile(profile);
  text = ProfileText(profile);
}

// Chain files are kept in memory while Group to Chain runs, so that each is written once, after
// its turning and its number are settled. Leaving the scope ends the chain in progress, stops
// holding and drops the end index.
class HeldChainFiles {
 public:
  explicit HeldChainFiles(Workspace& ws) : ws_(ws) { ws_.chains.held = &texts_; }
  ~HeldChainFiles() { Release(); }
  HeldChainFiles(const HeldChainFiles&) = delete;
  HeldChainFiles& operator=(const HeldChainFiles&) = delete;

  std::map<int, std::string>& Texts() { return texts_; }
  void Release() {
    if (ws_.chains.held != &texts_) return;
    EndChain(ws_);
    ws_.chains.held = nullptr;
    DropChainEndIndex(ws_);
  }

 private:
  Workspace& ws_;
  std::map<int, std::string> texts_;
};

// Each held text to its chain file. A file that cannot be written is reported once; its chain
// keeps its number and members, as when a disk fills while a chain is followed.
void WriteHeldChainFiles(Workspace& ws, const std::map<int, std::string>& texts) {
  bool reported = false;
  for (const auto& [number, text] : texts) {
    const std::string path = ChainFilePath(ws, number);
    if (!PassReadOnlyCheck(ws, path)) continue;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr && std::fclose(file) != 0) written = false;
    if (!written && !reported) {
      reported = true;
      const std::string failure = errno != 0 ? std::generic_category().message(errno) : "write failed";
      ws.platform.Tell(ws.Text(kChainErrorText), ws.Text(text::kFileOpen) + path + "] " + failure, Icon::Error);
    }
  }
}

// The numbers have run out: the user is told, and the report says where chaining stopped.
bool TooManyChains(Workspace& ws, int nextMember, JobReport& report) {
  if (ws.chains.table.inUse < ws.options.MaximumChains) return false;
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(kChainErrorText), ws.Text(kTooManyText), Icon::Information);
  const auto at = PickAtFirstEnd(ws, nextMember).snap;
  report.warnings.push_back(FindingAt(
      finding_kind::kChainLimit, 0, at.x, at.y,
      "chaining stopped at " + PointWords(at.x, at.y) + ": all " + std::to_string(ws.options.MaximumChains) +
          " chain numbers are in use, and the elements not chained yet are not cut"));
  return true;
}

// The note of a gap the chain just made was closed across.
void NoteClosedGap(const Workspace& ws, int number, JobReport& report) {
  const ChainFollow& follow = ws.chains.follow;
  if (follow.closedGap <= 0) return;
  report.notes.push_back(FindingAt(finding_kind::kGapClosed, number, follow.gapX, follow.gapY,
                                   "a gap of " + LengthWords(follow.closedGap) + " closed at " +
                                       PointWords(follow.gapX, follow.gapY)));
}

// Chains every group, layer by layer when asked; returns early with `result.stopped` set on
// Escape or when the numbers run out. `made` gets each chain's number.
void ChainGroups(Workspace& ws, const GroupToChainOptions& options, std::vector<int>& made,
                 GroupToChainResult& result) {
  const std::vector<int> groups = GroupsWithMembers(ws);
  const std::vector<int> layers = options.byLayer ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} : std::vector<int>{-1};
  for (const int layer : layers) {
    for (const int group : groups) {
      MemberCursor cursor(ws, group, layer);
      bool firstOfGroup = true;
      while (const int start = cursor.Next()) {
        KeepResponsive(ws);
        if (ws.AbortFlag == -1) {
          result.stopped = true;
          return;
        }
        // The group's own number goes to its first chain.
        if (firstOfGroup && !ws.chains.table.Free(group)) FreeChainNumber(ws, group, false);
        firstOfGroup = false;
        if (TooManyChains(ws, start, result.report)) {
          result.stopped = true;
          return;
        }
        const PickResult pick = PickAtFirstEnd(ws, start);
        if (!StartChain(ws, pick, -group)) {
          result.stopped = true;
          return;
        }
        const int number = ws.chains.building.number;
        made.push_back(number);
        ++result.chains;
        if (pick.type == element_type::kPoint) {
          AppendPointsNearestFirst(ws, cursor, group);
          EndChain(ws);
          continue;
        }
        FollowRequest request;
        request.close = true;
        request.groupToChain = true;
        request.groupTag = -group;
        request.takeFirstBranch = true;
        const FollowEnd end = FollowChain(ws, request);
        if (end == FollowEnd::Aborted) {
          result.stopped = true;
          return;
        }
        if (end == FollowEnd::Closed) NoteClosedGap(ws, number, result.report);
        EndChain(ws);
        if (options.orientation == ChainOrientation::Layer)
          OrientByLayer(ws, number, (*ws.chains.held)[number], DecodeLayer(ws.store[start].code));
      }
      result.hiddenLeft = result.hiddenLeft || cursor.HiddenSeen();
    }
  }
}

}  // namespace

GroupToChainResult GroupToChainAutomatic(Workspace& ws, const GroupToChainOptions& options) {
  GroupToChainResult result;
  if (ws.chains.table.inUse == 0) return result;
  EndChain(ws);
  ws.AbortFlag = 0;
  // The index stands while the elements stay where they are: only tags change below.
  if (options.endIndex) BuildChainEndIndex(ws);
  HeldChainFiles held(ws);
  std::vector<int> made;
  ChainGroups(ws, options, made, result);
  held.Release();
  // Their starts were not picked: burning may move them to where the leads fit best. (Ordering
  // below only exchanges numbers among these chains.)
  for (const int number : made) ws.chains.table.SetMovableStart(number, true);
  // The chains made are turned and ordered even when the run stopped short: they are cut so.
  const int abortFlag = ws.AbortFlag;
  if (options.orientation == ChainOrientation::Containment) {
    const std::map<int, int> renamed = OrderByContainment(ws, made, held.Texts());
    for (JobFinding& note : result.report.notes)
      if (const auto found = renamed.find(note.chain); found != renamed.end()) note.chain = found->second;
  }
  if (options.keepTexts) {
    *options.keepTexts = std::move(held.Texts());
  } else {
    WriteHeldChainFiles(ws, held.Texts());
  }
  ws.AbortFlag = abortFlag;
  if (!result.stopped && !result.hiddenLeft) {
    ws.chains.table.groupsInUse = 0;
    ws.menus.SetAvailable("mnuMGroupToChain", false);
  }
  return result;
}

}  // namespace nvx
