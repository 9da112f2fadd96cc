// The value texts of a section's records, made once per section, cell column and cell row and
// shared by every copy: a layout writes the same numbers many thousand times over.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "layout/LayoutPart.h"
#include "layout/LayoutSettings.h"

namespace nvx {

// Where a point of the part goes in the cell whose corner is (cornerX, cornerY): the part's
// lower left corner lands the scrap allowances inside the cell's.
struct LayoutShift {
  double minx = 0, miny = 0, xScrap = 0, yScrap = 0, cornerX = 0, cornerY = 0;
  double X(double x) const { return x - minx + xScrap + cornerX; }
  double Y(double y) const { return y - miny + yScrap + cornerY; }
};

// The end of an arc record's move, put back on its circle from the stored centre, radius and
// end angle; relative to the centre.
struct ArcEnd {
  double x = 0, y = 0;
};
ArcEnd ArcEndOffset(const LayoutRecord& arc);

// For each record of a section: the texts that never move (`Head`, `Tail`) and those of its
// shifted x and y values (two each: a move's end, an arc's centre; an 81 record's point).
class LayoutValueTexts {
 public:
  void Start(const LayoutSection& section, const LayoutExtents& part, const LayoutSettings& settings);

  // Texts of the record `i` for the cell at (cornerX, cornerY); valid until the next call of
  // ForCell or Start.
  void ForCell(double cornerX, double cornerY);
  const std::string& Head(std::size_t i) const { return fixed_[2 * i]; }
  const std::string& Tail(std::size_t i) const { return fixed_[2 * i + 1]; }
  const std::string& X(std::size_t i, int k) const { return (*column_)[2 * i + static_cast<std::size_t>(k)]; }
  const std::string& Y(std::size_t i, int k) const { return row_[2 * i + static_cast<std::size_t>(k)]; }

 private:
  void MakeTexts(double corner, bool across, std::vector<std::string>& texts) const;

  const LayoutSection* section_ = nullptr;
  LayoutShift base_;  // with the corner at (0, 0)
  std::vector<std::string> fixed_;
  std::unordered_map<double, std::vector<std::string>> columns_;
  std::vector<std::string> scratch_;  // a column not kept, when too many are
  const std::vector<std::string>* column_ = nullptr;
  std::vector<std::string> row_;
  double rowCorner_ = 0;
  bool rowMade_ = false;
};

}  // namespace nvx
