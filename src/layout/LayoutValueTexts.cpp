// The value texts of a section's records, made once per section, cell column and cell row and
// shared by every copy: a layout writes the same numbers many thousand times over.
#include "layout/LayoutValueTexts.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/TextNumbers.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

namespace code = toolpath_record;

// Texts of the columns kept: beyond this many a column's texts are made again for each copy,
// so that a part of 8000 records over thousands of columns stays within memory.
constexpr std::size_t kMostKeptTexts = std::size_t{1} << 20;

// The first value of a move is written as a whole number.
std::string WholeNumberText(double value) { return FormatRecordNumber(std::nearbyint(value)); }

// "########0.0########": at least one digit either side of the point, at most nine decimals.
std::string PositionText(double value) { return FormatDecimals(value, 1, 9); }

// The kept line from its third blank on; empty when it has fewer.
std::string FromThirdBlank(std::string_view line) {
  std::size_t at = std::string_view::npos;
  for (int k = 0; k < 3; ++k) {
    at = line.find(' ', at == std::string_view::npos ? 0 : at + 1);
    if (at == std::string_view::npos) return {};
  }
  return std::string(line.substr(at));
}

std::array<double, kMaximumRecordValues> ValuesOf(const std::string& line) {
  std::array<double, kMaximumRecordValues> values{};
  ParseValueLine(line, values);
  return values;
}

}  // namespace

ArcEnd ArcEndOffset(const LayoutRecord& arc) {
  const auto [x, y] = CircleOffset(std::fabs(arc.n[3]), arc.n[5]);
  return {x, y};
}

void LayoutValueTexts::Start(const LayoutSection& section, const LayoutExtents& part, const LayoutSettings& settings) {
  section_ = &section;
  base_ = {part.minx, part.miny, settings.xScrap, settings.yScrap, 0, 0};
  fixed_.assign(2 * section.records.size(), std::string());
  for (std::size_t i = 0; i < section.records.size(); ++i) {
    const LayoutRecord& r = section.records[i];
    std::string& head = fixed_[2 * i];
    std::string& tail = fixed_[2 * i + 1];
    switch (r.code) {
      case code::kRapid:
      case code::kLine:
        head = WholeNumberText(r.n[6]);
        tail = FormatRecordNumber(r.n[5]) + " " + FormatRecordNumber(r.n[7]);
        break;
      case code::kClockwiseArc:
      case code::kAnticlockwiseArc:
        head = WholeNumberText(r.n[6]) + " 0";
        tail = FormatRecordNumber(r.n[2]) + " " + FormatRecordNumber(r.n[7]);
        break;
      case code::kDepthStart:
        if (r.kept >= 0) {
          const std::string& kept = section.kept[static_cast<std::size_t>(r.kept)];
          head = kept.substr(0, 2);
          tail = FromThirdBlank(kept);
        }
        break;
      default:
        break;
    }
  }
  columns_.clear();
  column_ = nullptr;
  rowMade_ = false;
}

void LayoutValueTexts::MakeTexts(double corner, bool across, std::vector<std::string>& texts) const {
  LayoutShift shift = base_;
  (across ? shift.cornerX : shift.cornerY) = corner;
  const auto moved = [&](double x, double y) { return across ? shift.X(x) : shift.Y(y); };
  const std::vector<LayoutRecord>& records = section_->records;
  texts.assign(2 * records.size(), std::string());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const LayoutRecord& r = records[i];
    switch (r.code) {
      case code::kRapid:
      case code::kLine:
        texts[2 * i] = FormatRecordNumber(moved(r.n[3], r.n[4]));
        break;
      case code::kClockwiseArc:
      case code::kAnticlockwiseArc: {
        const double centre = moved(r.n[0], r.n[1]);
        const ArcEnd end = ArcEndOffset(r);
        texts[2 * i] = FormatRecordNumber(centre + (across ? end.x : end.y));
        texts[2 * i + 1] = FormatRecordNumber(centre);
        break;
      }
      case code::kDepthStart:
        if (r.kept >= 0) {
          const auto v = ValuesOf(section_->kept[static_cast<std::size_t>(r.kept)]);
          texts[2 * i] = PositionText(moved(v[1], v[2]));
        }
        break;
      default:
        break;
    }
  }
}

void LayoutValueTexts::ForCell(double cornerX, double cornerY) {
  if (const auto found = columns_.find(cornerX); found != columns_.end()) {
    column_ = &found->second;
  } else if ((columns_.size() + 1) * fixed_.size() <= kMostKeptTexts) {
    std::vector<std::string>& texts = columns_[cornerX];
    MakeTexts(cornerX, true, texts);
    column_ = &texts;
  } else {
    MakeTexts(cornerX, true, scratch_);
    column_ = &scratch_;
  }
  if (!rowMade_ || rowCorner_ != cornerY) {
    MakeTexts(cornerY, false, row_);
    rowCorner_ = cornerY;
    rowMade_ = true;
  }
}

}  // namespace nvx
