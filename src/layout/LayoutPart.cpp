// Reading the part a layout repeats: its header, its records section by section, its extents.
#include "layout/LayoutPart.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/NumericLibrary.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

namespace code = toolpath_record;

// What is kept of one line: far beyond any record, small enough for any input.
constexpr std::size_t kLongestLineKept = 1 << 16;
constexpr std::size_t kChunk = 1 << 16;

// The tool record values that tell one tool from another: output kind, depth value,
// feedrate, coolant, home X and Y, the 0 after them and the z feed.
constexpr int kToolValues[] = {7, 8, 9, 10, 14, 15, 16, 18};

// Arc ends equal to this many decimals make a full circle.
constexpr int kFullCirclePlaces = 3;

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// A code line that is exactly `code` (blanks around it aside), as the tool change and the
// header end are recognised.
bool IsCodeLine(std::string_view line, std::string_view code) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1) == code;
}

std::string FoldBlanks(std::string_view line) {
  std::string folded;
  folded.reserve(line.size());
  for (const char c : line)
    if (c != ' ' || folded.empty() || folded.back() != ' ') folded += c;
  return folded;
}

double ToolSum(const std::string& valueLine) {
  std::array<double, kMaximumRecordValues> v{};
  ParseValueLine(valueLine, v);
  double sum = 0;
  for (const int k : kToolValues) sum += v[static_cast<std::size_t>(k - 1)];
  return sum;
}

double Degrees(double dx, double dy) { return PBRADTODEG(PBANG(dx, dy)); }

}  // namespace

std::pair<double, double> CircleOffset(double radius, double degrees) {
  if (std::fmod(degrees, 90) == 0) {
    switch ((static_cast<long long>(degrees / 90) % 4 + 4) % 4) {
      case 0: return {radius, 0};
      case 1: return {0, radius};
      case 2: return {-radius, 0};
      default: return {0, -radius};
    }
  }
  const double angle = PBDEGTORAD(degrees);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

void LayoutExtents::Add(double x, double y) {
  minx = std::min(minx, x);
  miny = std::min(miny, y);
  maxx = std::max(maxx, x);
  maxy = std::max(maxy, y);
}

LayoutInput ReadLayoutInput(const std::string& path) {
  LayoutInput input;
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    input.status = LayoutInput::Status::Unreadable;
    input.error = errno != 0 ? std::generic_category().message(errno) : "The file could not be opened";
    return input;
  }
  std::string chunk(kChunk, '\0');
  std::string line;
  bool lineOpen = false;  // characters (or nothing yet) after the last line end
  bool afterCarriageReturn = false;
  const auto endLine = [&] {
    input.lines.push_back(std::move(line));
    line.clear();
    lineOpen = false;
    return input.lines.size() <= kMaximumLayoutLines;
  };
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto count = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    for (std::size_t i = 0; i < count; ++i) {
      const char c = chunk[i];
      if (c == '\n' && afterCarriageReturn) {  // CR LF is one line end
        afterCarriageReturn = false;
        continue;
      }
      afterCarriageReturn = c == '\r';
      if (c == '\r' || c == '\n') {
        if (!endLine()) {
          input.status = LayoutInput::Status::TooLong;
          input.lines.clear();
          return input;
        }
        continue;
      }
      lineOpen = true;
      if (line.size() < kLongestLineKept) line += c;
    }
  }
  if (in.bad()) {
    input.status = LayoutInput::Status::Unreadable;
    input.error = "The file could not be read";
    input.lines.clear();
    return input;
  }
  if (lineOpen && !endLine()) {
    input.status = LayoutInput::Status::TooLong;
    input.lines.clear();
  }
  return input;
}

LayoutPartReader::LayoutPartReader(const std::vector<std::string>& lines, double programNumber) : lines_(lines) {
  if (programNumber > 0) programNumberText_ = FormatRecordNumber(programNumber);
}

std::string LayoutPartReader::WithProgramNumber(const std::string& valueLine) const {
  if (programNumberText_.empty()) return valueLine;
  const std::size_t blank = valueLine.find(' ');
  return blank == std::string::npos ? programNumberText_ : programNumberText_ + valueLine.substr(blank);
}

// Lines up to and including the value line of the first tool record, at most eight.
void LayoutPartReader::ReadHeader(LayoutSection& section) {
  bool toolLineNext = false;
  while (next_ < lines_.size() && section.header.size() < kMaximumHeaderLines) {
    const std::string& line = lines_[next_++];
    if (toolLineNext) {
      toolLine_ = WithProgramNumber(line);
      section.header.push_back(toolLine_);
      return;
    }
    section.header.push_back(line);
    toolLineNext = IsCodeLine(line, "10") || IsCodeLine(line, "14");
  }
}

LayoutSection LayoutPartReader::NextSection(LayoutExtents& extents) {
  LayoutSection section;
  section.records.reserve(lines_.size() / 2);
  ReadHeader(section);
  while (next_ < lines_.size()) {
    if (IsBlank(lines_[next_])) {  // a blank line where a code belongs is passed over
      ++next_;
      continue;
    }
    if (next_ + 1 >= lines_.size()) {
      truncated_ = true;
      next_ = lines_.size();
      break;
    }
    const int recordCode = ParseRecordCode(lines_[next_]);
    if (recordCode == code::kComment) {
      if (ReadCommentOrToolChange(section)) break;
      continue;
    }
    const std::string& valueLine = lines_[next_ + 1];
    next_ += 2;
    ReadRecord(recordCode, valueLine, section, extents);
  }
  return section;
}

// The comment's own text is not kept. A comment followed by "5" opens a tool change:
// 15, text, 5, values, code, values, 14, values.
bool LayoutPartReader::ReadCommentOrToolChange(LayoutSection& section) {
  const std::size_t comment = next_;
  const std::size_t after = comment + 2;
  if (after >= lines_.size() || !IsCodeLine(lines_[after], "5")) {
    section.records.push_back({code::kComment, {}, -1});
    next_ = std::min(after, lines_.size());
    return false;
  }
  const std::size_t toolCode = after + 4;
  const std::size_t toolValues = after + 5;
  if (toolValues < lines_.size() && IsCodeLine(lines_[toolCode], "14") &&
      ToolSum(lines_[toolValues]) == ToolSum(toolLine_)) {
    next_ = toolValues + 1;  // the same tool again: nothing changes on the machine
    return false;
  }
  // The next section's header starts with this "15".
  next_ = comment;
  section.toolChangeFollows = true;
  return true;
}

void LayoutPartReader::ReadRecord(int recordCode, const std::string& valueLine, LayoutSection& section,
                                  LayoutExtents& extents) {
  std::array<double, kMaximumRecordValues> v{};
  const std::string folded = FoldBlanks(valueLine);
  ParseValueLine(folded, v);
  switch (recordCode) {
    case code::kClosing:
      section.closing = WithProgramNumber(folded);
      return;
    case code::kLine:
      if (!positioned_) return;
      [[fallthrough]];
    case code::kRapid: {
      const Point end{v[1], v[2], v[3]};
      section.records.push_back(
          {recordCode, {current_.x, current_.y, current_.z, end.x, end.y, end.z, v[0], v[4]}, -1});
      extents.Add(end.x, end.y);
      current_ = end;
      positioned_ = positioned_ || recordCode == code::kRapid;
      return;
    }
    case code::kClockwiseArc:
    case code::kAnticlockwiseArc:
      if (positioned_) AddArc(recordCode, v, section, extents);
      return;
    case code::kCompensationOff:
    case code::kStop:
    case code::kChainMark:
    case code::kDepthEnd:
      section.records.push_back({recordCode, {}, -1});
      return;
    case code::kDepthStart: {
      int kept = -1;
      if (section.kept.size() < kMaximumKeptLines) {
        kept = static_cast<int>(section.kept.size());
        section.kept.push_back(folded);
      }
      section.records.push_back({recordCode, {}, kept});
      positioned_ = true;
      return;
    }
    default:
      return;  // tool, kerf, lead-in centre, last feed and unknown records are not repeated
  }
}

// Angles 0 to 360 from the centre to the start (a) and the end (b), then raised so that the
// arc runs from a up to b (anticlockwise) or from a down to b (clockwise); ends that meet
// make a full circle either way.
void LayoutPartReader::AddArc(int recordCode, const std::array<double, 18>& v, LayoutSection& section,
                              LayoutExtents& extents) {
  const double cx = v[4], cy = v[5], z = v[6];
  const Point end{v[2], v[3], z};
  const bool anticlockwise = recordCode == code::kAnticlockwiseArc;
  const double radius = PBRAD(end.x - cx, end.y - cy) * (anticlockwise ? 1 : -1);
  double a = Degrees(current_.x - cx, current_.y - cy);
  double b = Degrees(end.x - cx, end.y - cy);
  if (PBROUND(a, kFullCirclePlaces) != PBROUND(b, kFullCirclePlaces)) {
    if (anticlockwise && a > b) b += 360;
    if (!anticlockwise && b > a) a += 360;
  } else {
    b = anticlockwise ? a + 360 : a - 360;
  }
  section.records.push_back({recordCode, {cx, cy, z, radius, a, b, v[0], v[7]}, -1});

  // The ends and every quadrant point the arc passes reach the box.
  const double r = std::fabs(radius);
  const double lo = std::min(a, b), hi = std::max(a, b);
  const auto addAt = [&](double degrees) {
    const auto [x, y] = CircleOffset(r, degrees);
    extents.Add(cx + x, cy + y);
  };
  addAt(lo);
  addAt(hi);
  for (double quadrant = std::ceil(lo / 90) * 90; quadrant < hi; quadrant += 90)
    if (quadrant > lo) addAt(quadrant);
  current_ = end;
}

}  // namespace nvx
