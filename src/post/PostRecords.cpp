#include "post/PostRecords.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/Workspace.h"
#include "toolpath/ToolpathReader.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

namespace {

// Counts line ends as the toolpath reader splits lines (CR LF, LF or CR), so that a record's
// line can be found from the bytes the reader has consumed, blank lines included.
class LineCounter {
 public:
  explicit LineCounter(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Line ends in the bytes before `position`.
  int EndsBefore(std::uintmax_t position) {
    const std::size_t stop = static_cast<std::size_t>(std::min<std::uintmax_t>(position, bytes_.size()));
    for (; at_ < stop; ++at_) {
      const char c = bytes_[at_];
      if (c == '\n' || (c == '\r' && (at_ + 1 >= bytes_.size() || bytes_[at_ + 1] != '\n'))) ++ends_;
    }
    return ends_;
  }

  bool EndsWithLineEnd() const { return !bytes_.empty() && (bytes_.back() == '\n' || bytes_.back() == '\r'); }
  std::uintmax_t Size() const { return bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  int ends_ = 0;
};

bool KeepsText(int code) { return code == toolpath_record::kComment || code == toolpath_record::kChainMark; }

}  // namespace

bool AllNumbers(const std::string& line) {
  // A number: a sign, digits with at most one point (one digit at least), and an exponent.
  // Checked by its characters alone; the reader has read the values already.
  std::size_t k = 0;
  const std::size_t n = line.size();
  const auto digits = [&] {
    const std::size_t from = k;
    while (k < n && line[k] >= '0' && line[k] <= '9') ++k;
    return k - from;
  };
  while (k < n) {
    if (line[k] == ' ' || line[k] == '\t') {
      ++k;
      continue;
    }
    if (line[k] == '+' || line[k] == '-') ++k;
    std::size_t count = digits();
    if (k < n && line[k] == '.') {
      ++k;
      count += digits();
    }
    if (count == 0) return false;
    if (k < n && (line[k] == 'e' || line[k] == 'E')) {
      ++k;
      if (k < n && (line[k] == '+' || line[k] == '-')) ++k;
      if (digits() == 0) return false;
    }
    if (k < n && line[k] != ' ' && line[k] != '\t') return false;
  }
  return true;
}

PostRecordFile LoadPostRecords(Workspace& ws, const std::string& path) {
  PostRecordFile file;
  ToolpathReader reader(ws, path);
  if (!reader.IsOpen()) return file;
  file.opened = true;
  LineCounter lines(path);
  // A move record takes some 24 bytes and up; the guess is held to a million records, so that a
  // huge file that is no toolpath claims its memory only as records turn up.
  file.records.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(reader.Size() / 24, 1 << 20)));
  ToolpathRecord record;
  while (reader.Next(record)) {
    PostRecord& kept = file.records.emplace_back();
    kept.code = record.code;
    kept.valueCount = record.valueCount;
    std::copy_n(record.values.begin(), kPostValues, kept.values.begin());
    if (KeepsText(record.code)) kept.text = record.text;
    // The code line is the one before the value line, which ends where the reader stopped; a
    // last line without its line end, or a missing value line, is not counted by the ends.
    int ends = lines.EndsBefore(reader.Position());
    if (reader.Position() >= lines.Size() && !lines.EndsWithLineEnd()) ++ends;
    kept.line = record.truncated ? ends : ends - 1;
    if (IsStraightMove(record.code) || IsArcMove(record.code)) kept.allNumbers = AllNumbers(record.text);
  }
  return file;
}

}  // namespace nvx
