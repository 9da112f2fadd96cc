// The element store: its records, their memory and growth, and the rules of saving and loading.
#include "core/ElementStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "core/MessageNumbers.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"

namespace nvx {

bool DrawnBroken(int type, double extraValue) {
  const bool drawn = type == element_type::kLine || type == element_type::kArc || type == element_type::kHandLine;
  return drawn && (extraValue == kExtraDotted || extraValue == kExtraDashDot);
}

namespace {

// Two coordinates are the same place when their difference rounds to 0 at four places:
// PBROUND(a - b, 4) == 0. That rounding reads the shortest decimal of |a - b| and gives 0 exactly
// when that decimal lies below 0.00005, which (rounding to the nearest double keeps order) is
// exactly when |a - b| lies below the double nearest to 0.00005; so the test needs no rounding.
// NaN is never the same place.
constexpr double kHalfPlace = 0.00005;
bool SamePlace(double a, double b) { return std::fabs(a - b) < kHalfPlace; }

// NaN counts as beyond the limit: it can only come from corrupt input.
bool BeyondLimit(double value) { return !(std::fabs(value) <= kCoordinateLimit); }

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void ReportZeroLength(Workspace& ws) {
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(text::kGeometryError), ws.Text(text::kZeroLength), Icon::Warning);
}

void ReportCopyFailure(Workspace& ws, const char* title, const std::string& description) {
  ws.platform.Tell(title, description, Icon::Information);
  ws.AbortFlag = -1;
}

// Refuses the element in CurrentElement: ElementCount takes back its NewSlot.
void TakeBackSlot(Workspace& ws) { ws.store.ElementCount -= 1; }

bool RefuseZeroLengthLine(Workspace& ws) {
  const ElementBuffer& e = ws.CurrentElement;
  if (e.type != element_type::kLine || ws.store.ElementCount <= kScratchSlots) return false;
  if (!SamePlace(e.P[1], e.P[4]) || !SamePlace(e.P[2], e.P[5]) || !SamePlace(e.P[3], e.P[6])) return false;
  TakeBackSlot(ws);
  switch (ws.zeroLengthReport) {
    case ZeroLengthReport::CountImport: ++ws.rejectedZeroLength; break;
    case ZeroLengthReport::Message: ReportZeroLength(ws); break;
    case ZeroLengthReport::Quiet: break;
  }
  return true;
}

// Grows the store for `index`; false (with the user told) when it may not grow that far.
bool MakeRoom(Workspace& ws, int index) {
  if (index <= ws.store.Capacity()) return true;
  if (index > ws.store.GrowthLimit()) {
    ws.platform.Tell("Create Error", "Maximum Geometry Items Exceeded", Icon::Error);
    ws.AbortFlag = -1;
    if (index == ws.store.ElementCount) TakeBackSlot(ws);
    return false;
  }
  ws.store.Grow();
  if (index <= ws.store.Capacity()) return true;
  ReportCopyFailure(ws, "SaveElem Error", "Subscript out of range");
  return false;
}

// Rounds the coordinates into the record; an out-of-range one marks the element invalid
// and leaves it and the following coordinates as the slot had them.
// A finite coordinate rounded to the 14 decimals the store keeps. PBROUND's first two answers
// are found here without a call, as every element brings six coordinates and most are 0 or too
// large to carry a 14th decimal in a double: those stay as they are.
double RoundCoordinate(double value) {
  constexpr int kPlaces = 14;
  constexpr double kScale = 1e14;
  constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return 0.0;
  if (magnitude * kScale >= kExactIntegerLimit) return value;
  return PBROUND(value, kPlaces);
}

void StoreCoordinates(ElementBuffer& e, ElementRecord& record) {
  for (int k = 1; k <= 6; ++k) {
    if (BeyondLimit(e.P[k])) {
      e.type = -std::abs(e.type);
      return;
    }
    record.P[k] = RoundCoordinate(e.P[k]);
  }
}

bool RefuseZeroHandLine(Workspace& ws) {
  const ElementBuffer& e = ws.CurrentElement;
  if (e.type != element_type::kHandLine || !SamePlace(e.P[1], e.P[4]) || !SamePlace(e.P[2], e.P[5]))
    return false;
  TakeBackSlot(ws);
  if (ws.zeroLengthReport != ZeroLengthReport::Quiet) ReportZeroLength(ws);
  return true;
}

// Text or extra number; false when a blank text is refused.
bool StoreExtra(Workspace& ws, ElementRecord& record) {
  ElementBuffer& e = ws.CurrentElement;
  if (e.type == element_type::kText || e.type == element_type::kDeletedText) {
    if (IsBlank(e.text)) {
      TakeBackSlot(ws);
      return false;
    }
    record.text = e.text;
    return true;
  }
  if (e.colour != kTaperColour && !(e.extraValue <= kExtraKeptLimit)) e.extraValue = 0;
  record.extraValue = e.extraValue;
  return true;
}

// The first element saved into a clean drawing fits the view when AutoFit is on.
void FitOnFirstElement(Workspace& ws) {
  if (ws.DrawingModified || ws.counts.EndPointCount != 0 || ws.CurrentElement.type == element_type::kHandLine)
    return;
  // The raise keeps the nested work from coming here again; it is undone even when the fit fails.
  struct RaisedEndPoints {
    int& count;
    explicit RaisedEndPoints(int& c) : count(c) { count += 1; }
    ~RaisedEndPoints() { count -= 1; }
    RaisedEndPoints(const RaisedEndPoints&) = delete;
    RaisedEndPoints& operator=(const RaisedEndPoints&) = delete;
  } raised(ws.counts.EndPointCount);
  if (ws.AutoFit() && ws.hooks.fitView) ws.hooks.fitView();
}

void SaveElemUnguarded(Workspace& ws, int index) {
  ElementBuffer& e = ws.CurrentElement;
  if (RefuseZeroLengthLine(ws)) return;
  if (!MakeRoom(ws, index)) return;
  if (index < 0) {
    ReportCopyFailure(ws, "SaveElem Error", "Subscript out of range");
    return;
  }
  ElementRecord& record = ws.store[index];
  StoreCoordinates(e, record);
  if (RefuseZeroHandLine(ws)) return;
  if (e.type == element_type::kArc && e.P[4] == 0) e.type = element_type::kZeroArc;
  record.code = EncodeCode(e.type, e.layer);
  const int layer = std::abs(e.layer);
  if (index > kScratchSlots && layer <= kHighlightLayer) ws.layers.LayerInUse[static_cast<std::size_t>(layer)] = true;
  record.tag = static_cast<std::int32_t>(e.tag);
  record.colour = static_cast<std::int16_t>(e.colour);
  if (!StoreExtra(ws, record)) return;
  FitOnFirstElement(ws);
  ws.DrawingModified = true;
}

}  // namespace

std::int16_t EncodeCode(int type, int layer) {
  const int sign = type < 0 ? -1 : 1;
  return static_cast<std::int16_t>(type * 512 + sign * std::abs(layer));
}

int DecodeType(std::int16_t code) { return code / 512; }

int DecodeLayer(std::int16_t code) { return std::abs(code % 512); }

namespace {

// Blocks from this size on are mapped on their own and offered large pages.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

std::size_t WholePages(std::size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

}  // namespace

// A large block starts on a large-page boundary, so that the system can back it with large pages
// as it is first written; the ends of the bigger mapping that make the alignment are given back.
void* AllocateStoreMemory(std::size_t bytes) {
  if (bytes < kLargePage) return ::operator new(bytes);
  const std::size_t length = WholePages(bytes);
  void* mapped = ::mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::size_t after = start + length + kLargePage - (aligned + length);
  if (after > 0) ::munmap(reinterpret_cast<void*>(aligned + length), after);
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void FreeStoreMemory(void* memory, std::size_t bytes) {
  if (bytes < kLargePage) {
    ::operator delete(memory);
    return;
  }
  ::munmap(memory, WholePages(bytes));
}

ElementStore::ElementStore() : records_(static_cast<std::size_t>(kInitialCapacity) + 1) {}

void ElementStore::Reserve(int lastSlot) {
  // The store never grows beyond a step past the growth limit.
  const int limit = growthLimit_ + kCapacityStep;
  const auto wanted = static_cast<std::size_t>(std::clamp(lastSlot, 0, limit)) + 1;
  if (wanted > records_.capacity()) records_.reserve(wanted);
}

void ElementStore::Grow() {
  const int grown = capacity_ + kCapacityStep;
  const auto wanted = static_cast<std::size_t>(grown) + 1;
  // Reserve geometrically so that many steps of 100 cost linear time in all.
  if (wanted > records_.capacity()) records_.reserve(std::max(wanted, records_.capacity() * 2));
  records_.resize(wanted);
  // Only now: a failed allocation must not leave a capacity the array does not have.
  capacity_ = grown;
}

namespace {

void LoadElemUnguarded(Workspace& ws, int index) {
  if (!ws.store.Valid(index)) {
    ReportCopyFailure(ws, "LoadElem Error", "Subscript out of range");
    return;
  }
  const ElementRecord& record = ws.store[index];
  ElementBuffer& e = ws.CurrentElement;
  e.type = DecodeType(record.code);
  if (e.type < 0 && index > kScratchSlots && !ws.LoadDeleted) return;
  e.P = record.P;
  e.layer = DecodeLayer(record.code);
  e.tag = record.tag;
  e.colour = record.colour;
  if (e.type == element_type::kText || e.type == element_type::kDeletedText) {
    e.text = record.text;
    e.extraValue = 0;
  } else {
    e.extraValue = record.extraValue;
  }
  if (e.colour == kTaperColour) e.taperValue = e.extraValue;
}

}  // namespace

void LoadElem(Workspace& ws, int index) {
  try {
    LoadElemUnguarded(ws, index);
  } catch (const std::exception& failure) {
    ReportCopyFailure(ws, "LoadElem Error", failure.what());
  }
}

void SaveElem(Workspace& ws, int index) {
  try {
    SaveElemUnguarded(ws, index);
  } catch (const std::exception& failure) {
    ReportCopyFailure(ws, "SaveElem Error", failure.what());
  }
}

void NewSlot(Workspace& ws) { ws.store.ElementCount += 1; }

void RestoreCount(Workspace& ws) {
  if (ws.store.SavedCount > kScratchSlots) {
    ws.store.ElementCount = ws.store.SavedCount;
    ws.store.SavedCount = kScratchSlots;
  }
}

}  // namespace nvx
