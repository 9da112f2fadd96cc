/*
 * Reads a toolpath file as pairs of lines, a code line and then a value line, through a 64 KiB
 * buffer refilled by Fill. ReadLine splits the bytes into lines at CR, LF or CR LF and caps how
 * much of each line is kept. Next pairs the lines into records and parses them. It stops for good
 * at the end of the file or after a truncated record. Position and Size let callers show progress
 * while Next is called in a loop.
 */
#include "toolpath/ToolpathReader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/MessageNumbers.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

ToolpathReader::ToolpathReader(Workspace& ws, const std::string& path)
    : ws_(ws), in_(path, std::ios::binary), buffer_(kBufferSize) {
  std::error_code ec;
  // The size is taken apart from the stream; when it cannot be read, Size is 0.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  size_ = ec ? 0 : size;
}

bool ToolpathReader::Fill() {
  // The previous buffer's bytes are added to the file offset, so Position stays the offset of the
  // next unread byte.
  bufferStart_ += end_;
  begin_ = 0;
  end_ = 0;
  // A short read sets the stream's failbit, so after the last partial buffer no further read is
  // tried.
  if (!in_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  end_ = static_cast<std::size_t>(std::max<std::streamsize>(in_.gcount(), 0));
  return end_ > 0;
}

bool ToolpathReader::ReadLine(std::string& line) {
  line.clear();
  if (begin_ == end_ && !Fill()) return false;
  for (;;) {
    const auto from = buffer_.begin() + static_cast<std::ptrdiff_t>(begin_);
    const auto to = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
    const auto lineEnd = std::find_if(from, to, IsLineEnd);
    // Once a line holds kLongestLineKept characters, room is 0. The rest of the line is still
    // scanned to its line end but is dropped.
    const std::size_t room = kLongestLineKept - std::min(line.size(), kLongestLineKept);
    line.append(from, from + std::min<std::ptrdiff_t>(lineEnd - from, static_cast<std::ptrdiff_t>(room)));
    if (lineEnd == to) {
      if (!Fill()) return true;  // the last line has no line end
      continue;
    }
    const char ended = *lineEnd;
    begin_ = static_cast<std::size_t>(lineEnd - buffer_.begin()) + 1;
    // CR LF is one line end, even when the buffer ends between the two.
    if (ended == '\r' && (begin_ < end_ || Fill()) && buffer_[begin_] == '\n') ++begin_;
    return true;
  }
}

bool ToolpathReader::Next(ToolpathRecord& record) {
  if (finished_) return false;
  // Only the code line skips blanks. A blank value line is a record with no values.
  do {
    if (!ReadLine(codeLine_)) {
      finished_ = true;
      return false;
    }
  } while (IsBlank(codeLine_));
  if (!ReadLine(record.text)) {
    finished_ = true;
    record.code = toolpath_record::kTruncated;
    record.values.fill(0.0);
    record.valueCount = 0;
    record.truncated = true;
    WarningBeep(ws_);
    ws_.platform.SetStatusText(ws_.Text(text::kUnexpectedEnd));
    return true;
  }
  record.code = ParseRecordCode(codeLine_);
  record.valueCount = ParseValueLine(record.text, record.values);
  record.truncated = false;
  return true;
}

bool StartsAsToolpath(Workspace& ws, const std::string& path) {
  ToolpathReader reader(ws, path);
  ToolpathRecord first;
  if (!reader.IsOpen() || !reader.Next(first)) return false;
  // A file that cannot be opened or is empty does not count as a toolpath. A truncated first
  // record has code kTruncated and fails too.
  return first.code == toolpath_record::kTool || first.code == toolpath_record::kToolContinued;
}

}  // namespace nvx
