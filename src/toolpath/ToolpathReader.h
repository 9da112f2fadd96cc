// Reading a toolpath file record by record.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "toolpath/ToolpathRecords.h"

namespace nvx {

struct Workspace;

// Gives back every record of a toolpath file in order; which codes matter is the caller's
// choice. Survives any bytes: lines may end in CR LF, LF or CR; blank lines where a code line
// belongs are passed over; a line longer than kLongestLineKept keeps only its beginning.
// When the file ends after a code line, the record comes back with code kTruncated and
// `truncated` set, after a beep and "End of File reached unexpectedly" in the message bar.
class ToolpathReader {
 public:
  // What is kept of one line; far beyond any real record, small enough for any input.
  static constexpr std::size_t kLongestLineKept = 1 << 16;

  ToolpathReader(Workspace& ws, const std::string& path);
  ToolpathReader(const ToolpathReader&) = delete;
  ToolpathReader& operator=(const ToolpathReader&) = delete;

  // False when the file could not be opened; such a reader has no records.
  bool IsOpen() const { return in_.is_open(); }

  // The next record; false at the end of the file.
  bool Next(ToolpathRecord& record);

  // Bytes read so far and the file's length, for a progress bar.
  std::uintmax_t Position() const { return bufferStart_ + begin_; }
  std::uintmax_t Size() const { return size_; }

 private:
  bool ReadLine(std::string& line);
  bool Fill();

  Workspace& ws_;
  std::ifstream in_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;           // next unread byte of buffer_
  std::size_t end_ = 0;             // end of the bytes in buffer_
  std::uintmax_t bufferStart_ = 0;  // file offset of buffer_[0]
  std::uintmax_t size_ = 0;
  bool finished_ = false;
  std::string codeLine_;
};

// Whether the file at `path` begins as every toolpath begins, with a tool record: a drawing or
// any other text read as records would give moves that were never written.
bool StartsAsToolpath(Workspace& ws, const std::string& path);

}  // namespace nvx
