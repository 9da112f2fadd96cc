// The cells of a layout: their size, how many fit the plate, and the order copies fill them in.
#pragma once

#include "layout/LayoutPart.h"
#include "layout/LayoutSettings.h"

namespace nvx {

// The counts a field can show ("#####"); more copies than that are never proposed or taken.
inline constexpr int kMaximumCellCount = 99999;

struct LayoutCells {
  double width = 0;   // the part's width plus the X scrap allowance on both sides
  double height = 0;  // the part's height plus the Y scrap allowance on both sides
  int nx = 0;
  int ny = 0;
};

// The cells the plate's Width (in X) and Length (in Y) hold beyond the offsets; a count below
// 1, or a cell of no size, proposes 0.
LayoutCells ProposeCells(const LayoutExtents& part, const LayoutSettings& settings);

// A count as confirmed: rounded, at least 1.
int ConfirmedCount(double typed);

// The lower left corner of the cell that copy `copy` (from 0) goes into: rows from the bottom,
// the first left to right, the next right to left, and so on, starting at the offsets.
struct CellCorner {
  double x = 0, y = 0;
};
CellCorner SerpentineCorner(const LayoutCells& cells, const LayoutSettings& settings, long long copy);

}  // namespace nvx
