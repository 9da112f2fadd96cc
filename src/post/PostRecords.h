// The records of a toolpath file as the post needs them, each with the line it starts on.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nvx {

struct Workspace;

// The values the post uses are among the first nine (an arc's feed rate is the eighth, a tool
// record's feed rate the ninth), so the rest of a record is not kept.
inline constexpr int kPostValues = 9;

struct PostRecord {
  int code = 0;
  int line = 0;        // the record's code line in the file, counted from 1
  int valueCount = 0;  // values on the value line (a text counts as a value that reads as 0)
  std::array<double, kPostValues> values{};
  bool allNumbers = true;  // every value on the line is a number
  std::string text;        // the value line, kept for comments and cut marks only

  double Value(int k) const { return k >= 1 && k <= kPostValues ? values[static_cast<std::size_t>(k - 1)] : 0.0; }
};

struct PostRecordFile {
  bool opened = false;
  std::vector<PostRecord> records;  // a truncated last record comes back with code kTruncated
};

// Reads every record of the toolpath file at `path` through the toolpath reader.
PostRecordFile LoadPostRecords(Workspace& ws, const std::string& path);

// True when every blank-separated value of `line` is written as a number.
bool AllNumbers(const std::string& line);

}  // namespace nvx
