#include "geometry/DeleteDuplicate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ElementStore.h"
#include "core/Layers.h"
#include "core/NumericLibrary.h"
#include "core/Platform.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "geometry/DeleteElements.h"

namespace nvx {

namespace {

constexpr int kCheckingText = 21;     // "Checking Elements"
constexpr int kDeletedText = 1072;    // "Deleted "
constexpr int kDuplicatesText = 1014; // " Duplicate(s)"
constexpr int kPauseEvery = 5;        // slots between progress updates and pending events

// Six parameters with the element type; -0 is stored as +0 so that equal values hash alike.
struct ParameterKey {
  int type = 0;
  std::array<double, 6> p{};

  bool operator==(const ParameterKey&) const = default;
};

struct ParameterKeyHash {
  std::size_t operator()(const ParameterKey& key) const {
    std::uint64_t h = static_cast<std::uint64_t>(key.type) * 0x9E3779B97F4A7C15ULL;
    for (double v : key.p) {
      h ^= std::bit_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
      h *= 0xBF58476D1CE4E5B9ULL;
      h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
  }
};

// The first survivor seen with each key; a key never maps to a later one.
using FirstSurvivor = std::unordered_map<ParameterKey, int, ParameterKeyHash>;

// Fills `key` with P1..P6 (through `transform`); false when a value is NaN, which equals
// nothing and so can make no duplicate.
template <typename Transform>
bool MakeKey(int type, const std::array<double, 7>& P, const std::array<int, 6>& order, Transform transform,
             ParameterKey& key) {
  key.type = type;
  for (std::size_t k = 0; k < 6; ++k) {
    const double v = transform(P[static_cast<std::size_t>(order[k])]);
    if (std::isnan(v)) return false;
    key.p[k] = v + 0.0;
  }
  return true;
}

constexpr std::array<int, 6> kForward = {1, 2, 3, 4, 5, 6};
constexpr std::array<int, 6> kReversed = {4, 5, 6, 1, 2, 3};

double Exact(double v) { return v; }

bool OnVisibleLayer(const Workspace& ws, int layer) {
  return layer >= 0 && layer <= kHighlightLayer && ws.layers.LayerVisible[static_cast<std::size_t>(layer)];
}

struct Deletion {
  int survivor;   // the earlier element whose turn deletes it
  int duplicate;
};

// Which elements the pass deletes and at whose turn. An element is deleted exactly when some
// earlier element that survives (is not itself deleted) matches it, at the turn of the first
// such survivor; so only survivors enter the tables, each under its rounded parameters and,
// for a line, its exact ends. Rounded equality and the reversed-line rule are not combined
// into groups: they do not chain transitively.
std::vector<Deletion> FindDuplicates(const Workspace& ws, int last, bool apartByStyle) {
  std::vector<Deletion> deletions;
  FirstSurvivor byRounded;
  FirstSurvivor lineByEnds;
  byRounded.reserve(static_cast<std::size_t>(std::max(0, last - kScratchSlots)));
  ParameterKey rounded, ends;
  for (int i = kFirstDrawingSlot; i <= last; ++i) {
    const ElementRecord& record = ws.store[i];
    const int stored = DecodeType(record.code);
    if (stored < 0 || !OnVisibleLayer(ws, DecodeLayer(record.code))) continue;
    // Kept apart by style, broken lines key as a type of their own.
    constexpr int kBrokenKey = 100;
    const int type = apartByStyle && DrawnBroken(stored, record.extraValue) ? stored + kBrokenKey : stored;
    const bool hasRounded = MakeKey(type, record.P, kForward, RoundedForDuplicates, rounded);
    // A line matches an earlier one that runs exactly the other way.
    const bool hasEnds = stored == element_type::kLine && MakeKey(type, record.P, kReversed, Exact, ends);
    int first = 0;
    if (hasRounded) {
      if (auto found = byRounded.find(rounded); found != byRounded.end()) first = found->second;
    }
    if (hasEnds) {
      if (auto found = lineByEnds.find(ends); found != lineByEnds.end())
        first = first == 0 ? found->second : std::min(first, found->second);
    }
    if (first != 0) {
      deletions.push_back({first, i});
      continue;
    }
    if (hasRounded) byRounded.try_emplace(rounded, i);
    if (hasEnds) {
      MakeKey(type, record.P, kForward, Exact, ends);
      lineByEnds.try_emplace(ends, i);
    }
  }
  // Duplicates were found in slot order; the pass deletes them survivor by survivor.
  std::stable_sort(deletions.begin(), deletions.end(),
                   [](const Deletion& a, const Deletion& b) { return a.survivor < b.survivor; });
  return deletions;
}

// The progress of the turn of slot `j`; false when the abort flag asks to stop.
bool ShowProgressAndContinue(Workspace& ws, int j) {
  ws.platform.SetStatusText(ws.Text(kCheckingText) + FormatGeneral(j - kScratchSlots) + " -" +
                            FormatGeneral(j - kScratchSlots + kPauseEvery - 1));
  ws.platform.SetProgress(j - kScratchSlots);
  KeepResponsive(ws);
  return ws.AbortFlag != -1;
}

}  // namespace

double RoundedForDuplicates(double value) {
  constexpr double kScale = 1e5;  // 10 ^ kDuplicatePlaces
  static_assert(kDuplicatePlaces == 5);
  const double scaled = std::fabs(value) * kScale;
  // Beyond 2^50 the scaled value has no fraction to decide on; NaN and infinities fail too.
  if (!(scaled < 0x1p50)) return PBROUND(value, kDuplicatePlaces);
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // PBROUND rounds the shortest decimal form of the value, which lies within half a unit in
  // the last place of the value; scaled, that and the product's own rounding stay below 1.3
  // units in the last place of `scaled`. Only a fraction that close to one half can go either
  // way, and the exact path decides it.
  if (std::fabs(fraction - 0.5) <= 0x1p-50 * (scaled + 1)) return PBROUND(value, kDuplicatePlaces);
  const double kept = fraction > 0.5 ? whole + 1 : whole;
  if (kept == 0) return 0.0;
  // Both operands are exact, so the division is the correctly rounded decimal PBROUND reads back.
  const double rounded = kept / kScale;
  return value < 0 ? -rounded : rounded;
}

DuplicateResult DeleteDuplicates(Workspace& ws, bool apartByStyle) {
  const int last = std::min(ws.store.LastSlot(), ws.store.Capacity());
  const std::vector<Deletion> deletions = FindDuplicates(ws, last, apartByStyle);

  // The deleting pass walks the slots as the comparison of every pair would, so that the
  // progress, the pauses and an abort fall exactly where they would fall there.
  DuplicateResult result;
  ws.AbortFlag = 0;
  ws.platform.SetStatusText(ws.Text(kCheckingText));
  ws.platform.ShowProgress(last - kScratchSlots);
  std::size_t next = 0;
  for (int j = kFirstDrawingSlot; j <= last; ++j) {
    const ElementRecord& record = ws.store[j];
    if (DecodeType(record.code) < 0 || !OnVisibleLayer(ws, DecodeLayer(record.code))) continue;
    if ((j - kFirstDrawingSlot) % kPauseEvery == 0 && !ShowProgressAndContinue(ws, j)) {
      ws.platform.HideProgress();
      ws.AbortFlag = 0;
      result.aborted = true;
      break;
    }
    for (; next < deletions.size() && deletions[next].survivor <= j; ++next) {
      const int i = deletions[next].duplicate;
      LoadElem(ws, i);
      DeleteLoadedElement(ws, i, true);
      ++result.deleted;
    }
  }
  if (!result.aborted) {
    ws.platform.HideProgress();
    ws.platform.SetStatusText(ws.Text(kDeletedText) + std::to_string(result.deleted) + ws.Text(kDuplicatesText));
  }
  if (result.deleted > 0 && ws.hooks.enableMenus) ws.hooks.enableMenus();
  return result;
}

}  // namespace nvx
