/*
 * Builds chains: numbered, ordered runs of connected elements, each written as records to its own
 * chain file or, when ws.chains.held is set, to held text. OpenChainAt or StartChain takes a chain
 * number, opens the target and writes a start record. AppendElementToChain and AppendChainPoint
 * tag each element with that number, write its record and move the current end kept in
 * ws.chains.building. FollowChain repeats store scans for elements meeting that end and takes them
 * one by one until the chain closes, reaches its target or finds nothing, or it waits at a branch
 * for TakeBranch. The last functions find and remove .CB$ files in the temporary folder.
 */
#include "chains/ChainBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "chains/ChainColours.h"
#include "chains/ChainEndIndex.h"
#include "chains/ChainEnds.h"
#include "chains/ChainFile.h"
#include "chains/ChainNumbers.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "files/ReadOnlyCheck.h"

namespace nvx {

namespace {

constexpr int kChainNotClosedText = 18;   // "Chain Not Closed!"
constexpr int kAlreadyInText = 32;        // "Element already in "
constexpr int kAbortChainingText = 37;    // "Hit ESC to Abort chaining"
constexpr int kSelectNextText = 96;       // "Select next element"
constexpr int kChainWordText = 281;       // "Chain"
constexpr int kGroupWordText = 282;       // "Group"
constexpr int kChainErrorText = 1053;     // "Chain Error"
constexpr int kChainCaptionText = 1055;   // "Chain"
constexpr int kTooManyText = 1115;        // "Maximum number of elements exceeded"

// Scan keeps at most nine branches for the user to choose from.
constexpr std::size_t kMostBranches = 9;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

void DrawAsChained(Workspace& ws) {
  if (ws.hooks.drawCurrentElementAs) ws.hooks.drawCurrentElementAs(kChainColourSlot);
}

int RecordColour(int colour) { return colour > 0 ? colour : 0; }

// The z a record carries for an element: the taper value in place of the coordinate for a
// taper-coloured element.
double RecordZ(const ElementBuffer& e, double z) { return e.colour == kTaperColour ? e.taperValue : z; }

// Both targets are cleared first so that no stale file or text receives records. With held chains
// the records go to the cleared text for this number, with no file and no read-only check;
// otherwise the path must pass the check and is opened with wb, emptying any file of that number.
bool OpenChainFile(Workspace& ws, int number) {
  ChainInProgress& building = ws.chains.building;
  building.file.reset();
  building.heldText = nullptr;
  const std::string path = ChainFilePath(ws, number);
  building.path = path;
  if (ws.chains.held) {
    building.heldText = &(*ws.chains.held)[number];
    building.heldText->clear();
    return true;
  }
  if (!PassReadOnlyCheck(ws, path)) return false;
  building.file.reset(std::fopen(path.c_str(), "wb"));
  return building.file != nullptr;
}

// The record of a line or arc element travelled forward or in reverse, written, and the point
// it reaches made the current end.
void WriteElementRecord(Workspace& ws, const ElementBuffer& e, const ElementEnds& ends, bool reverse) {
  ChainInProgress& building = ws.chains.building;
  // Travelled forward the element reaches its second end; travelled in reverse it reaches its
  // first.
  const Point3 reached = reverse ? ends.first : ends.second;
  const int colour = RecordColour(e.colour);
  if (ends.arc) {
    double radius = e.P[4], a1 = e.P[5], a2 = e.P[6];
    if (reverse) {
      // A whole circle's ends are one point: it keeps the turning of the arc written last
      // when that arc turned against the circle's own direction.
      const bool keepStored = ends.fullCircle && std::signbit(building.lastArcRadius) == std::signbit(-radius);
      // Example: radius 5 after an arc written with -3. The sign bits of -3 and -5 match, so the
      // circle keeps radius 5 and its angles.
      if (!keepStored) {
        radius = -radius;
        std::swap(a1, a2);
      }
    }
    // Only kArc carries a centre z in P[3]; other arc kinds are written at z 0.
    const double cz = e.type == element_type::kArc ? e.P[3] : 0.0;
    WriteArcRecord(ws, {reached.x, reached.y}, {e.P[1], e.P[2], RecordZ(e, cz)}, radius, a1, a2, colour, e.layer);
    building.lastArcRadius = radius;
  } else {
    WriteLineRecord(ws, chain_record::kLine, {reached.x, reached.y, RecordZ(e, reached.z)}, colour, e.layer);
  }
  // The reached point becomes the current end that the next scan measures from.
  building.x = reached.x;
  building.y = reached.y;
  building.z = reached.z;
  building.lastColour = colour;
  building.lastLayer = e.layer;
  if (e.colour == kStopColour && ws.hooks.markStop) ws.hooks.markStop(reached.x, reached.y, reached.z);
}

void Take(Workspace& ws, const ChainBranch& branch) { AppendElementToChain(ws, branch.element, branch.reverse); }

Point3 CurrentEnd(const Workspace& ws) {
  const ChainInProgress& b = ws.chains.building;
  return {b.x, b.y, b.z};
}

bool BackAtStart(const Workspace& ws) {
  const ChainInProgress& b = ws.chains.building;
  if (b.number < 1 || b.number > ws.chains.table.Size()) return false;
  const auto& start = ws.chains.table.start[static_cast<std::size_t>(b.number)];
  return PBROUND(b.x, 3) == PBROUND(start[0], 3) && PBROUND(b.y, 3) == PBROUND(start[1], 3);
}

// One scan's findings.
struct ScanResult {
  bool closed = false;
  std::vector<ChainBranch> found;
};

// One scan of the store from the scan's start, in store order. With the end index built only
// the elements with an end near the chain's end are visited, still in store order: every other
// element fails both end tests, so the findings are the same.
ScanResult Scan(Workspace& ws, bool takeFirst) {
  const ChainFollow& follow = ws.chains.follow;
  const ChainInProgress& building = ws.chains.building;
  const Point3 end = CurrentEnd(ws);
  const double tolerance = ws.options.ChainingTolerance;
  // Outside Group to Chain only elements with tag 0 are candidates; in it, only members of the
  // group.
  const int wantedTag = follow.groupToChain ? follow.groupTag : 0;
  ScanResult result;
  const int first = std::max(follow.scanStart, kFirstDrawingSlot);
  const int last = ws.store.LastSlot();
  std::vector<int> near;
  const bool indexed = ws.chains.endIndex.built;
  if (indexed) {
    near = SlotsNear(ws, end);
    // Drops indexed slots before the scan's start; lower_bound needs the list in ascending slot
    // order.
    near.erase(near.begin(), std::lower_bound(near.begin(), near.end(), first));
  }
  const std::size_t count = indexed ? near.size() : static_cast<std::size_t>(std::max(last - first + 1, 0));
  for (std::size_t visit = 0; visit < count; ++visit) {
    const int slot = indexed ? near[visit] : first + static_cast<int>(visit);
    if (slot > last) break;
    const ElementRecord& record = ws.store[slot];
    const std::optional<ElementEnds> ends = ChainableEnds(ws, record);
    if (!ends) continue;
    // The first element is tested before the tag test, which it would fail once it carries the
    // chain's number. Closure is reported only when requested, and only from the third scan of a
    // series on.
    if (slot == building.firstElement) {
      if (follow.close && follow.scans > 2 &&
          (ChainPointsMeet(ends->first, end, tolerance) || ChainPointsMeet(ends->second, end, tolerance))) {
        result.closed = true;
        return result;
      }
    }
    if (record.tag != wantedTag) continue;
    // Meeting at the second end means travelling the element in reverse; meeting at the first
    // means travelling it forward. An element with both ends at the current end is offered once,
    // reversed, unless it is a full circle, which is offered reversed and then forward.
    const bool reverse = ChainPointsMeet(ends->second, end, tolerance);
    if (reverse) result.found.push_back({slot, true});
    if (ChainPointsMeet(ends->first, end, tolerance) && (!reverse || ends->fullCircle)) result.found.push_back({slot, false});
    // Outside branch mode the first connection in store order wins.
    if (takeFirst && !result.found.empty()) {
      result.found.resize(1);
      return result;
    }
  }
  if (result.found.size() > kMostBranches) result.found.resize(kMostBranches);
  return result;
}

// Consecutive entries for the same element are drawn once; switching off redraws each element in
// its normal look.
void Highlight(Workspace& ws, const std::vector<ChainBranch>& branches, bool on) {
  int previous = 0;
  for (const ChainBranch& branch : branches) {
    if (branch.element == previous) continue;  // a whole circle offered both ways
    previous = branch.element;
    LoadElem(ws, branch.element);
    Call(on ? ws.hooks.highlightCurrentElement : ws.hooks.drawCurrentElement);
  }
}

// Ends writing and any pending choice; the chain number is not freed here.
void CloseChainFile(Workspace& ws) {
  ws.chains.building.file.reset();
  ws.chains.building.heldText = nullptr;
  ws.chains.building.active = false;
  ws.chains.follow.waiting = false;
  ws.chains.follow.branches.clear();
}

// A chain that closed within the chaining tolerance of its start but not on it gets a line
// across the gap, so that it is closed in its file too: cut as an outline, not as a run of open
// strokes.
void CloseGap(Workspace& ws) {
  ChainInProgress& b = ws.chains.building;
  ChainFollow& follow = ws.chains.follow;
  // closedGap stays 0 unless a line is written, so callers can read it after every finish.
  // Example: start (0, 0) and end (0.03, 0.04), both accepted by ChainPointsMeet: a line to (0, 0)
  // is written and closedGap is 0.05.
  follow.closedGap = 0;
  if (b.number < 1 || b.number > ws.chains.table.Size() || BackAtStart(ws)) return;
  const auto& start = ws.chains.table.start[static_cast<std::size_t>(b.number)];
  const Point3 from = CurrentEnd(ws), to{start[0], start[1], start[2]};
  if (!ChainPointsMeet(from, to, ws.options.ChainingTolerance)) return;
  WriteLineRecord(ws, chain_record::kLine, to, b.lastColour, b.lastLayer);
  follow.closedGap = std::hypot(to.x - from.x, to.y - from.y);
  follow.gapX = to.x;
  follow.gapY = to.y;
  b.x = to.x;
  b.y = to.y;
  b.z = to.z;
}

FollowEnd Finish(Workspace& ws, FollowEnd end) {
  const bool groupToChain = ws.chains.follow.groupToChain;
  // CloseGap writes a record, so it runs while the file is still open.
  if (end == FollowEnd::Closed) CloseGap(ws);
  CloseChainFile(ws);
  ws.platform.SetStatusText("");
  // Only an unclosed ending outside Group to Chain beeps and leaves a status message.
  if (end == FollowEnd::NotClosed && !groupToChain) {
    WarningBeep(ws);
    ws.platform.SetStatusText(ws.Text(kChainNotClosedText));
  }
  return end;
}

// The scans from where the last run left them, until the chain ends or waits for a choice.
FollowEnd RunFollow(Workspace& ws) {
  ChainFollow& follow = ws.chains.follow;
  const bool branchMode = ws.command.toggles.BranchMode;
  ws.platform.SetStatusText(ws.Text(kAbortChainingText));
  for (;;) {
    const int last = ws.store.LastSlot();
    // A series ends after as many scans as the last slot number: with last slot 50, the 50th scan
    // is the last before a second series restarts from the first drawing slot. The end of a series
    // in Group to Chain, or the end of a second series, finishes the chain unclosed.
    if (follow.scans >= last) {
      // One more complete series of scans, outside Group to Chain.
      if (follow.secondSeries || follow.groupToChain) return Finish(ws, FollowEnd::NotClosed);
      follow.secondSeries = true;
      follow.scans = 0;
      follow.scanStart = kFirstDrawingSlot;
    }
    ++follow.scans;
    const int scanStart = follow.scanStart;
    // Branch mode collects every connection; otherwise the scan stops at the first.
    const ScanResult scan = Scan(ws, !branchMode);
    KeepResponsive(ws);
    // An abort ends the chain through EndChain and skips Finish's gap closing and its unclosed
    // warning.
    if (ws.AbortFlag == -1) {
      EndChain(ws);
      return FollowEnd::Aborted;
    }
    if (scan.closed) return Finish(ws, FollowEnd::Closed);
    if (scan.found.empty()) {
      // Outside branch mode the scan began after the last element taken, so before giving up the
      // store is scanned again from its first drawing slot.
      if (!branchMode && scanStart != kFirstDrawingSlot) {
        follow.scanStart = kFirstDrawingSlot;
        continue;
      }
      // Nothing connects and nothing will change in the later scans of the series, except that
      // the closure test needs a scan counter above 2: such a scan would find the chain closed.
      const ElementRecord& first = ws.store[ws.chains.building.firstElement];
      const std::optional<ElementEnds> ends = ChainableEnds(ws, first);
      const Point3 end = CurrentEnd(ws);
      const double tolerance = ws.options.ChainingTolerance;
      const bool meetsFirst = ends && (ChainPointsMeet(ends->first, end, tolerance) ||
                                       ChainPointsMeet(ends->second, end, tolerance));
      // The closed ending needs a close request, a first element meeting the current end and a
      // last slot of at least 3.
      if (follow.close && meetsFirst && last >= 3) return Finish(ws, FollowEnd::Closed);
      return Finish(ws, FollowEnd::NotClosed);
    }
    // A full circle found both ways is one element, not a branch; its reversed entry comes first
    // and is the one taken.
    const bool oneElement = scan.found.size() == 2 && scan.found[0].element == scan.found[1].element;
    if (scan.found.size() > 1 && !oneElement && !follow.takeFirstBranch) {
      follow.waiting = true;
      follow.branches = scan.found;
      Highlight(ws, follow.branches, true);
      WarningBeep(ws);
      ws.platform.SetStatusText(ws.Text(kSelectNextText));
      return FollowEnd::Waiting;
    }
    const ChainBranch taken = scan.found.front();
    Take(ws, taken);
    // Outside branch mode the next scan starts at the element just taken; earlier slots are
    // reached again only through the rescan above.
    follow.scanStart = branchMode ? kFirstDrawingSlot : taken.element;
    if (taken.element == follow.target) return Finish(ws, FollowEnd::Target);
    if (follow.groupToChain && BackAtStart(ws)) return Finish(ws, FollowEnd::Closed);
  }
}

}  // namespace

bool OpenChainAt(Workspace& ws, Point3 start, int startColour, int layer) {
  // Any chain still open is ended first. A number of 0 means none is free; when the file cannot be
  // opened, the number is freed again.
  EndChain(ws);
  const int number = AllocateChainNumber(ws);
  if (number == 0) {
    WarningBeep(ws);
    ws.platform.Tell(ws.Text(kChainErrorText), ws.Text(kTooManyText), Icon::Warning);
    return false;
  }
  if (!OpenChainFile(ws, number)) {
    FreeChainNumber(ws, number, false);
    WarningBeep(ws);
    return false;
  }
  ChainInProgress& building = ws.chains.building;
  building.active = true;
  building.number = number;
  building.firstElement = 0;
  building.lastArcRadius = 0;
  building.x = start.x;
  building.y = start.y;
  building.z = start.z;
  ws.chains.follow = ChainFollow{};
  ws.chains.table.start[static_cast<std::size_t>(number)] = {start.x, start.y, start.z};
  WriteLineRecord(ws, chain_record::kStart, start, startColour, layer);
  return true;
}

void AppendElementToChain(Workspace& ws, int element, bool reverse) {
  // Ignored when no chain is open. The element is tagged even when it has no chainable ends, and
  // then no record is written.
  if (!ws.chains.building.active) return;
  LoadElem(ws, element);
  ws.CurrentElement.tag = ws.chains.building.number;
  SaveElem(ws, element);
  DrawAsChained(ws);
  const std::optional<ElementEnds> ends = ChainableEnds(ws, ws.store[element]);
  if (ends) WriteElementRecord(ws, ws.CurrentElement, *ends, reverse);
}

bool StartChain(Workspace& ws, const PickResult& pick, int memberTag) {
  // Only a found pick inside the drawing slots starts a chain.
  if (!pick.Found() || pick.element < kFirstDrawingSlot || pick.element > ws.store.LastSlot()) return false;
  LoadElem(ws, pick.element);
  const ElementBuffer element = ws.CurrentElement;
  // The element must carry memberTag; the message names a chain for a positive tag and a group
  // otherwise.
  if (element.tag != memberTag) {
    WarningBeep(ws);
    ws.platform.SetStatusText(ws.Text(kAlreadyInText) + ws.Text(element.tag > 0 ? kChainWordText : kGroupWordText));
    return false;
  }
  const bool point = element.type == element_type::kPoint;
  const int startColour = point ? kPointChainColour : RecordColour(element.colour);
  if (!OpenChainAt(ws, {pick.snap.x, pick.snap.y, RecordZ(element, pick.snap.z)}, startColour, element.layer))
    return false;
  ChainInProgress& building = ws.chains.building;
  building.firstElement = pick.element;
  // The table and the current end keep the snap point itself, whatever z the record carries.
  ws.chains.table.start[static_cast<std::size_t>(building.number)] = {pick.snap.x, pick.snap.y, pick.snap.z};
  building.z = pick.snap.z;

  // OpenChainAt can load other elements into CurrentElement when it clears a pending branch
  // highlight, so the copy taken above is put back before tagging.
  ws.CurrentElement = element;
  ws.CurrentElement.tag = building.number;
  SaveElem(ws, pick.element);
  DrawAsChained(ws);
  if (point) return true;
  // The element leads from the snap point to its other end: an arc with the pick's radius and
  // angles, which the picker has turned to run that way.
  Point3 other{pick.other.x, pick.other.y, pick.other.z};
  // A hand line's far end takes z from P[3] rather than from the pick.
  if (element.type == element_type::kHandLine) other.z = element.P[3];
  if (element.type == element_type::kArc || element.type == element_type::kWideArc) {
    const double cz = element.type == element_type::kArc ? element.P[3] : 0.0;
    WriteArcRecord(ws, {other.x, other.y}, {element.P[1], element.P[2], RecordZ(element, cz)}, pick.radius, pick.start,
                   pick.end, RecordColour(element.colour), element.layer);
    building.lastArcRadius = pick.radius;
  } else {
    WriteLineRecord(ws, chain_record::kLine, {other.x, other.y, RecordZ(element, other.z)},
                    RecordColour(element.colour), element.layer);
  }
  building.x = other.x;
  building.y = other.y;
  building.z = other.z;
  if (element.colour == kStopColour && ws.hooks.markStop) ws.hooks.markStop(other.x, other.y, other.z);
  return true;
}

void AppendChainPoint(Workspace& ws, int element) {
  ChainInProgress& building = ws.chains.building;
  if (!building.active || element < kFirstDrawingSlot || element > ws.store.LastSlot()) return;
  LoadElem(ws, element);
  ws.CurrentElement.tag = building.number;
  SaveElem(ws, element);
  DrawAsChained(ws);
  const ElementBuffer& e = ws.CurrentElement;
  // A taper-coloured point is written with colour 0.
  const int colour = e.colour == kTaperColour ? 0 : RecordColour(e.colour);
  WriteLineRecord(ws, chain_record::kPoint, {e.P[1], e.P[2], RecordZ(e, e.P[3])}, colour, e.layer);
  building.x = e.P[1];
  building.y = e.P[2];
  // The current end keeps the real z even when the record carries the taper value.
  building.z = e.P[3];
}

FollowEnd FollowChain(Workspace& ws, const FollowRequest& request) {
  if (!ws.chains.building.active) return FollowEnd::NotClosed;
  ChainFollow& follow = ws.chains.follow;
  // Highlights from a pending choice are cleared before the reset below drops the branch list.
  if (follow.waiting) Highlight(ws, follow.branches, false);
  follow = ChainFollow{};
  follow.target = request.target;
  follow.close = request.close;
  follow.groupToChain = request.groupToChain;
  follow.groupTag = request.groupTag;
  follow.takeFirstBranch = request.takeFirstBranch;
  follow.scanStart = kFirstDrawingSlot;
  // A target that is the first element ends the follow at once.
  if (request.target != 0 && request.target == ws.chains.building.firstElement) return Finish(ws, FollowEnd::Target);
  // Without this, a stale abort from an earlier run would stop the new one at its first scan.
  ws.AbortFlag = 0;
  return RunFollow(ws);
}

FollowEnd TakeBranch(Workspace& ws, int element) {
  ChainFollow& follow = ws.chains.follow;
  if (!follow.waiting) return FollowEnd::NotClosed;
  // For a circle offered both ways, the reversed entry is found first.
  const auto chosen = std::find_if(follow.branches.begin(), follow.branches.end(),
                                   [element](const ChainBranch& b) { return b.element == element; });
  // Picking an element that was not offered only beeps; the choice stays open.
  if (chosen == follow.branches.end()) {
    WarningBeep(ws);
    return FollowEnd::Waiting;
  }
  const ChainBranch taken = *chosen;
  Highlight(ws, follow.branches, false);
  follow.waiting = false;
  follow.branches.clear();
  Take(ws, taken);
  // After a choice the scans restart from the first drawing slot.
  follow.scanStart = kFirstDrawingSlot;
  if (taken.element == follow.target) return Finish(ws, FollowEnd::Target);
  if (follow.groupToChain && BackAtStart(ws)) return Finish(ws, FollowEnd::Closed);
  ws.AbortFlag = 0;
  return RunFollow(ws);
}

void StopAtBranch(Workspace& ws) {
  ChainFollow& follow = ws.chains.follow;
  if (follow.waiting) Highlight(ws, follow.branches, false);
  // Unlike EndChain, this leaves the chain command's caption as it is.
  CloseChainFile(ws);
  ws.platform.SetStatusText("");
}

void EndChain(Workspace& ws) {
  ChainFollow& follow = ws.chains.follow;
  if (follow.waiting) Highlight(ws, follow.branches, false);
  const bool wasActive = ws.chains.building.active;
  CloseChainFile(ws);
  // The status line is cleared only if a chain was open; the caption is reset either way.
  if (wasActive) ws.platform.SetStatusText("");
  ws.menus.SetCaption("cmdChain", ws.Text(kChainCaptionText));
}

namespace {

// Matches names ending in .CB$ in any letter case; names shorter than four characters never match.
bool IsChainFileName(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::toupper(c); });
  return ending == ".CB$";
}

}  // namespace

void ResetChains(Workspace& ws) {
  EndChain(ws);
  ClearChainTable(ws);
  std::error_code error;
  // With the error_code overload, a missing or unreadable folder yields no entries instead of
  // throwing, and files that cannot be removed are left.
  for (const auto& entry : std::filesystem::directory_iterator(ws.options.TemporaryDirectory, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && IsChainFileName(entry.path())) std::filesystem::remove(entry.path(), ignored);
  }
}

std::vector<std::string> ChainFilesInOrder(const Workspace& ws) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ws.options.TemporaryDirectory, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && IsChainFileName(entry.path())) files.push_back(entry.path().string());
  }
  // By number: past 99999 the names grow a digit, and "100000" sorts before "99999" as text.
  const auto number = [](const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const bool negative = !name.empty() && name[0] == '-';
    // Reads an optional minus sign and the leading digits: 12.CB$ gives 12, -3.CB$ gives -3, and a
    // name starting with no digit gives 0.
    long long value = 0;
    for (std::size_t k = negative ? 1 : 0; k < name.size() && name[k] >= '0' && name[k] <= '9'; ++k) value = value * 10 + (name[k] - '0');
    return negative ? -value : value;
  };
  std::vector<std::pair<long long, std::string>> keyed;
  keyed.reserve(files.size());
  for (std::string& file : files) keyed.emplace_back(number(file), std::move(file));
  // Pairs sort by number, and by path where numbers are equal.
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t k = 0; k < keyed.size(); ++k) files[k] = std::move(keyed[k].second);
  return files;
}

bool AnyChainFile(const Workspace& ws) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ws.options.TemporaryDirectory, error)) {
    std::error_code ignored;
    if (entry.is_regular_file(ignored) && IsChainFileName(entry.path())) return true;
  }
  return false;
}

}  // namespace nvx
