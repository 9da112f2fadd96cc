// The in-memory drawing: fixed-size element records, the working buffer and the rules of saving.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace nvx {

struct Workspace;

// Element types as stored in a record's code. A deleted element of type t has type -t - 10.
namespace element_type {
inline constexpr int kPoint = 0;
inline constexpr int kLine = 1;
inline constexpr int kArc = 2;  // a circle is an arc from 0 to 360 degrees
inline constexpr int kHandLine = 3;
inline constexpr int kWideArc = 4;
inline constexpr int kDimension = 5;
inline constexpr int kDimension2 = 6;
inline constexpr int kHatch = 7;
inline constexpr int kText = 8;
inline constexpr int kChainStart = 9;
inline constexpr int kEmpty = -1;
inline constexpr int kZeroArc = -2;
inline constexpr int kDeletedText = -18;
}  // namespace element_type

// Delete and undelete both apply this mapping; it is its own inverse.
constexpr int DeletedType(int type) { return -type - 10; }

// `extra` numbers that select a line style and so survive saving.
inline constexpr double kExtraDotted = -9999;
inline constexpr double kExtraDashDot = -99999;
inline constexpr double kExtraWide = -999999;
inline constexpr double kExtraKeptLimit = -9998;  // this or less is kept
inline constexpr int kTaperColour = 23;

inline constexpr int kScratchSlots = 10;       // slots 1..10 hold candidate solutions
inline constexpr int kFirstDrawingSlot = 11;
inline constexpr int kInitialCapacity = 8202;
inline constexpr int kCapacityStep = 100;
inline constexpr int kGrowthLimit = 8000000;   // no growth for an index above this (a plate of 100,000 parts and holes fits)
inline constexpr double kCoordinateLimit = 9e8;

// Packs type and layer: type * 512 + s * layer, s the sign of the type (+1 for type 0).
std::int16_t EncodeCode(int type, int layer);
int DecodeType(std::int16_t code);
int DecodeLayer(std::int16_t code);

// Whether a line or arc is drawn dotted or dash-dot: construction, a centre line, a hidden
// edge, which burning does not chain.
bool DrawnBroken(int type, double extraValue);

struct ElementRecord {
  // Members start from their initialisers alone: growing the store by many records then writes
  // each record once instead of zeroing it first.
  ElementRecord() {}

  std::int16_t code = 0;
  std::int16_t colour = 0;
  std::int32_t tag = 0;     // 0 free, n > 0 chain n, -n group n; hatch set for hatch lines
  std::array<double, 7> P{};  // P[1..6]; P[0] is never used
  double extraValue = 0;      // every type but text
  std::string text;           // type 8 and -18 only
};

// The working buffer every reader and writer of the store goes through.
struct ElementBuffer {
  int type = 0;
  int layer = 0;
  int tag = 0;
  int colour = 0;
  std::array<double, 7> P{};
  double extraValue = 0;
  std::string text;
  double taperValue = 0;  // copy of extraValue when a colour-23 element is loaded
};

// How a refused zero-length line is reported.
enum class ZeroLengthReport {
  Message,      // beep and "Zero Length not allowed"
  CountImport,  // a file is being imported: count it, say nothing
  Quiet,        // previews, backplot, bulk creators: say nothing
};

// Memory for the store's records: a big block (a drawing of some tens of thousands of elements)
// is asked for in large pages where the system offers them, as a fault for every 4 KB page
// would cost about as much as filling the records.
void* AllocateStoreMemory(std::size_t bytes);
void FreeStoreMemory(void* memory, std::size_t bytes);

template <class T>
struct StoreAllocator {
  using value_type = T;
  StoreAllocator() = default;
  template <class U>
  explicit StoreAllocator(const StoreAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateStoreMemory(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { FreeStoreMemory(p, n * sizeof(T)); }
  friend bool operator==(const StoreAllocator&, const StoreAllocator&) { return true; }
};

class ElementStore {
 public:
  ElementStore();

  // Index of the last used slot; 10 in an empty drawing.
  int ElementCount = kScratchSlots;
  // The real ElementCount while a command computes candidates in the scratch slots; 0 otherwise.
  int SavedCount = 0;

  int Capacity() const { return capacity_; }
  // Adds kCapacityStep slots, keeping the contents.
  void Grow();
  // Makes room in memory for slots up to `lastSlot`, so that growing that far moves no record;
  // the capacity and its steps stay as they are. For importers that know roughly what comes.
  void Reserve(int lastSlot);
  // The slot count that iterations run to: SavedCount when it is above 10, else ElementCount.
  int LastSlot() const { return SavedCount > kScratchSlots ? SavedCount : ElementCount; }

  bool Valid(int index) const { return index >= 0 && index <= capacity_; }
  // No slot above this is made: kGrowthLimit, or less where memory is short (and in the tests
  // of what happens at the limit).
  int GrowthLimit() const { return growthLimit_; }
  void SetGrowthLimit(int limit) { growthLimit_ = limit; }
  ElementRecord& operator[](int index) { return records_[static_cast<std::size_t>(index)]; }
  const ElementRecord& operator[](int index) const { return records_[static_cast<std::size_t>(index)]; }

 private:
  int capacity_ = kInitialCapacity;
  int growthLimit_ = kGrowthLimit;
  std::vector<ElementRecord, StoreAllocator<ElementRecord>> records_;
};

// Copies slot `index` into ws.CurrentElement.
void LoadElem(Workspace& ws, int index);
// Copies ws.CurrentElement into slot `index` under the saving rules; may change
// CurrentElement.type, CurrentElement.extraValue and ElementCount.
void SaveElem(Workspace& ws, int index);
// ElementCount += 1; creators call it, fill CurrentElement and SaveElem(ElementCount).
void NewSlot(Workspace& ws);
// Puts back the ElementCount kept while candidates were computed.
void RestoreCount(Workspace& ws);

}  // namespace nvx
