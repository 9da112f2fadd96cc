/*
 * Builds a hash grid of cells at least the chaining tolerance wide and lists each chainable slot
 * under the cells of its two ends. BuildChainEndIndex sets the cell size and fills the map in
 * ws.chains.endIndex. SlotsNear answers from the nine cells round a point until DropChainEndIndex
 * resets the index.
 */
#include "chains/ChainEndIndex.h"

#include <algorithm>
#include <cmath>

#include "chains/ChainEnds.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

// Cells no smaller than the tolerance, so that the points within it lie in the cell of the point
// or its eight neighbours; not so small that a drawing's coordinates overflow the key.
constexpr double kCellsPerTolerance = 1;
constexpr double kLargestCellIndex = 1e9;

// Combines two cell indices into one map key by scaling x and adding y.
long long Key(long long x, long long y) { return x * 2000000011LL + y; }

long long CellOf(double value, double size) {
  const double cell = value / size;
  if (!std::isfinite(cell)) return 0;
  return static_cast<long long>(std::floor(std::clamp(cell, -kLargestCellIndex, kLargestCellIndex)));
}

}  // namespace

void BuildChainEndIndex(Workspace& ws) {
  ChainEndIndex& index = ws.chains.endIndex;
  index = ChainEndIndex{};
  double largest = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const auto& P = ws.store[slot].P;
    for (int k = 1; k <= 6; ++k)
      if (std::isfinite(P[k])) largest = std::max(largest, std::fabs(P[k]));
  }
  const double tolerance = ws.options.ChainingTolerance;
  // With tolerance 0.01 and coordinates up to 5000 this is max(0.01, 1e-5, 1e-12) = 0.01. The
  // second term only widens cells for huge coordinates, and the last keeps a zero tolerance from
  // giving a zero cell size.
  index.cellSize = std::max({tolerance * kCellsPerTolerance, largest * 2 / kLargestCellIndex, 1e-12});
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const std::optional<ElementEnds> ends = ChainableEnds(ws, ws.store[slot]);
    if (!ends) continue;
    const long long a = Key(CellOf(ends->first.x, index.cellSize), CellOf(ends->first.y, index.cellSize));
    const long long b = Key(CellOf(ends->second.x, index.cellSize), CellOf(ends->second.y, index.cellSize));
    index.cells[a].push_back(slot);
    if (b != a) index.cells[b].push_back(slot);
  }
  index.built = true;
}

void DropChainEndIndex(Workspace& ws) { ws.chains.endIndex = ChainEndIndex{}; }

std::vector<int> SlotsNear(const Workspace& ws, Point3 p) {
  const ChainEndIndex& index = ws.chains.endIndex;
  std::vector<int> slots;
  const long long cx = CellOf(p.x, index.cellSize), cy = CellOf(p.y, index.cellSize);
  for (long long dx = -1; dx <= 1; ++dx) {
    for (long long dy = -1; dy <= 1; ++dy) {
      const auto found = index.cells.find(Key(cx + dx, cy + dy));
      if (found != index.cells.end()) slots.insert(slots.end(), found->second.begin(), found->second.end());
    }
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

}  // namespace nvx
