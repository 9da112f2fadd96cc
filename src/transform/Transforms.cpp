// Xform and Mirror over the chains and groups of the store.
#include "transform/Transforms.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "chains/ChainBuilder.h"
#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "geometry/ElementTransform.h"
#include "transform/ArcsToLines.h"
#include "transform/TransformSupport.h"

namespace nvx {

namespace {

constexpr int kArcsToLinesText = 1042;   // "ARC's will be converted to LINES"
constexpr int kArcsToLinesTyped = 915;   // "ARC's will be converted to LINES! OK? Y=yes >"

// Copy mode can never make more copies than the store has slots; move mode is held to the same
// bound, which also keeps the maps of all repetitions a small table.
constexpr int kMaximumRepetitions = kGrowthLimit + kCapacityStep;

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

int RefusalText(Storability storability) {
  switch (storability) {
    case Storability::OutOfRange: return kOutsideRangeText;
    case Storability::ZeroLength: return kZeroLengthText;
    case Storability::Fine: break;
  }
  return 0;
}

// Follows one element through every repetition as the run will (copy: each from the untouched
// element; move: each from the last result) and returns the first refusal's text, or 0.
int CheckThroughRepetitions(const std::vector<PointMap>& maps, bool copy, int type, int colour,
                            const ElementValues& P) {
  ElementValues moved = P;
  for (const PointMap& map : maps) {
    if (copy) moved = P;
    TransformElement(map, type, colour, moved);
    if (const int text = RefusalText(CheckStorable(type, moved))) return text;
  }
  return 0;
}

// The first refusal the run would meet, or 0. An arc of a one-axis mode is checked as the lines
// that will replace it.
int CheckRun(const Workspace& ws, const std::vector<int>& slots, const std::vector<PointMap>& maps, bool copy) {
  for (const PointMap& map : maps)
    if (!(map.factor > 0)) return kOutsideRangeText;
  const bool oneAxis = maps.front().mode != ScaleAxisMode::Both;
  for (const int slot : slots) {
    const ElementRecord& r = ws.store[slot];
    const int type = DecodeType(r.code);
    if (!oneAxis || type != element_type::kArc) {
      if (const int text = CheckThroughRepetitions(maps, copy, type, r.colour, r.P)) return text;
      continue;
    }
    const std::vector<ChordPoint> points =
        ArcChordPoints(r.P[1], r.P[2], r.P[4], r.P[5], r.P[6], ArcsToLinesCount(ws, slot));
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      const ElementValues line = {0, points[k].x, points[k].y, r.P[3], points[k + 1].x, points[k + 1].y, r.P[3]};
      // A chord of zero length is dropped when the lines are made, so only its range matters.
      const int text = CheckThroughRepetitions(maps, copy, element_type::kLine, r.colour, line);
      if (text == kOutsideRangeText) return text;
    }
  }
  return 0;
}

// The elements a copy run appends: the lines of the arcs once, every element once a repetition.
long long ElementsAdded(const Workspace& ws, const std::vector<int>& slots, bool oneAxis, int repetitions,
                        bool copy) {
  long long lines = 0, perRepetition = 0;
  for (const int slot : slots) {
    if (oneAxis && DecodeType(ws.store[slot].code) == element_type::kArc) {
      const long long count = ArcsToLinesCount(ws, slot);
      lines += count;
      perRepetition += count;
    } else {
      perRepetition += 1;
    }
  }
  return lines + (copy ? perRepetition * repetitions : 0);
}

// The one question before arcs become lines; true when the user agreed.
bool ConfirmArcsToLines(Workspace& ws) {
  WarningBeep(ws);
  const std::string& title = ws.Text(kModifyGeometryTitle);
  if (ws.menus.Checked("mnuHDosStyle"))
    return ws.platform.Ask(title, ws.Text(kArcsToLinesTyped), Buttons::YesNo, Icon::Question) == Answer::Yes;
  return ws.platform.Ask(title, ws.Text(kArcsToLinesText), Buttons::OkCancel, Icon::Question) == Answer::Ok;
}

// The arcs among `slots` replaced by their lines, which take the arcs' places at the end.
void ReplaceArcs(Workspace& ws, std::vector<int>& slots) {
  std::vector<int> kept, lines;
  for (const int slot : slots) {
    if (DecodeType(ws.store[slot].code) != element_type::kArc) {
      kept.push_back(slot);
      continue;
    }
    const std::vector<int> made = ArcsToLines(ws, slot);
    lines.insert(lines.end(), made.begin(), made.end());
  }
  kept.insert(kept.end(), lines.begin(), lines.end());
  slots = std::move(kept);
}

// What the elements met say about their chains and groups.
struct TagsMet {
  int highest = 0;
  std::set<int> chains;

  void Add(int tag) {
    highest = std::max(highest, std::abs(tag));
    if (tag > 0) chains.insert(tag);
  }
};

// Appends ws.CurrentElement as a new element; the capacity was checked before the run.
void AppendCurrent(Workspace& ws) {
  NewSlot(ws);
  SaveElem(ws, ws.store.ElementCount);
  CountElement(ws.counts, ws.CurrentElement.type, +1);
}

// One repetition over `slots`; in copy mode returns the slots of the untouched elements it
// appended, which the next repetition works on.
std::vector<int> RunRepetition(Workspace& ws, const PointMap& map, const std::vector<int>& slots, bool copy,
                               TagsMet& met) {
  std::vector<int> appended;
  if (copy) appended.reserve(slots.size());
  for (const int slot : slots) {
    LoadElem(ws, slot);
    ElementBuffer& e = ws.CurrentElement;
    const int tag = e.tag;
    met.Add(tag);
    e.tag = -std::abs(tag);
    if (copy) {
      const ElementValues untouched = e.P;
      AppendCurrent(ws);
      appended.push_back(ws.store.ElementCount);
      e.P = untouched;
      e.tag = 0;
    }
    TransformElement(map, e.type, e.colour, e.P);
    SaveInPlace(ws, slot);
  }
  return appended;
}

// The end of every transform: the chains met become groups, one redraw, the menus.
void Finish(Workspace& ws, const TagsMet& met, bool wholeStore) {
  ChainsBecomeGroups(ws, met.highest, wholeStore ? nullptr : &met.chains);
  Call(ws.hooks.normalPointer);
  Call(ws.hooks.redrawAll);
  Call(ws.hooks.enableMenus);
}

struct SlotRange {
  int first = kFirstDrawingSlot;
  int last = kScratchSlots;
  bool wholeStore = true;
};

SlotRange RangeOf(const Workspace& ws, int firstSlot, int lastSlot) {
  SlotRange range;
  const int count = ws.store.ElementCount;
  range.first = std::max(firstSlot, kFirstDrawingSlot);
  range.last = lastSlot > 0 ? std::min(lastSlot, count) : count;
  range.wholeStore = range.first == kFirstDrawingSlot && range.last == count;
  return range;
}

}  // namespace

TransformOutcome TransformSelection(Workspace& ws, const TransformRequest& request) {
  TransformOutcome outcome;
  EndChain(ws);
  ws.AbortFlag = 0;
  const SlotRange range = RangeOf(ws, request.firstSlot, request.lastSlot);
  TransformStep step;
  step.dx = request.dx;
  step.dy = request.dy;
  step.dz = request.dz;
  step.scale = request.scale;
  step.angleDegrees = request.angle;
  step.mode = static_cast<ScaleAxisMode>(std::clamp(request.axisMode, 0, 2));
  step.centreX = request.centreX;
  step.centreY = request.centreY;
  const bool oneAxis = step.mode != ScaleAxisMode::Both;
  const int repetitions = std::max(request.repetitions, 1);

  std::vector<int> slots = SelectedSlots(ws, range.first, range.last, TransformMoves, step.mode);
  if (slots.empty()) return outcome;
  const auto refuse = [&](int text) {
    outcome.refused = true;
    outcome.message = RefuseTransform(ws, text);
    return outcome;
  };
  if (repetitions > kMaximumRepetitions) return refuse(kOutsideRangeText);
  if (!RoomFor(ws, ElementsAdded(ws, slots, oneAxis, repetitions, request.copy))) return refuse(kTooManyElementsText);
  std::vector<PointMap> maps;
  maps.reserve(static_cast<std::size_t>(repetitions));
  for (int i = 1; i <= repetitions; ++i) maps.push_back(RepetitionMap(step, i));
  if (const int text = CheckRun(ws, slots, maps, request.copy)) return refuse(text);
  const bool anyArc = oneAxis && std::any_of(slots.begin(), slots.end(), [&ws](int slot) {
                        return DecodeType(ws.store[slot].code) == element_type::kArc;
                      });
  if (anyArc && !ConfirmArcsToLines(ws)) {
    outcome.refused = true;
    return outcome;
  }

  Call(ws.hooks.busyPointer);
  if (anyArc) ReplaceArcs(ws, slots);
  TagsMet met;
  for (int i = 1; i <= repetitions; ++i) {
    if (i > 1) {
      // Between repetitions the window may take Escape.
      KeepResponsive(ws);
      if (ws.AbortFlag != 0) {
        outcome.aborted = true;
        break;
      }
    }
    std::vector<int> appended = RunRepetition(ws, maps[static_cast<std::size_t>(i - 1)], slots, request.copy, met);
    outcome.processed += static_cast<int>(slots.size());
    if (request.copy) slots = std::move(appended);
  }
  Finish(ws, met, range.wholeStore);
  return outcome;
}

TransformOutcome MirrorSelection(Workspace& ws, const MirrorRequest& request) {
  TransformOutcome outcome;
  EndChain(ws);
  ws.AbortFlag = 0;
  if (!request.mirrorX && !request.mirrorY) return outcome;
  const SlotRange range = RangeOf(ws, request.firstSlot, request.lastSlot);
  const std::vector<int> slots = SelectedSlots(
      ws, range.first, range.last, [](int type, ScaleAxisMode) { return MirrorMoves(type); }, ScaleAxisMode::Both);
  if (slots.empty()) return outcome;
  const MirrorAxes axes{request.mirrorX, request.mirrorY, request.centreX, request.centreY};
  const auto refuse = [&](int text) {
    outcome.refused = true;
    outcome.message = RefuseTransform(ws, text);
    return outcome;
  };
  if (request.copy && !RoomFor(ws, static_cast<long long>(slots.size()))) return refuse(kTooManyElementsText);
  for (const int slot : slots) {
    const ElementRecord& r = ws.store[slot];
    ElementValues P = r.P;
    MirrorElement(axes, DecodeType(r.code), r.colour, P);
    if (const int text = RefusalText(CheckStorable(DecodeType(r.code), P))) return refuse(text);
  }

  Call(ws.hooks.busyPointer);
  TagsMet met;
  for (const int slot : slots) {
    LoadElem(ws, slot);
    ElementBuffer& e = ws.CurrentElement;
    const int tag = e.tag;
    met.Add(tag);
    if (request.copy) {
      e.tag = 0;
      SaveInPlace(ws, slot);
    }
    MirrorElement(axes, e.type, e.colour, e.P);
    e.tag = -std::abs(tag);
    if (request.copy) {
      AppendCurrent(ws);
    } else {
      SaveInPlace(ws, slot);
    }
    ++outcome.processed;
  }
  Finish(ws, met, range.wholeStore);
  return outcome;
}

}  // namespace nvx
