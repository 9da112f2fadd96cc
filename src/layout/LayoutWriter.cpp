// Writing a layout's records: each section's header and counts, its copies shifted into their
// cells with the records that mark them, and its closing record.
#include "layout/LayoutWriter.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/LayoutHost.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

namespace code = toolpath_record;

// Every record line ends with carriage return and line feed, whatever the platform.
constexpr char kLineEnd[] = "\r\n";

void AppendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

void AppendCode(std::string& out, int recordCode) { AppendLine(out, std::to_string(recordCode)); }

// The value texts joined by single blanks into one line.
void AppendValues(std::string& out, std::initializer_list<std::string_view> values) {
  // An empty list writes only the line end.
  bool first = true;
  for (const std::string_view value : values) {
    if (!first) out += ' ';
    first = false;
    out += value;
  }
  out += kLineEnd;
}

std::array<double, kMaximumRecordValues> ValuesOf(const std::string& line) {
  std::array<double, kMaximumRecordValues> values{};
  ParseValueLine(line, values);
  return values;
}

}  // namespace

LayoutWriter::LayoutWriter(std::string stopText, LayoutHost& host, int colour)
    : stopText_(std::move(stopText)), host_(host), colour_(colour) {}

void LayoutWriter::StartSection(const LayoutSection& section, const LayoutExtents& part,
                                const LayoutSettings& settings, const LayoutCells& cells, std::string& out) {
  // Only a pointer is kept, so the section must outlive the copies written from it.
  section_ = &section;
  // The shift with its corner at (0, 0); each copy sets its own corner.
  base_ = {part.minx, part.miny, settings.xScrap, settings.yScrap, 0, 0};
  cells_ = cells;
  texts_.Start(section, part, settings);
  for (const std::string& line : section.header) AppendLine(out, line);
  AppendCode(out, code::kLayoutCounts);
  AppendValues(out, {std::to_string(cells.nx), std::to_string(cells.ny)});
  // Reset per section, so the first record 61 of a later section measures its step from (0, 0).
  lastX_ = 0;
  lastY_ = 0;
}

void LayoutWriter::Copy(CellCorner corner, std::string& out) {
  LayoutShift shift = base_;
  shift.cornerX = corner.x;
  shift.cornerY = corner.y;
  texts_.ForCell(corner.x, corner.y);
  const std::vector<LayoutRecord>& records = section_->records;
  // copies_ is not reset by StartSection, so only the run's very first copy goes without a copy
  // start and a copy end.
  const bool repeated = copies_ > 0;
  if (repeated && !records.empty() &&
      (records.front().code == code::kRapid || records.front().code == code::kDepthEnd)) {
    CopyStart(shift, out);
  }
  // Rapids get a preview cross only after a depth-start record, until a depth-end record.
  markRapids_ = false;
  for (std::size_t i = 0; i < records.size(); ++i) WriteRecord(i, shift, out);
  if (repeated) {
    AppendCode(out, code::kLayoutCopyEnd);
    // The copy end record is followed by an empty line.
    out += kLineEnd;
  }
  ++copies_;
}

// Record 61: where the copy's first positioning move goes, and the step to it from where the
// previous copy ended.
void LayoutWriter::CopyStart(const LayoutShift& shift, std::string& out) {
  // The fallback when no rapid or kept depth start is found: the part's lower left corner shifted,
  // at depth 0.
  double x = shift.X(shift.minx), y = shift.Y(shift.miny), z = 0;
  for (const LayoutRecord& record : section_->records) {
    if (record.code == code::kRapid) {
      x = shift.X(record.n[3]);
      y = shift.Y(record.n[4]);
      z = record.n[5];
      break;
    }
    if (record.code == code::kDepthStart && record.kept >= 0) {
      const auto v = ValuesOf(section_->kept[static_cast<std::size_t>(record.kept)]);
      x = shift.X(v[1]);
      y = shift.Y(v[2]);
      z = v[3];
      break;
    }
  }
  ++copyStarts_;
  AppendCode(out, code::kLayoutCopyStart);
  // Number, position, depth, counts, then the step. A previous copy ending at (120, 40) and this
  // one starting at (320, 40) gives the step 200 0.
  AppendValues(out, {std::to_string(copyStarts_), FormatRecordNumber(x), FormatRecordNumber(y), FormatRecordNumber(z),
                     std::to_string(cells_.nx), std::to_string(cells_.ny), FormatRecordNumber(x - lastX_),
                     FormatRecordNumber(y - lastY_)});
}

void LayoutWriter::WriteRecord(std::size_t i, const LayoutShift& shift, std::string& out) {
  const LayoutRecord& record = section_->records[i];
  const auto& n = record.n;
  switch (record.code) {
    case code::kRapid:
    case code::kLine: {
      AppendCode(out, record.code);
      // The whole-number first value, the shifted x and y, then the two unshifted values from
      // Start.
      AppendValues(out, {texts_.Head(i), texts_.X(i, 0), texts_.Y(i, 0), texts_.Tail(i)});
      const double x = shift.X(n[3]), y = shift.Y(n[4]);
      if (record.code == code::kLine) {
        host_.PreviewLine(shift.X(n[0]), shift.Y(n[1]), x, y, n[2], n[5], colour_);
      } else if (markRapids_) {
        host_.PreviewRapid(x, y, n[5], colour_);
      }
      // Where the move ended, for the step of the next record 61.
      lastX_ = x;
      lastY_ = y;
      return;
    }
    case code::kClockwiseArc:
    case code::kAnticlockwiseArc: {
      // The end is put back on the circle from the centre, the radius and the end angle.
      AppendCode(out, record.code);
      // The end's x and y, then the centre's.
      AppendValues(out, {texts_.Head(i), texts_.X(i, 0), texts_.Y(i, 0), texts_.X(i, 1), texts_.Y(i, 1),
                         texts_.Tail(i)});
      const double cx = shift.X(n[0]), cy = shift.Y(n[1]);
      const ArcEnd end = ArcEndOffset(record);
      host_.PreviewArc(cx, cy, n[2], n[4], n[5], n[3], colour_);
      // The end, put back on its circle, becomes the last position.
      lastX_ = cx + end.x;
      lastY_ = cy + end.y;
      return;
    }
    case code::kStop:
      AppendCode(out, record.code);
      AppendLine(out, stopText_);
      return;
    case code::kChainMark:
      AppendCode(out, record.code);
      // startOfCut_ is never reset here, so start and end alternate across copies and sections.
      AppendLine(out, startOfCut_ ? kStartOfCut : kEndOfCut);
      startOfCut_ = !startOfCut_;
      return;
    case code::kDepthStart: {
      // The first two characters of the kept line, the point shifted, the rest from its third
      // blank on.
      AppendCode(out, record.code);
      // Without a kept line, the code is followed by an empty line.
      if (record.kept < 0) {
        out += kLineEnd;
        return;
      }
      out += texts_.Head(i);
      AppendValues(out, {texts_.X(i, 0), texts_.Y(i, 0)});
      // Head is written with no blank after it; the tail is inserted before the two characters of
      // the line end. Head "ab", x "1.5", y "2.0" and tail " 7 8" give "ab1.5 2.0 7 8".
      out.insert(out.size() - 2, texts_.Tail(i));
      const auto v = ValuesOf(section_->kept[static_cast<std::size_t>(record.kept)]);
      host_.PreviewRapid(shift.X(v[1]), shift.Y(v[2]), v[3], colour_);
      markRapids_ = true;
      return;
    }
    case code::kDepthEnd:
      markRapids_ = false;
      [[fallthrough]];
    default:  // compensation off, comments: the code alone
      AppendCode(out, record.code);
      out += kLineEnd;
      return;
  }
}

void LayoutWriter::EndSection(std::string& out) {
  // The section's closing line, kept as read.
  AppendCode(out, code::kClosing);
  AppendLine(out, section_->closing);
}

}  // namespace nvx
