// Reading the part a layout repeats: its header, its records section by section, its extents.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace nvx {

// An input of more lines than this is refused: the record store of a run holds half as many.
inline constexpr std::size_t kMaximumLayoutLines = 15999;
// A section's header is at most this many lines, written back as they were read.
inline constexpr std::size_t kMaximumHeaderLines = 8;
// Value lines of 81 records kept per section; later ones are written without their values.
inline constexpr std::size_t kMaximumKeptLines = 200;

// One record of the part between reading and writing. The numbers by code:
// rapid and line: start x, y, z (where the previous move ended), end x, y, z, values 1 and 5;
// arcs: centre x, y, z, radius (negative clockwise), start and end angle in degrees, values 1
// and 8; the angles run from start to end the arc's way (see LayoutPartReader);
// any other code: none, except that an 81 record names its kept value line.
struct LayoutRecord {
  int code = 0;
  std::array<double, 8> n{};
  int kept = -1;  // index into LayoutSection::kept; -1 none
};

// The box the part's moves reach. Starts inside out, so that any first point sets it.
struct LayoutExtents {
  double minx = 999999, miny = 999999, maxx = -999999, maxy = -999999;
  void Add(double x, double y);
};

// From a centre to the point of its circle of `radius` at `degrees`; the quadrant points
// exactly, not through a cosine that leaves 6e-17 where 0 belongs.
std::pair<double, double> CircleOffset(double radius, double degrees);

// The part is written section by section; a new one starts where the input changes tool.
struct LayoutSection {
  std::vector<std::string> header;  // lines as read (the program number put in)
  std::vector<LayoutRecord> records;
  std::vector<std::string> kept;    // value lines of 81 records, blanks folded
  std::string closing;              // value line of the last record 12; empty without one
  bool toolChangeFollows = false;   // another section follows from the "15" that ended this one
};

// The lines of an input toolpath file, read once. `lines` stays empty unless Read.
struct LayoutInput {
  enum class Status { Read, Unreadable, TooLong };
  Status status = Status::Read;
  std::vector<std::string> lines;
  std::string error;  // why an unreadable file could not be read
};
LayoutInput ReadLayoutInput(const std::string& path);

// Walks the input's lines section by section. Moves before the first rapid or 81 record are
// left out; comments lose their text; records 10, 11, 14, 31, 99 and unknown codes are dropped.
// A block "15, 5, x, 14" is a tool change: dropped when the new tool record matches the
// header's (its values 7 to 10, 14 to 16 and 18), else the section ends there.
class LayoutPartReader {
 public:
  // A `programNumber` above 0 replaces the first value of the header's tool record and of the
  // closing record.
  LayoutPartReader(const std::vector<std::string>& lines, double programNumber);

  bool AtEnd() const { return next_ >= lines_.size(); }
  // The next section; its moves grow `extents`, which carry over from section to section.
  LayoutSection NextSection(LayoutExtents& extents);
  // The file ended after a code line.
  bool Truncated() const { return truncated_; }

 private:
  struct Point {
    double x = 0, y = 0, z = 0;
  };

  void ReadHeader(LayoutSection& section);
  // A record "15" at next_: true when it ends the section.
  bool ReadCommentOrToolChange(LayoutSection& section);
  void ReadRecord(int code, const std::string& valueLine, LayoutSection& section, LayoutExtents& extents);
  void AddArc(int code, const std::array<double, 18>& v, LayoutSection& section, LayoutExtents& extents);
  std::string WithProgramNumber(const std::string& valueLine) const;

  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
  std::string programNumberText_;  // empty when the input's own numbers stay
  std::string toolLine_;           // the last header's tool record value line
  Point current_;
  bool positioned_ = false;  // a rapid or 81 record was read
  bool truncated_ = false;
};

}  // namespace nvx
