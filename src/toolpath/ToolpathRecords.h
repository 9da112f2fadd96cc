// The records of toolpath files: their codes, how values are written and how they read back.
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace nvx {

// Record codes, the first line of every record.
namespace toolpath_record {
inline constexpr int kRapid = 0;             // "0", x, y, z, "0"
inline constexpr int kLine = 1;              // "0", x, y, z, feedrate
inline constexpr int kClockwiseArc = 2;      // "0", "0", x, y, cx, cy, z, feedrate
inline constexpr int kAnticlockwiseArc = 3;  // as the clockwise arc
inline constexpr int kCompensationOff = 4;   // "Comp.Off", after each chain
inline constexpr int kToolChange = 5;        // values left to the post processor; between 15 and 14 at a tool change
inline constexpr int kStop = 8;              // "Stop": the machine stops before the next move
inline constexpr int kTool = 10;             // the 18 tool and program values
inline constexpr int kKerf = 11;             // "0", kerf, clearance, expand-pecking setting, output kind
inline constexpr int kClosing = 12;          // closing values of a run, the first the program number; may be empty
inline constexpr int kChainMark = 13;        // kStartOfCut or kEndOfCut
inline constexpr int kToolContinued = 14;    // as kTool, when the nozzle is unchanged
inline constexpr int kComment = 15;          // the program comment
inline constexpr int kLeadInCentre = 31;     // "0", cx, cy, z, value
inline constexpr int kLayoutCopyEnd = 60;    // empty: ends a repeated copy of a layout (not after the first)
inline constexpr int kLayoutCopyStart = 61;  // copy count, x, y, z, nx, ny, dx, dy: the first rapid of the next copy
inline constexpr int kLayoutCounts = 62;     // nx, ny: the cells of a layout, after each section's header
inline constexpr int kDepthEnd = 80;         // values unused: closes a positioning block of other operations
inline constexpr int kDepthStart = 81;       // text, x, y, then further values: a positioning move of other operations
inline constexpr int kLastFeed = 99;         // kLastFeedText: the next feed move ends the chain
// The code a reader gives a record whose value line is missing at the end of the file.
inline constexpr int kTruncated = -1;
}  // namespace toolpath_record

// Text values that are part of the format itself (not translated).
inline constexpr char kStartOfCut[] = "Start_C";
inline constexpr char kEndOfCut[] = "End_C";
inline constexpr char kLastFeedText[] = "LastFeed";

// Readers use at most this many values of a record.
inline constexpr int kMaximumRecordValues = 18;

// True for the codes whose values 2, 3 and 4 are the x, y and z moved to.
inline bool IsStraightMove(int code) { return code == toolpath_record::kRapid || code == toolpath_record::kLine; }
inline bool IsArcMove(int code) {
  return code == toolpath_record::kClockwiseArc || code == toolpath_record::kAnticlockwiseArc;
}

// A number in the form the records carry: the shortest plain decimal with at most 15
// significant digits, never an exponent, "." whatever the locale, no "-0" (1e-5 is
// "0.00001", 1e20 is "100000000000000000000"). NaN and infinities, which no record can carry,
// are written as "0".
std::string FormatRecordNumber(double value);

// One value of a record: a number, formatted as above, or a text written as it is.
class RecordValue {
 public:
  RecordValue(double number) : text_(FormatRecordNumber(number)) {}
  RecordValue(int number) : text_(std::to_string(number)) {}
  RecordValue(const char* text) : text_(text) {}
  RecordValue(std::string_view text) : text_(text) {}
  RecordValue(const std::string& text) : text_(text) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The value line of a record: the values separated by single blanks. Blanks inside a value,
// and the line ends that would split the record, are removed; a value left empty takes no
// place, since readers could not tell it apart from the blanks around it.
std::string BuildValueLine(std::span<const RecordValue> values);
inline std::string BuildValueLine(std::initializer_list<RecordValue> values) {
  return BuildValueLine(std::span<const RecordValue>(values.begin(), values.size()));
}

// A record as readers see it.
struct ToolpathRecord {
  int code = 0;
  std::array<double, kMaximumRecordValues> values{};  // values[k - 1] is value k; text reads as 0
  int valueCount = 0;      // values present on the line, at most kMaximumRecordValues
  std::string text;        // the value line as read, without its line end
  bool truncated = false;  // the file ended after the code line (code kTruncated)

  // Value k counted from 1; 0 for a value the line does not have.
  double Value(int k) const { return k >= 1 && k <= kMaximumRecordValues ? values[static_cast<std::size_t>(k - 1)] : 0.0; }
};

// The whole-number value of a code line: its leading number with the fraction dropped, 0 when
// it does not start with a number, held to the range of int.
int ParseRecordCode(std::string_view line);

// Reads the blank-separated values of a value line into `values` (the rest set to 0) and
// returns how many there were, at most kMaximumRecordValues. Runs of blanks count as one;
// each value is its leading number, 0 for a text or an unusable number.
int ParseValueLine(std::string_view line, std::array<double, kMaximumRecordValues>& values);

}  // namespace nvx
