// The cells of a layout: their size, how many fit the plate, and the order copies fill them in.
#include "layout/LayoutCells.h"

#include <algorithm>
#include <cmath>

namespace nvx {

namespace {

// How many whole cells fit in `room`, by flooring the quotient and capping it at
// kMaximumCellCount; for example, a room of 100 and a cell of 30 give floor(3.33) = 3.
int CountOf(double room, double cell) {
  // A cell of zero, negative or NaN size proposes 0 instead of dividing by it.
  if (!(cell > 0)) return 0;
  const double count = std::floor(room / cell);
  if (!(count >= 1)) return 0;  // also a NaN
  return static_cast<int>(std::min<double>(count, kMaximumCellCount));
}

}  // namespace

LayoutCells ProposeCells(const LayoutExtents& part, const LayoutSettings& settings) {
  LayoutCells cells;
  cells.width = std::fabs(part.maxx - part.minx) + 2 * settings.xScrap;
  cells.height = std::fabs(part.maxy - part.miny) + 2 * settings.yScrap;
  cells.nx = CountOf(settings.plateWidth - settings.xOffset, cells.width);
  cells.ny = CountOf(settings.plateLength - settings.yOffset, cells.height);
  return cells;
}

int ConfirmedCount(double typed) {
  const double count = std::nearbyint(typed);
  // In the default rounding mode, nearbyint rounds halves to even, so 2.5 becomes 2 and 2.6
  // becomes 3; anything below 1, and NaN, becomes 1.
  if (!(count >= 1)) return 1;
  return static_cast<int>(std::min<double>(count, kMaximumCellCount));
}

CellCorner SerpentineCorner(const LayoutCells& cells, const LayoutSettings& settings, long long copy) {
  // Clamping to 1 keeps a count of 0 from dividing by zero. For example, with nx 3, copy 4 lands
  // in row 1 at place 1, and since that row runs right to left, in column 3 - 1 - 1 = 1.
  const long long across = std::max(cells.nx, 1);
  const long long row = copy / across;
  const long long inRow = copy % across;
  const long long column = row % 2 == 0 ? inRow : across - 1 - inRow;
  return {settings.xOffset + static_cast<double>(column) * cells.width,
          settings.yOffset + static_cast<double>(row) * cells.height};
}

}  // namespace nvx
